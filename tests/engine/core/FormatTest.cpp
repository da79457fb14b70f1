/*
 * Pins down the exact text made from numbers and strings, both for single values through ToString
 * and for whole sentences with numbered items through Format. Most number checks are tables of
 * value, format and expected text run by one helper under a stated culture. Calls that name no
 * culture use the current one, which is shared state that a test can change. Bad formats do not
 * throw: they log an error and still give readable text, so those tests look at the log as well as
 * the result.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/support/EngineTest.h"

using engine::Culture;
using engine::Format;
using engine::FormatArg;
using engine::ToString;

namespace {
class FormatTest : public testing_support::EngineTest {};

// The literal's type matters: a float, a double and an integer of equal value can print
// differently, so keep the f and LL suffixes when editing rows.
struct NumberCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

// Passes the culture on each call, so the tables don't depend on Culture::SetCurrent.
void ExpectAll(const std::vector<NumberCase>& cases, const Culture& culture = Culture::Invariant()) {
  for (auto& c : cases)
    EXPECT_EQ(ToString(c.value, c.format, culture), c.expected) << "format \"" << c.format << "\"";
}
}  // namespace

// An item is {index,width:format}. A positive width pads on the left, a negative one on the right,
// and 0 adds nothing.
TEST_F(FormatTest, CompositeItemsAndAlignment) {
  EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0, 4:00}]", 7), "[  07]");
  EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");  // never cut
  EXPECT_EQ(Format("Lv.{0,0}  ->  Lv. {1,0}", 3, 4), "Lv.3  ->  Lv. 4");
  EXPECT_EQ(Format("XP\n{0,0}/{1,0}", 250, 1000), "XP\n250/1000");
  EXPECT_EQ(Format("{0,0:00}:{1,0:00}", 754 / 60, 754 % 60), "12:34");
  EXPECT_EQ(Format("{0,0:00}:{1,0:00}", 5, 7), "05:07");
  EXPECT_EQ(Format("{0}_{1:00}/exhaust_accel", "bike", 3), "bike_03/exhaust_accel");
  EXPECT_EQ(Format("{0}xp", 120), "120xp");
  EXPECT_EQ(Format("{0} {1} {2}", true, 'x', std::string("s")), "True x s");
  // Doubled braces are read first: {{{0}}} is a literal brace, the item {0}, and a closing literal
  // brace.
  EXPECT_EQ(Format("{{0}} {{{0}}}", 5), "{0} {5}");
  EXPECT_EQ(Format("no items"), "no items");
  // The sign takes two bytes in UTF-8, so counting bytes would add one space instead of two.
  EXPECT_EQ(Format("[{0,4}]", "\u00a41"), "[  \u00a41]");  // width counts characters, not bytes
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(FormatTest, MalformedFormatsAreLoggedAndShownAsWritten) {
  struct Case { const char* format; const char* expected; };
  // Only argument 0 exists, so {1} is out of range. In "{0{0}}" the broken "{0" is kept, the inner
  // {0} becomes 5 and the last brace is kept, giving "{05}".
  const Case cases[] = {{"a {1} b", "a {1} b"},      {"{0", "{0"},         {"x } y", "x } y"},
                        {"{x}", "{x}"},              {"{0,}", "{0,}"},     {"{0 x}", "{0 x}"},
                        {"{-1}", "{-1}"},            {"{0,9999999}", "{0,9999999}"},
                        {"{0{0}}", "{05}"},          {"{99999999999}", "{99999999999}"}};
  for (auto& c : cases) {
    ClearLog();
    EXPECT_EQ(Format(c.format, 5), c.expected) << c.format;
    // At least one, as a row such as "{0{0}}" has more than one fault.
    EXPECT_GE(CountLogged(engine::LogType::Error), 1) << c.format;
  }
}

// Rounding works on the decimal digits a value prints with, not its binary value: 1.005 is stored
// slightly below 1.005 and still gives "1.01". A result that rounds to zero loses its minus sign,
// so -0.4 prints "0".
TEST_F(FormatTest, CustomFormatsRoundHalfAwayFromZero) {
  // With sections, the choice is made again after rounding: 0.2 becomes 0 and prints "zero". An
  // empty negative section falls back to the first one with a minus. Each trailing comma divides
  // by 1000, so "0,," turns 1234567890 into 1235. LLONG_MIN is there because its magnitude does
  // not fit a signed 64-bit integer.
  ExpectAll({
      {90, "000", "090"},          {1234, "000", "1234"},        {-5, "000", "-005"},
      {2.25, "0.0", "2.3"},        {-2.25, "0.0", "-2.3"},       {2.35f, "0.0", "2.4"},
      {1.005, "0.00", "1.01"},     {0.5, "0", "1"},              {1.5, "0", "2"},
      {2.5, "0", "3"},             {-2.5, "0", "-3"},            {59.999, "0.00", "60.00"},
      {0.5f, "00", "01"},          {9.96, "0.0", "10.0"},        {999.5, "000", "1000"},
      {-0.4, "0", "0"},            {-0.0, "0.0", "0.0"},         {0.0004f, "0.00", "0.00"},
      {1.0, "0.##", "1"},          {1.256, "0.##", "1.26"},      {0.5, "#.##", ".5"},
      {0, "#", ""},                {1.2, "0.0#", "1.2"},         {1.2345, "0.0#", "1.23"},
      {0.256, "0%", "26%"},        {0.12345, "0.0%", "12.3%"},   {1234567890, "0,,", "1235"},
      {1234567, "#,0", "1,234,567"}, {0, "#,0", "0"},            {-1234, "#,0", "-1,234"},
      {1234.5, "#,##0.00", "1,234.50"}, {999, "#,0", "999"},      {1000, "#,#", "1,000"},
      {5551234567LL, "(000) 000-0000", "(555) 123-4567"},
      {5, "'#'0", "#5"},           {5, "\\#0", "#5"},            {5, "0 \"m\"", "5 m"},
      {5, "+0;-0;zero", "+5"},     {-5, "+0;-0;zero", "-5"},     {0, "+0;-0;zero", "zero"},
      {0.2, "+0;-0;zero", "zero"}, {-5, "0;(0)", "(5)"},         {-5, "0;", "-5"},
      {LLONG_MIN, "0", "-9223372036854775808"}, {ULLONG_MAX, "#,0", "18,446,744,073,709,551,615"},
      {123456789.0f, "0", "123456800"},  // a float carries 7 significant digits
  });
}

// The digits after the letter are decimals for N, F and C, the least number of digits for D (the
// minus not counted, so -5 gives "-05"), and significant digits for G. N, F and C without digits
// use two decimals here.
TEST_F(FormatTest, StandardFormats) {
  ExpectAll({
      {1234567.5, "N0", "1,234,568"}, {1234.5, "N2", "1,234.50"}, {1234.5, "N", "1,234.50"},
      {-0.4, "N0", "0"},              {-1234.5, "N1", "-1,234.5"}, {1234567, "N0", "1,234,567"},
      {3.14159, "F1", "3.1"},         {2.5, "F2", "2.50"},          {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},             {7, "F1", "7.0"},             {1.0 / 3, "F", "0.33"},
      {5, "D2", "05"},                {-5, "D2", "-05"},            {123, "D2", "123"},
      {0, "D", "0"},                  {1234, "C0", "\u00a41,234"},   {-1234, "C0", "(\u00a41,234)"},
      {1234.5, "C", "\u00a41,234.50"}, {12, "G", "12"},             {1.5, "g", "1.5"},
      {1234.5678, "G5", "1234.6"},
  });
}

// Exponents start at 1E+15 for doubles but already at 1E+07 for floats, and below 0.0001 for small
// values. NaN and the infinities ignore the format.
TEST_F(FormatTest, GeneralFormOfFloats) {
  const double inf = std::numeric_limits<double>::infinity();
  ExpectAll({
      {0.1f, "", "0.1"},        {1.5, "", "1.5"},           {1.0f / 3, "", "0.33333334"},
      {1e15, "", "1E+15"},      {123456789012345.0, "", "123456789012345"},
      {0.0001, "", "0.0001"},   {0.00001, "", "1E-05"},      {1e7f, "", "1E+07"},
      {1234567.f, "", "1234567"}, {-0.0, "", "0"},           {-2.75, "", "-2.75"},
      {std::nan(""), "", "NaN"}, {inf, "0.00", "Infinity"},  {-inf, "N0", "-Infinity"},
      {100.0, "", "100"},       {1.5e-7, "", "1.5E-07"},
  });
}

TEST_F(FormatTest, CulturesAreInjectable) {
  ExpectAll({{1234, "C0", "R$ 1.234"},      {1234.5, "C2", "R$ 1.234,50"}, {-5, "C0", "-R$ 5"},
             {1234567, "#,0", "1.234.567"}, {2.5, "0.0", "2,5"},          {1234.5, "N1", "1.234,5"}},
            Culture::PtBR());
  // From here calls without a culture follow pt-BR; the one that names Invariant still gets a
  // point.
  Culture::SetCurrent(Culture::PtBR());
  EXPECT_EQ(Format("{0:C0}", 1234), "R$ 1.234");
  EXPECT_EQ(ToString(0.5, "0.00"), "0,50");
  EXPECT_EQ(Format(Culture::Invariant(), "{0:0.00}", 0.5), "0.50");
  // After the name come the currency sign, group separator, decimal separator, the positive and
  // negative patterns (n is the number), and the decimals C uses: 1234.56 becomes "1 234.6 $".
  Culture custom{"test", "$", " ", ".", "n $", "-n $", 1};
  EXPECT_EQ(Format(custom, "{0:C}", 1234.56), "1 234.6 $");
}

TEST_F(FormatTest, UnsupportedFormatsFallBackToTheGeneralForm) {
  EXPECT_EQ(ToString(1.5, "D2"), "1.5");  // D is for integers
  EXPECT_EQ(ToString(2.0, "E2"), "2");
  EXPECT_EQ(CountLogged(engine::LogType::Error), 2);
  // "1." plus 99 decimals: the requested 500 is cut to 99.
  EXPECT_EQ(ToString(1.0, "F500").size(), 2u + 99u);  // precision capped
  EXPECT_EQ(ToString("text", "000"), "text");         // text ignores number formats
}
