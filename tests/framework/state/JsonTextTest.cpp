// The save record's JSON writer and reader checked against nlohmann::json, which the
// rest of the game uses for JSON: the same texts out, the same texts accepted.
#include "framework/state/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/state/LocalData.h"

using namespace Code::MainMenu;

namespace {
// The writer appends to the string it was given, so that string has to outlive it. The text is
// complete after String() with no closing call.
std::string Written(std::string_view s) {
  std::string out;
  JsonWriter w(out);
  w.String(s);
  return out;
}
}  // namespace

TEST(JsonText, StringsAreEscapedLikeNlohmannAndReadBack) {
  // The last sample gives its length of 8, because a plain C string would end at the zero byte
  // after "nul".
  std::vector<std::string> samples = {"", "plain", "quote \" back \\ slash /", "tab\tnew\nline\r\b\f",
                                      "é ç ã õ — “aspas”", "emoji \xF0\x9F\x8F\x8D", std::string("nul\0byte", 8)};
  std::string allAscii;
  // Starts at 1, as the zero byte is covered by the sample above, and takes in the control
  // characters that need escaping.
  for (int c = 1; c < 128; ++c) allAscii += static_cast<char>(c);
  samples.push_back(allAscii);
  for (auto& s : samples) {
    auto text = Written(s);
    EXPECT_EQ(text, nlohmann::json(s).dump()) << s;
    JsonCursor c(text);
    EXPECT_EQ(c.String(), s);
    c.Finish();
  }
}

// Writing is lenient and reading is strict. The writer puts U+FFFD, the bytes EF BF BD, where the
// input is not valid UTF-8, so its output is still JSON, while the reader throws on the same
// bytes.
TEST(JsonText, InvalidUtf8IsReplacedOnWriteAndRefusedOnRead) {
  for (std::string bad : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "x\x80y"}) {
    auto text = Written(bad);
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
    // Quoted by hand, because Written would already have replaced the bad bytes.
    std::string quoted = "\"" + bad + "\"";
    JsonCursor c(quoted);
    EXPECT_THROW(c.String(), JsonTextError);
  }
}

TEST(JsonText, NumbersRoundTripExactly) {
  for (double d : {0.0, -0.0, 1.0, 0.1, 1234.5678901234, 1e21, 1e-7, 123456789012345678.0,
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
    std::string out;
    JsonWriter w(out);
    w.Double(d);
    EXPECT_EQ(nlohmann::json::parse(out).get<double>(), d) << out;
    JsonCursor c(out);
    EXPECT_EQ(c.Double(), d) << out;
  }
  std::string out;
  JsonWriter w(out);
  w.BeginArray();
  // JSON has no way to write NaN or infinity, so both become null.
  w.Double(std::nan(""));
  w.Double(INFINITY);
  // The two integer limits must come out digit for digit. A double holds whole numbers exactly
  // only up to 2^53, so passing them through one could not be relied on for this.
  w.Int(std::numeric_limits<int64_t>::min());
  w.UInt(std::numeric_limits<uint64_t>::max());
  w.EndArray();
  EXPECT_EQ(out, "[null,null,-9223372036854775808,18446744073709551615]");
}

// Whatever an ignored member holds, the record is readable exactly when the text is JSON.
TEST(JsonText, AcceptsWhatNlohmannAccepts) {
  const std::vector<std::string> values = {
      "0", "-0", "1e5", "1E+5", "-1.25e-3", "01", "1.", ".5", "+1", "-", "1e", "true", "false", "null", "tru",
      "nul", "\"\"", "\"\\u00e9\\ud83c\\udfcd\"", "\"\\ud800\"", "\"\\udc00x\"", "\"\\x\"", "\"\\u12\"", "\"a\nb\"",
      "[]", "[1,]", "[,1]", "[1 2]", "{}", "{,}", "{\"a\" 1}", "{\"a\":1,}", "{\"a\":{\"b\":[{}, [], \"c\"]}}",
      "{1:2}", "[[[[[[]]]]]]", "[[[[[]]]]", " [ 1 , { \"k\" : null } ] ", "\"\\/\"", "NaN", "Infinity", "-Infinity"};
  for (auto& v : values) {
    // The tried value stands before SoftCurrency, so the reader has to skip exactly to its end to
    // find the 7.
    std::string text = "{\"Ignored\":" + v + ",\"SoftCurrency\":7}";
    // The library gives the verdict for each text, so the list above does not say which values are
    // valid.
    bool expected = nlohmann::json::accept(text);
    auto r = ParseLocalData(text);
    EXPECT_EQ(static_cast<bool>(r), expected) << text << " -> " << r.Error;
    if (r) {
      EXPECT_EQ(r.Value->SoftCurrency, 7);
    }
  }
  // These vary the text around the record and not a value in it: something after the end, a byte
  // order mark in front, white space, and an escape inside a key.
  for (const char* text : {"{} x", "{}{}", "\xEF\xBB\xBF{}", " \n{}\t ", "{\"S\\u006fftCurrency\":3}"}) {
    EXPECT_EQ(static_cast<bool>(ParseLocalData(text)), nlohmann::json::accept(text)) << text;
  }
  EXPECT_EQ(ParseLocalData("{\"S\\u006fftCurrency\":3}").Value->SoftCurrency, 3);
}

// With 200000 levels, a reader that called itself once per level could run out of stack. MaxBikes
// comes after the nest, so reading 4 shows that the reader found its way out again.
TEST(JsonText, DeepNestingInAnIgnoredMemberIsNoCrash) {
  std::string deep = "{\"Ignored\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"MaxBikes\":4}";
  auto r = ParseLocalData(deep);
  ASSERT_TRUE(r) << r.Error;
  EXPECT_EQ(r.Value->MaxBikes, 4);
  // The brackets are never closed, so this has to end in an ordinary failed result.
  auto unbalanced = "{\"Ignored\":" + std::string(200000, '[') + "}";
  EXPECT_FALSE(ParseLocalData(unbalanced));
}

TEST(JsonText, RecordTextIsTheSameJsonForNlohmann) {
  // The lines below write to the first bike, so the starting record must own at least one. Its
  // SerializedData is itself JSON text, whose quotes and backslashes have to be escaped once more.
  LocalData d = GetVirginSaveData();
  (*d.OwnedBikes)[0].SerializedData = R"({"a":"\"x\"","b":[1,2,{"c":"ç"}]})";
  (*d.OwnedBikes)[0].TotalDistanceDriven = 17.25;
  d.SoftCurrencySpent = std::numeric_limits<uint64_t>::max();
  auto text = ToJson(d);
  // ordered_json keeps the members in the order of the text, where plain json would sort them by
  // key. The dump can therefore be compared character by character, spacing, escapes and number
  // format included.
  auto j = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(j.dump(), text);
}
