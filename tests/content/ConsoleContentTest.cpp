/*
 * Drives the in-game console the way a player would: key taps, clicks, typed text and drags go in
 * through the virtual input and the event system, and the checks read back widget text, active
 * flags and stored settings. The fixture builds a console for each test over a temporary settings
 * folder, and its helpers look widgets up by path below the console's transform. Text goes to the
 * focused field, so tests open the window or click a field before sending any. Log text is read
 * after a frame has run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/ConsoleContent.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/ConsoleSettings.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::EventSystem;
using taConsole::TaConsole;

namespace {

class ConsoleContentTest : public testing_support::EngineTest {
 protected:
  // Settings are dropped and pointed at the temporary folder before BuildConsole, so a debug
  // button flag held from earlier does not decide the starting state. The version is also set
  // before the build, because the label test only reads it back.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SettingsStore::Reload();
    engine::SettingsStore::SetDataDirectory(dir.string());
    taJect::Container::Initialize();
    engine::Application::Get().SetVersion("9.8.7");
    content::BuildConsole();
    console = TaConsole::Instance();
    // A fatal failure here makes gtest skip the test body but still run TearDown, so the tests use
    // console without checking it for null.
    ASSERT_NE(console, nullptr);
    Frames(1);
  }
  void TearDown() override {
    // The application object is shared across tests, so the version is blanked to keep 9.8.7 from
    // reaching the next one.
    engine::Application::Get().SetVersion("");
    engine::SettingsStore::Reload();
    engine::DataPaths::SetDataDirectory("");
    EngineTest::TearDown();
  }
  engine::SceneObject& Find(const std::string& path) {
    auto* t = console->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->GetSceneObject();
  }
  template <class T>
  T& Widget(const std::string& path) {
    // T must be a component on that very object, not on a child. "Version" carries both a Text and
    // a Button, so the same path serves either type.
    return *Find(path).GetComponent<T>();
  }
  // What the player reads in the log view.
  std::string ShownLog() { return Widget<engine::Text>("Console Window/Log").PlainText(); }
  // Needs the command input to be focused already, which Open() followed by a frame provides. The
  // closing frame lets the log view catch up before it is read.
  void Type(const std::string& text) {
    EventSystem::Current().SendText(text);
    EventSystem::Current().SendKey(engine::EditKey::Submit);
    Frames(1);
  }
  // Declared before dir, which is initialised from it; members are built in declaration order, so
  // swapping the two would read an unbuilt folder.
  testing_support::TempFolder folder{"console"};
  fs::path dir = folder.Path();
  TaConsole* console = nullptr;
};

TEST_F(ConsoleContentTest, F12OpensTheWindowAndASecondF12LeavesItOpen) {
  auto& window = Find("Console Window");
  EXPECT_FALSE(window.ActiveSelf());
  engine::InputSystem::Virtual().TapKey("f12");
  Frames(2);
  EXPECT_TRUE(window.ActiveSelf());
  engine::InputSystem::Virtual().TapKey("f12");
  Frames(2);
  EXPECT_TRUE(window.ActiveSelf());
}

TEST_F(ConsoleContentTest, TypingACommandAndPressingEnterRunsIt) {
  console->Open();
  Frames(1);
  auto& input = Widget<engine::InputField>("Console Window/Input");
  EXPECT_TRUE(input.IsFocused());
  Type("help");
  EXPECT_NE(ShownLog().find("> help\n"), std::string::npos);
  EXPECT_NE(ShownLog().find("Method 'help' requires Dev Access."), std::string::npos);
  EXPECT_EQ(input.GetText(), "");

  // Resubmit repeats it; the echo comes again after the warning.
  ASSERT_TRUE(EventSystem::Current().Click(Widget<engine::Button>("Console Window/Resubmit")));
  Frames(1);
  std::string log = ShownLog();
  // The search starts at the warning, so the first echo cannot satisfy it. If the warning were
  // missing, the start would be npos and the check would fail too.
  EXPECT_NE(log.find("> help", log.find("Dev Access.")), std::string::npos);

  ASSERT_TRUE(EventSystem::Current().Click(Widget<engine::Button>("Console Window/Close")));
  Frames(1);
  EXPECT_FALSE(console->IsOpen());
  EXPECT_FALSE(Find("Console Window").ActiveSelf());
}

TEST_F(ConsoleContentTest, TheSubmitButtonSendsTheCommandLine) {
  console->Open();
  Frames(1);
  EventSystem::Current().SendText("nosuch 1");
  ASSERT_TRUE(EventSystem::Current().Click(Widget<engine::Button>("Console Window/Submit")));
  Frames(1);
  std::string log = ShownLog();
  EXPECT_NE(log.find("Could not find method 'nosuch'."), std::string::npos);
  // The first and last match coincide only when there is no second echo; the check above shows
  // that the command did run.
  EXPECT_EQ(log.find("> nosuch 1"), log.rfind("> nosuch 1"));  // submitted once
}

TEST_F(ConsoleContentTest, TheFilterFieldNarrowsTheView) {
  console->Open();
  taConsole::ConsoleLog::Log("[Save System] Saving Online...");
  taConsole::ConsoleLog::Log("[Ads] shown");
  Frames(1);
  auto& filter = Widget<engine::InputField>("Console Window/Filter");
  // Opening the window focuses the command input, so the click moves focus here first. No Submit
  // follows: the typed text alone narrows the view.
  ASSERT_TRUE(EventSystem::Current().Click(filter));
  EventSystem::Current().SendText("[Ads]");
  Frames(1);
  EXPECT_EQ(ShownLog().find("Saving Online"), std::string::npos);
  EXPECT_NE(ShownLog().find("[Ads] shown"), std::string::npos);
}

TEST_F(ConsoleContentTest, FiveTapsOnTheVersionFlipTheConsoleButton) {
  auto& button = Find("Console Button");
  auto& version = Widget<engine::Button>("Version");
  EXPECT_FALSE(button.ActiveSelf());
  // Clicks take effect at once, so no frame is needed between taps. Four must leave no trace, not
  // even a stored key.
  for (int i = 0; i < 4; ++i) EventSystem::Current().Click(version);
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_FALSE(engine::SettingsStore::HasKey(taConsole::kShowDebugConsoleKey));
  EventSystem::Current().Click(version);
  EXPECT_TRUE(button.ActiveSelf());
  engine::SettingsStore::Reload();  // it was saved
  EXPECT_EQ(engine::SettingsStore::GetInt(taConsole::kShowDebugConsoleKey), 1);

  ASSERT_TRUE(EventSystem::Current().Click(*button.GetComponent<engine::Button>()));
  Frames(1);
  EXPECT_TRUE(console->IsOpen());

  // The count starts over after a flip: taps six to ten switch the button off again and store 0.
  for (int i = 0; i < 5; ++i) EventSystem::Current().Click(version);
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_EQ(engine::SettingsStore::GetInt(taConsole::kShowDebugConsoleKey), 0);
}

TEST_F(ConsoleContentTest, DraggingTheWindowMovesItByThePointersMovement) {
  console->Open();
  Frames(1);
  auto& window = Find("Console Window");
  engine::Vec3 before = window.GetTransform().Position();
  engine::Vec2 from{before.x + 300, before.y};  // inside the window, on no widget
  EventSystem::Current().Drag(from, from + engine::Vec2{120, -40}, 4);
  Frames(1);
  engine::Vec3 after = window.GetTransform().Position();
  EXPECT_NEAR(after.x - before.x, 120, 1e-3f);
  EXPECT_NEAR(after.y - before.y, -40, 1e-3f);
  EXPECT_EQ(after.z, before.z);
}

TEST_F(ConsoleContentTest, TheVersionLabelShowsTheApplicationsVersion) {
  EXPECT_EQ(Widget<engine::Text>("Version").PlainText(), "9.8.7");
}

}  // namespace

namespace {

TEST_F(ConsoleContentTest, TheWindowShowsTheNewestLinesOfALongLog) {
  console->Open();
  for (int i = 0; i < 400; ++i) taConsole::ConsoleLog::Log("line " + std::to_string(i));
  Frames(1);
  std::string shown = ShownLog();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 300);
  EXPECT_EQ(shown.find("line 99\n"), std::string::npos);
  EXPECT_NE(shown.find("line 100\n"), std::string::npos);
  EXPECT_NE(shown.find("line 399\n"), std::string::npos);
  EXPECT_NE(console->LogText().find("line 0\n"), std::string::npos);  // the view keeps them all
}

}  // namespace
