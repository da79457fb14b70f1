/*
 * Checks what a message logged through ConsoleLog turns into: a tagged line in the console's view,
 * a copy in the engine log, and a row in the raw text that ConsoleLog keeps itself. It also checks
 * the other direction, where engine errors and exceptions are mirrored into the console. Most
 * tests make a console, note its line count and compare only what comes after that index. The
 * count and raw text are static, so tests either measure them relative to a start value or call
 * Reset first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "tests/framework/console/ConsoleTestSupport.h"

using namespace console_test;
using taConsole::ConsoleLog;
using Type = taConsole::ConsoleLog::LogType;
using taConsole::TaConsole;

namespace {

class ConsoleLogTest : public ConsoleTest {};

// The casts pin the numbers themselves, so reordering the enumerators fails here even where code
// that uses the names would still compile.
TEST_F(ConsoleLogTest, TypesKeepTheirValues) {
  EXPECT_EQ(static_cast<int>(Type::Normal), 0);
  EXPECT_EQ(static_cast<int>(Type::Error), 1);
  EXPECT_EQ(static_cast<int>(Type::Warning), 2);
  EXPECT_EQ(static_cast<int>(Type::Engine), 3);
}

TEST_F(ConsoleLogTest, EachLineHasTheLocalTimeAndTheTagsOfItsType) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  ConsoleLog::Log("n", Type::Normal);
  ConsoleLog::Log("e", Type::Error);
  ConsoleLog::Log("w", Type::Warning);
  ConsoleLog::Log("g", Type::Engine);
  // This also proves the time: LinesSince strips only the exact 9:05 prefix, and a line with any
  // other comes back marked "(no prefix) ".
  EXPECT_EQ(LinesSince(console, from), (std::vector<std::string>{Normal("n"), Error("e"), Warning("w"), Engine("g")}));
  engine::Clock::SetFixedUtc(engine::DateTime(2026, 3, 14, 23, 59, 0, 0, engine::DateTimeKind::Utc));
  engine::Clock::SetLocalOffsetMinutes(-180);  // 20:59 local
  ConsoleLog::Log("late");
  // Compared whole, because LinesSince would not recognise a prefix with another time.
  EXPECT_EQ(console.Logs().back(), "<size=30><color=#bd8f64>[20:59]</size></color>late");
}

TEST_F(ConsoleLogTest, ErrorsAndWarningsReachTheEngineLogAtTheirLevelAndAreShownOnce) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  // Drops whatever making the console logged, so the entries can be matched by index below.
  ClearLog();
  ConsoleLog::Log("[Save System] Could not write 'LocalSave' to this device's storage", Type::Error);
  ConsoleLog::Log("[Save System] Nobody is signed in", Type::Warning);
  ConsoleLog::Log("[Save System] Saved!", Type::Normal);
  ConsoleLog::Log("[Engine Log] something : ...", Type::Engine);
  struct Expect {
    const char* message;
    engine::LogType type;
  };
  const std::vector<Expect> expected = {
      {"[Save System] Could not write 'LocalSave' to this device's storage", engine::LogType::Error},
      {"[Save System] Nobody is signed in", engine::LogType::Warning},
      {"[Save System] Saved!", engine::LogType::Info},
      {"[Engine Log] something : ...", engine::LogType::Info},
  };
  // An assertion that stops the test, since the loop indexes Logged() by the size of the expected
  // list.
  ASSERT_EQ(Logged().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Logged()[i].message, expected[i].message);
    EXPECT_EQ(Logged()[i].type, expected[i].type) << expected[i].message;
  }
  // The console shows its own error once, not again as a mirrored engine error.
  EXPECT_EQ(LinesSince(console, from).size(), 4u);
  // An engine error of its own is still mirrored.
  engine::Log::Error("boom");
  EXPECT_EQ(LinesSince(console, from).size(), 5u);
}

// Of A, A, B, A only the second A is dropped: the last one follows B, so three lines, three counts
// and three engine log copies remain.
TEST_F(ConsoleLogTest, ARepeatOfTheLastAcceptedMessageIsDroppedWithoutTrace) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  int count = ConsoleLog::LogCount();
  ClearLog();
  for (const char* m : {"A", "A", "B", "A"}) ConsoleLog::Log(m);
  EXPECT_EQ(LinesSince(console, from), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(ConsoleLog::LogCount(), count + 3);
  EXPECT_EQ(CountLogged(engine::LogType::Info), 3);  // copies to the engine log
  // A repeat is a repeat whatever its type.
  ConsoleLog::Log("A", Type::Error);
  EXPECT_EQ(console.Logs().size(), from + 3);
}

TEST_F(ConsoleLogTest, RawLogRestartsAfterAHundredAcceptedLines) {
  MakeConsole();
  // Starts the count at zero, so that exactly 100 lines fit before the restart whatever was logged
  // while the console was made.
  ConsoleLog::Reset();
  for (int i = 1; i <= 100; ++i) ConsoleLog::Log("line " + std::to_string(i));
  EXPECT_EQ(ConsoleLog::LogCount(), 100);
  EXPECT_EQ(ConsoleLog::GetRawLog().substr(0, 7), "line 1\n");
  // The line that exceeds the limit is not lost: the raw log is emptied first, then this line
  // becomes its first, giving a count of 1.
  ConsoleLog::Log("line 101");
  EXPECT_EQ(ConsoleLog::GetRawLog(), "line 101\n");
  EXPECT_EQ(ConsoleLog::LogCount(), 1);
}

TEST_F(ConsoleLogTest, ViewKeepsEveryLineAfterTheRawLogRestarts) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  for (int i = 0; i < 150; ++i) ConsoleLog::Log(std::to_string(i));
  EXPECT_EQ(console.Logs().size(), from + 150);
  // The first of 150 lines must still be in the view. The closing tags in front of the 0 keep "10"
  // or "100" from matching.
  EXPECT_NE(console.LogText().find("]</size></color>0\n"), std::string::npos);
}

TEST_F(ConsoleLogTest, LinesLoggedBeforeTheConsoleExistsAppearWhenItIsMade) {
  ConsoleLog::Log("[Boot] early");
  ConsoleLog::Log("");  // nothing accepted before: an empty first message is a line too
  EXPECT_EQ(ConsoleLog::GetRawLog(), "[Boot] early\n\n");
  auto& console = MakeConsole();
  auto lines = LinesSince(console, 0);
  // At least two, so lines that follow the early ones do not fail the test; the early ones must
  // come first and in order.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[Boot] early");
  EXPECT_EQ(lines[1], "");
  ConsoleLog::Log("after");
  EXPECT_NE(console.LogText().find("[Boot] early"), std::string::npos);
}

// A null text is shown as the word null, and numbers are turned to text. The context object's name
// is added to the engine log copy only, not to the console line.
TEST_F(ConsoleLogTest, MissingTextsNumbersAndContexts) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  ConsoleLog::Log(static_cast<const char*>(nullptr));
  ConsoleLog::Log(42);
  ConsoleLog::Log(0.5f, Type::Warning);
  auto& target = engine::SceneObject::Create("Bike");
  ClearLog();
  ConsoleLog::Log("with context", &target, Type::Normal);
  EXPECT_EQ(LinesSince(console, from), (std::vector<std::string>{"null", "42", Warning("0.5"), "with context"}));
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_EQ(Logged()[0].message, "with context (Bike)");
}

// Warnings, infos and failed assertions are not mirrored, so six engine calls give three lines.
// The trace is cut to 250 characters, and the dots follow even when nothing was cut or there is no
// trace.
TEST_F(ConsoleLogTest, EngineErrorsAndExceptionsAreMirroredWithACutTrace) {
  auto& console = MakeConsole();
  size_t from = console.Logs().size();
  engine::Log::Warning("a warning");
  engine::Log::Info("some info");
  engine::Log::Assert(false, "an assertion");
  std::string trace(1000, 't');
  engine::Log::Exception("boom", trace);
  engine::Log::Error("short", "ctx");
  engine::Log::Exception("tiny", "abc");
  EXPECT_EQ(LinesSince(console, from),
            (std::vector<std::string>{Engine("[Engine Log] boom : " + std::string(250, 't') + "..."),
                                      Engine("[Engine Log] short (ctx) : ..."),
                                      Engine("[Engine Log] tiny : abc...")}));
}

// Each é takes two bytes, so the 300 characters are 600 bytes and the expected cut keeps 500.
// Cutting at 250 bytes would keep only 125 characters.
TEST_F(ConsoleLogTest, TraceIsCutAtCharactersNotBytes) {
  auto& console = MakeConsole();
  std::string trace;
  for (int i = 0; i < 300; ++i) trace += "\xC3\xA9";  // é
  engine::Log::Exception("x", trace);
  std::string expected;
  for (int i = 0; i < 250; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(LinesSince(console, console.Logs().size() - 1).back(), Engine("[Engine Log] x : " + expected + "..."));
}

// With the console destroyed, an engine error must not reach for it, and ConsoleLog must go on
// filling its raw log without a view.
TEST_F(ConsoleLogTest, NoMirrorOnceTheConsoleIsGone) {
  auto& console = MakeConsole();
  engine::Destroy(console.GetSceneObject());
  EXPECT_EQ(TaConsole::Instance(), nullptr);
  engine::Log::Error("after the console");
  ConsoleLog::Log("still logged");
  EXPECT_NE(ConsoleLog::GetRawLog().find("still logged"), std::string::npos);
}

}  // namespace
