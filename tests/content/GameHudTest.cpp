// The riding HUD as the player meets it on the city level (headless): the crash panel
// after its wait, its restart and quit; Escape pausing and resuming; quitting to the
// hub from the pause panel; the gear-mode choice; the speed, gear and rev bar; the
// frame counter behind "showFps".
#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "bike/hud/GameUIController.h"
#include "bike/hud/UIThirdPersonRpm.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionSignals.h"
#include "content/FreeRide.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Browser.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/online/BugReportScreen.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "engine/physics/RigidBody.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"
#include "tests/content/CityTestSupport.h"

namespace {

using Game::Presenters::GameUIController;
using Game::Presenters::UIThirdPersonRpm;

// Each test calls StartRide before it touches the HUD; that fills ride and ui, on which the path
// helpers depend. Tests then act as a player would, through Press and TapEscape, or raise signals
// on the bus and call the bike or the HUD directly. They read the outcome from visible widgets,
// the loop's pause state, stored settings and signal counts. Several depend on elapsed time, so
// the order and length of the Seconds calls are part of what they check.
class GameHudTest : public city_test::CityTest {
 protected:
  // The ASSERT lines leave only this helper when they fail, not the test that called it. The
  // closing frame lets the HUD update once before a test reads it.
  void StartRide(bool withConsole = false, bool withControls = false) {
    StartGame();
    if (withConsole) engine::SceneObject::Create("Console").AddComponent<taConsole::TaConsole>();
    ride = content::FreeRide::StartOnBike(withControls);
    ASSERT_NE(ride, nullptr);
    ui = ride->Hud();
    ASSERT_NE(ui, nullptr);
    Frames(1);
  }
  // Paths start at the HUD's root object, and a path that leads nowhere gives null instead of
  // failing the test.
  engine::SceneObject* Widget(const std::string& path) const {
    engine::Transform* t = ui->GetTransform().Find(path);
    return t ? &t->GetSceneObject() : nullptr;
  }
  // False covers both a missing object and one that is inactive itself or under an inactive
  // parent.
  bool Shown(const std::string& path) const {
    auto* o = Widget(path);
    return o && o->ActiveInHierarchy();
  }
  std::string ReadText(const std::string& path) const {
    auto* o = Widget(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing object or text component apart from a text that is empty.
    return text ? text->GetText() : std::string("<none>");
  }
  // Taps a button as a finger would; false when nothing took the tap.
  bool Press(const std::string& path) {
    auto* o = Widget(path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    // The button check comes first so that Click is never handed a null button. The frame below
    // runs whether or not the tap landed, so every Press moves the game on by one frame.
    bool hit = button && engine::EventSystem::Current().Click(*button);
    Frames(1);
    return hit;
  }
  // Press and release each get a frame of their own, so the game sees the key go down and then up.
  // With both in one frame the tap could be missed.
  static void TapEscape() {
    engine::InputSystem::Virtual().PressKey("escape");
    engine::Application::Get().RunFrames(1);
    engine::InputSystem::Virtual().ReleaseKey("escape");
    engine::Application::Get().RunFrames(1);
  }
  void CrashNow() {
    Bike()->Crash(true, false);
    ASSERT_TRUE(Bike()->Crashed);
  }

  content::FreeRide* ride = nullptr;
  GameUIController* ui = nullptr;
};

TEST_F(GameHudTest, ACrashShowsThePanelAfterItsWaitAndItsRestartRidesOn) {
  StartRide();
  std::vector<std::string> sounds;
  CrashNow();
  Seconds(2.0f);
  // At 2.9 s the panel must still be hidden and at 3.1 s it must be up. Had this signal restarted
  // the wait, the panel would come only at 5 s and the second check would fail.
  Bus()->Trigger<Game::Signals::BikeCrashedSignal>();  // a second crash signal: no second wait
  Seconds(0.9f);
  EXPECT_FALSE(Shown("Crash Panel")) << "3 s after the first crash, not yet";
  Seconds(0.2f);
  ASSERT_TRUE(Shown("Crash Panel"));
  EXPECT_EQ(ReadText("Crash Panel/Box/Title"), "VOCÊ CAIU!");
  // This runs to about 6.6 s after the crash, past the 5 s mark where a wait started by the second
  // signal would have ended.
  Seconds(3.5f);
  EXPECT_TRUE(Shown("Crash Panel")) << "shown once, until the restart";

  ASSERT_TRUE(Press("Crash Panel/Box/Restart"));
  EXPECT_FALSE(Shown("Crash Panel"));
  EXPECT_FALSE(Bike()->Crashed);
  Ride(2, [&](BikeInput& in) { in.Throttle = 1; });
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 10.f) << "riding on";

  // The next crash shows the panel again.
  Bike()->Body()->SetVelocity({});
  CrashNow();
  Seconds(3.1f);
  EXPECT_TRUE(Shown("Crash Panel"));
}

TEST_F(GameHudTest, TheCrashWaitRunsOnWhilePausedAndAResetCancelsIt) {
  StartRide();
  CrashNow();
  Seconds(1.0f);
  ui->ShowPausePanel();
  ASSERT_TRUE(Loop()->IsPaused());
  // One second before the pause and 2.1 s during it make 3.1 s, just over the 3 s wait. If the
  // wait stood still while paused, only 1 s would have passed.
  Seconds(2.1f);
  EXPECT_TRUE(Shown("Crash Panel")) << "real time goes on while paused";
  // Resume comes first because the pause panel lies over the crash panel and would take the tap.
  ASSERT_TRUE(Press("Pause Panel/Box/Resume"));
  EXPECT_FALSE(Loop()->IsPaused());
  ASSERT_TRUE(Press("Crash Panel/Box/Restart"));

  // Put back before the wait is over: the panel never comes.
  CrashNow();
  Seconds(1.0f);
  Bus()->Trigger<Game::Signals::ResetCrashedBikeSignal>();
  // The reset came 1 s into the wait, so this ends 4 s after the crash, a full second after the
  // panel would have appeared.
  Seconds(3.0f);
  EXPECT_FALSE(Shown("Crash Panel"));
  // Also asks the HUD's own state, which could still say crashed while the panel is hidden.
  EXPECT_FALSE(ui->ShowingCrash());
}

TEST_F(GameHudTest, EscapePausesAndResumesAndQuitLeavesForTheHubStillPaused) {
  StartRide();
  TapEscape();
  ASSERT_TRUE(Loop()->IsPaused());
  EXPECT_TRUE(Shown("Pause Panel"));
  EXPECT_EQ(ReadText("Pause Panel/Box/Title"), "PAUSADO");
  EXPECT_TRUE(Shown("Pause Panel/Box/Manual Gear")) << "riding: the gear choice is there";
  TapEscape();
  EXPECT_FALSE(Loop()->IsPaused()) << "one release, one toggle";
  EXPECT_FALSE(Shown("Pause Panel"));

  // The pause button, then the gear choice and quit.
  ASSERT_TRUE(Press("HUD/Riding Canvas/Pause Button"));
  ASSERT_TRUE(Loop()->IsPaused());
  ASSERT_TRUE(Press("Pause Panel/Box/Manual Gear"));
  // The fallback passed to GetInt is the opposite of the expected value, here 0 against 1 and
  // below 1 against 0, so a setting that was never written fails the check.
  EXPECT_EQ(engine::SettingsStore::GetInt("manualGear", 0), 1);
  ASSERT_TRUE(Press("Pause Panel/Box/Automatic Gear"));
  EXPECT_EQ(engine::SettingsStore::GetInt("manualGear", 1), 0);

  int exits = 0;
  // The listener counts instead of setting a flag, so a quit that raised the signal twice would
  // fail as well.
  Bus()->Listen<Game::Signals::Levels::ExitLevelSignal>([&] { ++exits; });
  ASSERT_TRUE(Press("Pause Panel/Box/Quit"));
  EXPECT_EQ(exits, 1) << "the level is left for the hub";
  EXPECT_TRUE(Shown("Loading Panel"));
}

TEST_F(GameHudTest, PausedOnFootThereIsNoGearChoice) {
  StartRide();
  // The flag is changed directly, without a leaving signal, and before the panel opens, so the
  // panel has to read it when it is shown.
  Player()->OnBike = false;
  ui->ShowPausePanel();
  EXPECT_TRUE(Shown("Pause Panel/Box/Resume"));
  EXPECT_FALSE(Shown("Pause Panel/Box/Gear Mode"));
  EXPECT_FALSE(Shown("Pause Panel/Box/Manual Gear"));
  EXPECT_FALSE(Shown("Pause Panel/Box/Automatic Gear"));
}

TEST_F(GameHudTest, TheCrashPanelsQuitLeavesAndResumes) {
  StartRide();
  CrashNow();
  ui->ShowPausePanel();
  Seconds(3.1f);
  ASSERT_TRUE(Shown("Crash Panel"));
  int exits = 0;
  Bus()->Listen<Game::Signals::Levels::ExitLevelSignal>([&] { ++exits; });
  auto* loop = Loop();
  ASSERT_TRUE(Press("Pause Panel/Box/Resume"));  // the pause panel lies over it
  // Resume has just ended the pause, so this pauses again. Hiding the panel directly then leaves
  // the loop paused with nothing over the crash panel, a state that pressing Resume could not
  // give.
  ui->ShowPausePanel();
  ui->_pausePanel->Hide();  // paused, with only the crash panel up
  ASSERT_TRUE(loop->IsPaused());
  ASSERT_TRUE(Press("Crash Panel/Box/Quit"));
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(loop->IsPaused()) << "resumed as the level is left";
}

TEST_F(GameHudTest, ThePanelsReportAProblemThroughTheFormOrTheGamesBugPage) {
  StartRide();
  std::vector<std::string> opened;
  // The replacement opener records the address and reports success, so the test can read what
  // would have been opened.
  engine::Browser::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ui->ShowPausePanel();
  Game::Services::BugReportScreen* form = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(form));
  ASSERT_FALSE(form->IsShown());
  ASSERT_TRUE(Press("Pause Panel/Box/Report Bug"));
  EXPECT_TRUE(form->IsShown()) << "the bug-report form";
  form->Hide();
  ASSERT_TRUE(Press("Pause Panel/Box/Bug Page"));
  ASSERT_EQ(opened.size(), 1u);
  // Only the end of the address is checked, which leaves the site in front of it free to change.
  EXPECT_TRUE(opened[0].ends_with("/bugs")) << opened[0];
  ASSERT_TRUE(Press("Pause Panel/Box/Resume"));

  CrashNow();
  Seconds(3.1f);
  ASSERT_TRUE(Shown("Crash Panel"));
  ASSERT_TRUE(Press("Crash Panel/Box/Bug Page"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[1].ends_with("/bugs"));
  // The opener holds a reference to the local list, so it has to be taken out before the test
  // returns.
  engine::Browser::SetOpener({});
}

TEST_F(GameHudTest, TheGaugeReadsSpeedGearAndRevs) {
  struct Case {
    float kph;
    const char* text;
  } speeds[] = {{95, "095"}, {0, "000"}, {7.4f, "007"}, {123.6f, "124"}, {1000, "1000"}};
  // The cases show rounding to a whole number and padding to three digits: 7.4 gives 007 and 123.6
  // gives 124. Three digits is a minimum, so 1000 keeps all four.
  for (const auto& c : speeds) EXPECT_EQ(UIThirdPersonRpm::SpeedText(c.kph), c.text) << c.kph;
  // Gears count from 0 inside the bike and from 1 on the gauge, with -1 for neutral.
  EXPECT_EQ(UIThirdPersonRpm::GearText(2), "3");
  EXPECT_EQ(UIThirdPersonRpm::GearText(-1), "N");
  EXPECT_EQ(UIThirdPersonRpm::GearText(0), "1");
  // Ten blinks a second from 0.9 of the rev range: dark in the second half of each 0.1 s.
  EXPECT_EQ(UIThirdPersonRpm::BlinkLevel(0.95f, 1.02f), 1.f);
  // 1.07 s is 0.07 s into its blink, past the 0.05 s half, so the bar is dark; 1.02 s is only 0.02
  // s in, so it is lit. The next line keeps the dark moment but drops the revs below 0.9, and the
  // bar stays lit.
  EXPECT_EQ(UIThirdPersonRpm::BlinkLevel(0.95f, 1.07f), 0.f);
  EXPECT_EQ(UIThirdPersonRpm::BlinkLevel(0.89f, 1.07f), 1.f);

  StartRide();
  EXPECT_TRUE(Shown("HUD/Riding Canvas/Gauge"));
  auto* fill = Widget("HUD/Riding Canvas/Gauge/Rev Bar/Fill")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.08f) << "idle: never an empty bar";
  Ride(3, [&](BikeInput& in) { in.Throttle = 1; });
  EXPECT_EQ(ReadText("HUD/Riding Canvas/Gauge/Speed"), UIThirdPersonRpm::SpeedText(Bike()->CurrentAirSpeedKph()));
  EXPECT_EQ(ReadText("HUD/Riding Canvas/Gauge/Gear Box/Gear"), std::to_string(Bike()->CurrentGear() + 1));
  EXPECT_GT(fill->FillAmount(), 0.08f);
  CrashNow();
  // The bar is redrawn by the frame, so it needs one after the crash before it can read empty.
  Frames(1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.f) << "a crashed bike shows an empty bar";
}

TEST_F(GameHudTest, ShowFpsTogglesTheFrameCounter) {
  // The ride gets a console object because the counter is switched by a console command.
  StartRide(true);
  EXPECT_FALSE(Shown("HUD/Riding Canvas/Frame Rate"));
  auto* console = taConsole::TaConsole::Instance();
  ASSERT_NE(console, nullptr);
  console->SubmitCommand("showFps");
  Seconds(1);
  EXPECT_TRUE(LogContains("[FPSGUI] Fps is now True."));
  EXPECT_TRUE(Shown("HUD/Riding Canvas/Frame Rate"));
  // An interval of 0.125 s is 7.5 frames long at 60 frames a second, so it closes on the eighth.
  // Dividing 8 by the nominal 0.125 gives 64, not 60.
  EXPECT_EQ(ReadText("HUD/Riding Canvas/Frame Rate"), "64.00") << "8 frames of 1/60 s counted in each 0.125 s";
  console->SubmitCommand("showFps");
  EXPECT_TRUE(LogContains("[FPSGUI] Fps is now False."));
  EXPECT_FALSE(Shown("HUD/Riding Canvas/Frame Rate"));
}

TEST_F(GameHudTest, TheRidingCanvasGoesWhenThePlayerGetsOff) {
  StartRide();
  EXPECT_TRUE(Shown("HUD/Riding Canvas"));
  // No frame runs between the signal and the check, so the canvas has to switch while the signal
  // is being raised.
  Bus()->Trigger<Game::Signals::PlayerLeftBikeSignal>();
  EXPECT_FALSE(Shown("HUD/Riding Canvas"));
  Bus()->Trigger<Game::Signals::PlayerEnteredBikeSignal>();
  EXPECT_TRUE(Shown("HUD/Riding Canvas"));
}

TEST_F(GameHudTest, AToastSlidesInShowsItsTextForTwoSecondsAndANewOneCutsItShort) {
  StartRide();
  auto* toast = Widget("HUD/Toast Slot/Toast")->GetComponent<engine::RectTransform>();
  // At -500 the toast is parked out to the left; 0 is its resting place while it shows.
  EXPECT_FLOAT_EQ(toast->AnchoredPosition().x, -500);
  auto raise = [&](const std::string& text) {
    // The text goes into the bus's shared signal object before the trigger, because listeners read
    // it from there when the signal is raised.
    Bus()->GetOrCreate<Game::Signals::NotificationSignal>().Text = text;
    Bus()->Trigger<Game::Signals::NotificationSignal>();
  };
  raise("Entrega feita!");
  Seconds(0.6f);
  EXPECT_NEAR(toast->AnchoredPosition().x, 0, 0.5f);
  EXPECT_EQ(ReadText("HUD/Toast Slot/Toast/Text"), "Entrega feita!");
  Seconds(1.0f);
  // The first toast is 1.6 s old here, so its 2 s are not over and the new one has to interrupt
  // it. One frame later x is already below -300, so it jumped back instead of sliding out.
  raise("Nova entrega");
  Frames(1);
  EXPECT_LT(toast->AnchoredPosition().x, -300) << "the new toast starts from the left again";
  EXPECT_EQ(ReadText("HUD/Toast Slot/Toast/Text"), "Nova entrega");
  // Three seconds leave room for sliding in, the 2 s of showing and sliding out again.
  Seconds(3.0f);
  EXPECT_NEAR(toast->AnchoredPosition().x, -500, 0.01f) << "gone after its 2 s";
}

TEST_F(GameHudTest, TheReticleOpensWhileTheWalkerAimsAtSomethingToUse) {
  StartRide(false, true);
  auto* open = Widget("HUD/Walking Canvas/Reticle/Open")->GetComponent<engine::Image>();
  // The waits in this test let each fade and scaling finish, so the checks read end values: alpha
  // 1 at full scale when open, alpha 0 at 0.2 scale when closed.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(open->Color().a, 0.f) << "hidden at first";
  Bus()->Trigger<Game::Signals::AimingAtInteractableSignal>();
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(open->Color().a, 1.f);
  EXPECT_NEAR(open->GetTransform().LocalScale().x, 1.f, 1e-3f);
  Bus()->Trigger<Game::Signals::StoppedAimingAtInteractableSignal>();
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(open->Color().a, 0.f);
  EXPECT_NEAR(open->GetTransform().LocalScale().x, 0.2f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(GameHudTest, AMissionsEndPanelTakesTheScreenAndTheNextLegGivesTheHudBack) {
  StartRide();
  ASSERT_TRUE(Shown("HUD/Riding Canvas/Gauge"));
  Bus()->Trigger<Game::Signals::MissionCompletedSignal>();
  Frames(1);
  EXPECT_FALSE(Shown("HUD/Riding Canvas/Gauge")) << "the end panel takes over";
  Bus()->Trigger<Game::Signals::FreeRoamStartedSignal>();
  Frames(1);
  EXPECT_TRUE(Shown("HUD/Riding Canvas/Gauge"));
  Bus()->Trigger<Game::Signals::MissionCompletedSignal>();
  // No frame runs between completion and the new start, so the HUD must come back even when both
  // signals arrive within one frame.
  Bus()->Trigger<Game::Signals::MissionStartedSignal>();
  Frames(1);
  EXPECT_TRUE(Shown("HUD/Riding Canvas/Gauge"));
}

}  // namespace
