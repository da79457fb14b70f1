/*
 * Submits command lines to a console and checks both the lines it shows and the handlers it runs.
 * The fixture registers commands covering the argument types, and their handlers write what they
 * received into a shared list of calls. Submit returns the lines a command added, starting with
 * its echo, so a test can tell a refusal from a run. Later tests cover Dev Access, commands whose
 * owner has died, the filter and clearing of the view, the window, and the rule that one console
 * lives on across scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "tests/framework/console/ConsoleTestSupport.h"

using namespace console_test;
using taConsole::ConsoleLog;
using taConsole::ConsoleOwner;
using taConsole::TaConsole;

namespace {

// The handlers capture the fixture and append to calls, so a test reads from that list which
// commands ran, in what order and with which values.
class TaConsoleTest : public ConsoleTest {
 protected:
  // The base must run first, as it sets up the container and the clock before the console is made.
  // The order of registration here is the order the help test expects, so a command added here
  // must be added there too.
  void SetUp() override {
    ConsoleTest::SetUp();
    console = &MakeConsole();
    // This owner is tied to no scene object, so these commands stay available while tests create
    // and destroy other owners.
    auto owner = ConsoleOwner::ForRun();
    console->SubscribeMethod<int>("testFillBar", owner, [this](int xp) { calls.push_back("testFillBar " + std::to_string(xp)); });
    // The final true makes the command need Dev Access; commands registered without it run for
    // everyone.
    console->SubscribeMethod<int>(
        "addHardCurrency", owner, [this](int v) { calls.push_back("addHardCurrency " + std::to_string(v)); }, true);
    console->SubscribeMethod<int>("addSoftCurrency", owner,
                                  [this](int v) { calls.push_back("addSoftCurrency " + std::to_string(v)); });
    // The value goes through the engine's own formatting, which is why 1e3 is expected as 1000 and
    // 3e38 as 3E+38.
    console->SubscribeMethod<float>("updateWheelieSpeed", owner, [this](float v) {
      calls.push_back("speed " + engine::ToString(engine::FormatArg(v)));
    });
    console->SubscribeMethod<bool>("flag", owner, [this](bool v) { calls.push_back(v ? "flag on" : "flag off"); });
    console->SubscribeMethod<std::string>("removeBike", owner, [this](std::string id) { calls.push_back("remove " + id); });
    console->SubscribeMethod<std::string, std::string>(
        "pair", owner, [this](std::string a, std::string b) { calls.push_back("pair " + a + "," + b); });
    // An exception from a handler must end as an error line with its message, not escape from
    // SubmitCommand.
    console->SubscribeMethod("boom", owner, [] { throw std::runtime_error("kaput"); });
    // The second text is a nickname: blu runs the same handler, but the help list shows only
    // bikeLevelUp.
    console->SubscribeMethod("bikeLevelUp", "blu", owner, [this] { calls.push_back("bikeLevelUp"); });
  }

  // Runs one line and returns what it added to the log. Because a repeat of the last accepted
  // message is dropped, the echo is missing if the previous message was that same echo, for
  // example after submitting a command that logs nothing twice in a row.
  std::vector<std::string> Submit(const std::string& line) {
    size_t from = console->Logs().size();
    console->SubmitCommand(line);
    return LinesSince(*console, from);
  }

  TaConsole* console = nullptr;
  std::vector<std::string> calls;
};

// One input with the exact lines it must show, echo first, and the handler calls it must cause; an
// empty list of calls means that nothing may run.
struct GrammarCase {
  const char* input;
  std::vector<std::string> shown;
  std::vector<std::string> calls;
};

// The line is split at single spaces only. Two spaces therefore give an empty first argument, a
// tab stays part of the name, and a lone space is a command with an empty name. Names are
// case-sensitive, surplus arguments are ignored, and an argument must be valid as a whole, so 5abc
// is refused and not read as 5.
TEST_F(TaConsoleTest, CommandGrammarWithoutDevAccess) {
  // The range cases sit around the limits of the types: 99999999999 is above the int maximum of
  // 2147483647, and 3.5e38 is above the float maximum of about 3.4028e38, while 3e38 still fits.
  // The texts nan and inf are refused as numbers, not as out of range.
  const std::vector<GrammarCase> cases = {
      {"help", {Normal("> help"), Warning("Method 'help' requires Dev Access.")}, {}},
      {" ", {Normal(">  "), Warning("Could not find method ''.")}, {}},
      {"nosuch 1 2", {Normal("> nosuch 1 2"), Warning("Could not find method 'nosuch'.")}, {}},
      {"testFillBar\t5", {Normal("> testFillBar\t5"), Warning("Could not find method 'testFillBar\t5'.")}, {}},
      {"TESTFILLBAR 5", {Normal("> TESTFILLBAR 5"), Warning("Could not find method 'TESTFILLBAR'.")}, {}},
      {"addHardCurrency 10", {Normal("> addHardCurrency 10"), Warning("Method 'addHardCurrency' requires Dev Access.")}, {}},
      {"addSoftCurrency 10", {Normal("> addSoftCurrency 10")}, {"addSoftCurrency 10"}},
      {"testFillBar", {Normal("> testFillBar"), Error("Missing argument 1 of the command.")}, {}},
      {"testFillBar abc", {Normal("> testFillBar abc"), Error("'abc' is not an integer.")}, {}},
      {"testFillBar 5 6", {Normal("> testFillBar 5 6")}, {"testFillBar 5"}},
      {"testFillBar  5", {Normal("> testFillBar  5"), Error("'' is not an integer.")}, {}},
      {"testFillBar 5abc", {Normal("> testFillBar 5abc"), Error("'5abc' is not an integer.")}, {}},
      {"testFillBar +7", {Normal("> testFillBar +7")}, {"testFillBar 7"}},
      {"testFillBar -3", {Normal("> testFillBar -3")}, {"testFillBar -3"}},
      {"testFillBar 99999999999",
       {Normal("> testFillBar 99999999999"), Error("'99999999999' is out of range for an integer.")},
       {}},
      {"updateWheelieSpeed 0.5", {Normal("> updateWheelieSpeed 0.5")}, {"speed 0.5"}},
      {"updateWheelieSpeed 1e3", {Normal("> updateWheelieSpeed 1e3")}, {"speed 1000"}},
      {"updateWheelieSpeed 1,5", {Normal("> updateWheelieSpeed 1,5"), Error("'1,5' is not a number.")}, {}},
      {"updateWheelieSpeed nan", {Normal("> updateWheelieSpeed nan"), Error("'nan' is not a number.")}, {}},
      {"updateWheelieSpeed inf", {Normal("> updateWheelieSpeed inf"), Error("'inf' is not a number.")}, {}},
      {"updateWheelieSpeed -Infinity", {Normal("> updateWheelieSpeed -Infinity"), Error("'-Infinity' is not a number.")}, {}},
      {"updateWheelieSpeed 3.5e38",
       {Normal("> updateWheelieSpeed 3.5e38"), Error("'3.5e38' is out of range for a number.")}, {}},
      {"updateWheelieSpeed 3e38", {Normal("> updateWheelieSpeed 3e38")}, {"speed 3E+38"}},
      {"flag True", {Normal("> flag True")}, {"flag on"}},
      {"flag yes", {Normal("> flag yes"), Error("'yes' is not true or false.")}, {}},
      {"removeBike kp125t extra", {Normal("> removeBike kp125t extra")}, {"remove kp125t"}},
      {"pair a b c", {Normal("> pair a b c")}, {"pair a,b"}},
      {"pair a", {Normal("> pair a"), Error("Missing argument 2 of the command.")}, {}},
      {"boom", {Normal("> boom"), Error("kaput")}, {}},
      {"blu", {Normal("> blu")}, {"bikeLevelUp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // The list is shared by all cases, so it is emptied before each one.
    calls.clear();
    EXPECT_EQ(Submit(c.input), c.shown);
    EXPECT_EQ(calls, c.calls);
    // The last command is remembered even when it was refused, unknown or failed, and the input
    // field is emptied in each of these cases as well.
    EXPECT_EQ(console->LastCommand(), c.input);
    EXPECT_EQ(console->InputText(), "");
    // A line between cases, so an echo is never a repeat of the case before.
    ConsoleLog::Log("--");
  }
}

// Unlike a single space, which is echoed and looked up, an empty line leaves no echo and does not
// replace the last command.
TEST_F(TaConsoleTest, EmptyLineDoesNothingAtAll) {
  console->SubmitCommand("addSoftCurrency 1");
  size_t before = console->Logs().size();
  console->SubmitCommand("");
  EXPECT_EQ(console->Logs().size(), before);
  EXPECT_EQ(console->LastCommand(), "addSoftCurrency 1");
}

// The console's own clear and help come before the fixture's commands. The nickname blu is not
// listed, since it is not a key.
TEST_F(TaConsoleTest, HelpWithDevAccessListsEveryKeyInRegistrationOrder) {
  console->Authenticator->Initialize("Dev");
  std::vector<std::string> expected = {Normal("> help")};
  for (const char* key : {"clear", "help", "testFillBar", "addHardCurrency", "addSoftCurrency", "updateWheelieSpeed",
                          "flag", "removeBike", "pair", "boom", "bikeLevelUp"})
    expected.push_back(Normal(std::string(">> ") + key));
  EXPECT_EQ(Submit("help"), expected);
  // The same line is refused in the grammar test; only the access granted above makes it run.
  Submit("addHardCurrency 10");
  EXPECT_EQ(calls, std::vector<std::string>{"addHardCurrency 10"});
}

// The name dev fails because case counts. Once Dev has been accepted, a later name that is not on
// the list does not remove the access.
TEST_F(TaConsoleTest, AccessNeedsAnExactNameOnTheListAndIsNeverTakenBack) {
  auto& auth = *console->Authenticator;
  auth.Initialize("dev");
  auth.Initialize("NULL_PLAYER");
  EXPECT_FALSE(auth.IsAuthenticated());
  auth.Initialize("Dev");
  auth.Initialize("Someone");
  EXPECT_TRUE(auth.IsAuthenticated());
}

// While the first owner lives, a later registration of the same key is ignored as a whole, even
// when it takes other arguments or brings a nickname.
TEST_F(TaConsoleTest, FirstRegistrationOfALiveOwnerWins) {
  console->SubscribeMethod<int>("testFillBar", ConsoleOwner::ForRun(), [this](int) { calls.push_back("second"); });
  console->SubscribeMethod("testFillBar", "tfb", ConsoleOwner::ForRun(), [this] { calls.push_back("third"); });
  Submit("testFillBar 1");
  EXPECT_EQ(calls, std::vector<std::string>{"testFillBar 1"});
  EXPECT_EQ(Submit("tfb").back(), Warning("Could not find method 'tfb'."));  // the ignored call added no nickname
}

TEST_F(TaConsoleTest, CommandOfADestroyedOwnerIsRefusedThenBoundToTheNextOwner) {
  auto& first = engine::SceneObject::Create("Mission A");
  console->SubscribeMethod("endMission", first, [this] { calls.push_back("A"); });
  // Registered only to mark a position, so the end of the test can tell whether endMission kept
  // its place or moved to the back.
  console->SubscribeMethod("after", ConsoleOwner::ForRun(), [] {});
  engine::Destroy(first);  // outside a frame: at once

  // The key stays known after its owner is gone, so the answer is an error about the lost object
  // and not the warning for an unknown method.
  EXPECT_EQ(Submit("endMission").back(),
            Error("Method 'endMission' is no longer available: the object that registered it is gone."));
  EXPECT_TRUE(calls.empty());

  auto& second = engine::SceneObject::Create("Mission B");
  // With the first owner dead, the key is free to be bound again, and the new handler replaces the
  // old one in the same entry.
  console->SubscribeMethod("endMission", second, [this] { calls.push_back("B"); });
  Submit("endMission");
  EXPECT_EQ(calls, std::vector<std::string>{"B"});
  auto keys = console->Keys();
  // Gives the index of a key, or the size of the list when it is missing, so a lost endMission
  // would fail the comparison too.
  auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(at("endMission"), at("after"));  // kept its place
}

// The second registration does not ask for Dev Access, yet the key keeps it from the first. The
// nickname that came with the rebinding must obey it too, or it would be a way around the flag.
// The warning names the text as typed, gems, not the key.
TEST_F(TaConsoleTest, AFlagSurvivesRebindingSoANicknameOfADevKeyIsRefused) {
  auto& owner = engine::SceneObject::Create("Menu");
  console->SubscribeMethod<int>("addGems", owner, [](int) {}, true);
  engine::Destroy(owner);
  auto& menu = engine::SceneObject::Create("Menu again");
  console->SubscribeMethod<int>("addGems", "gems", menu, [this](int v) { calls.push_back(std::to_string(v)); });
  EXPECT_EQ(Submit("gems 10").back(), Warning("Method 'gems' requires Dev Access."));
  console->Authenticator->Initialize("Dev");
  Submit("gems 10");
  EXPECT_EQ(calls, std::vector<std::string>{"10"});
}

// An owner need not be a scene object: a shared pointer works as well. The console must not keep
// it alive, or the command would never expire.
TEST_F(TaConsoleTest, PlainSystemOwnersDieWithTheirLastHolder) {
  auto system = std::make_shared<int>(0);
  console->SubscribeMethod("showFps", system, [this] { calls.push_back("fps"); });
  Submit("showFps");
  // Releases the last holder, which is what ends the command.
  system.reset();
  EXPECT_EQ(Submit("showFps").back(),
            Error("Method 'showFps' is no longer available: the object that registered it is gone."));
  EXPECT_EQ(calls, std::vector<std::string>{"fps"});
}

TEST_F(TaConsoleTest, ResubmitRunsTheLastCommandAgain) {
  Submit("nosuch");
  // Both lines appear again although the command is the same: the last message before this echo
  // was the warning, so the echo is not a repeat.
  EXPECT_EQ(Submit(console->LastCommand()), (std::vector<std::string>{Normal("> nosuch"), Warning("Could not find method 'nosuch'.")}));
  // From here the command goes through the input field and Submit. RedoCommand then runs it again
  // from memory, as the field has been emptied by then.
  console->SetInputText("addSoftCurrency 3");
  console->Submit();
  console->RedoCommand();
  EXPECT_EQ(calls, (std::vector<std::string>{"addSoftCurrency 3", "addSoftCurrency 3"}));
}

// Clear touches only the shown text. The stored lines stay, so the next logged line brings them
// all back, including those from before the clear.
TEST_F(TaConsoleTest, ClearEmptiesTheViewOnlyAndTheNextLineRedrawsEverything) {
  ConsoleLog::Log("kept");
  Submit("clear");
  EXPECT_EQ(console->LogText(), "");
  // Counted after the clear, so that only the next line may add to it.
  size_t kept = console->Logs().size();
  ConsoleLog::Log("next");
  EXPECT_EQ(console->Logs().size(), kept + 1);
  std::string all;
  for (auto& line : console->Logs()) all += line + "\n";
  EXPECT_EQ(console->LogText(), all);
}

TEST_F(TaConsoleTest, FilterShowsMatchingLinesCaseSensitivelyUntilTheNextLine) {
  ConsoleLog::Log("[Save System] Saving Online...");
  ConsoleLog::Log("[Login System] Sign In as Guest: ");
  ConsoleLog::Log("[save system] lower");
  // Setting the text alone does not change the view; UpdateLogFilter applies it. The lower-case
  // line must then be hidden, since only its case differs.
  console->SetFilterText("[Save System]");
  console->UpdateLogFilter();
  EXPECT_EQ(console->LogText(), std::string(kPrefix) + "[Save System] Saving Online...\n");
  // An empty filter matches every line, so the hidden ones return.
  console->SetFilterText("");
  console->UpdateLogFilter();
  EXPECT_NE(console->LogText().find("lower"), std::string::npos);
  console->SetFilterText("Guest");
  console->UpdateLogFilter();
  // A new line redraws the view without the filter. "Saving Online" does not contain Guest, so
  // finding it proves this, while the filter text itself stays in its field.
  ConsoleLog::Log("another");
  EXPECT_NE(console->LogText().find("Saving Online"), std::string::npos);
  EXPECT_EQ(console->FilterText(), "Guest");
}

// The console starts closed, so the first Toggle opens it and the second closes it. Each must
// switch the window object and raise its own event exactly once.
TEST_F(TaConsoleTest, OpenCloseAndToggleShowTheWindowAndRaiseTheEvents) {
  auto& box = engine::SceneObject::Create("Window", &console->GetTransform());
  console->ConsoleBox = &box;
  int opened = 0, closed = 0;
  console->OnWindowOpened.Add([&] { ++opened; });
  console->OnWindowClosed.Add([&] { ++closed; });
  console->Toggle();
  EXPECT_TRUE(box.ActiveSelf());
  EXPECT_TRUE(console->IsOpen());
  console->Toggle();
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
}

// The newcomer must give way without replacing the first console, either as the instance or in the
// container.
TEST_F(TaConsoleTest, ASecondConsoleDestroysItselfAndTheFirstStays) {
  auto& other = engine::SceneObject::Create("Console 2");
  auto& second = other.AddComponent<TaConsole>();
  EXPECT_EQ(TaConsole::Instance(), console);
  // The second console's object is switched off at once, before the frame that removes it.
  EXPECT_FALSE(other.ActiveSelf());
  // A plain reference would dangle after the frame; this one turns empty when the object is
  // destroyed, so it can still be tested.
  engine::Ref<engine::SceneObject> ref(&other);
  (void)second;
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TaConsole::Instance(), console);
  EXPECT_EQ(taJect::Container::Resolve<TaConsole>(), console);
}

// The new scene is empty, so a console found after the load can only be the old one, kept in the
// scene that loads do not unload.
TEST_F(TaConsoleTest, TheConsoleSurvivesSceneLoads) {
  engine::SceneManager::Register(7, "Scenes/Other", "Other", [](engine::Scene&) {});
  engine::SceneManager::LoadScene(7);
  Frames(1);
  // This must stop the test on failure, because the next line reads through the console pointer,
  // which would dangle if the load had destroyed it.
  ASSERT_EQ(TaConsole::Instance(), console);
  EXPECT_EQ(console->GetSceneObject().GetScene()->Name(), "DontDestroyOnLoad");
}

}  // namespace
