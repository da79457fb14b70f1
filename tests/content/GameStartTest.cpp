// The game start as the later parts meet it: each part of the ride is found through its
// seam, a headless start of the city (nobody at the controls) restarts from the crash
// panel once it shows (without the window's camera and controls), and a start that cannot happen
// says why before anything loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bike/seams/DebugKeys.h"
#include "bike/seams/HudSeams.h"
#include "bike/seams/RideSeams.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/CityLevel.h"
#include "content/FreeRide.h"
#include "bike/camera/CameraController.h"
#include "bike/hud/GameUIController.h"
#include "bike/player/UIInputControllers.h"
#include "content/GameStart.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleSettings.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelSeams.h"
#include "tests/support/GameDriver.h"

namespace {

using content::CityLevel;
using taJect::Container;

class GameStartTest : public testing_support::GameTest {
 protected:
  // What main does, up to the end of the first frame (between Start and the first frame,
  // before runs there).
  static std::string Start(content::GameStart& start, const std::function<void()>& before = {}) {
    Game::Services::GameServicesController::ResetAccountState();
    engine::SettingsStore::Reload();
    std::string failed = start.Start();
    if (!failed.empty()) return failed;
    if (before) before();
    engine::Application::Get().RunFrames(1);
    start.FirstFrameDone();
    return failed;
  }
  static VelkoBike::VelkoBike* Bike() { return engine::FindObjectOfType<VelkoBike::VelkoBike>(); }
};

TEST_F(GameStartTest, AWindowedCityStartFindsEachPartThroughItsSeam) {
  content::GameStart start({CityLevel::Name, "", {}, true});
  ASSERT_EQ(Start(start, [] { engine::SettingsStore::SetInt(taConsole::kShowDebugConsoleKey, 1); }), "");
  auto* ride = engine::FindObjectOfType<content::FreeRide>();
  ASSERT_NE(ride, nullptr) << "the player rides";
  EXPECT_EQ(Container::Find<Game::Seams::IRideControls>(), ride->Controls());
  EXPECT_NE(ride->Controls(), nullptr);
  auto* panel = dynamic_cast<Game::Presenters::CrashedPanel*>(Container::Find<Game::Seams::ICrashPanel>());
  ASSERT_NE(panel, nullptr);
  auto* camera = dynamic_cast<Game::Entities::CameraController*>(
      Container::Find<Game::Systems::Level::IBikeResetReceiver>());
  ASSERT_NE(camera, nullptr) << "the bike camera is told of a reset";
  EXPECT_EQ(camera, ride->Camera());
  EXPECT_NE(Container::Find<Game::Seams::IDebugKeys>(), nullptr);
  EXPECT_TRUE(Bike()->IsDebug());

  // The crash panel's restart, pressed by hand: the crashed bike is put back at once.
  Bike()->Crash(true, false);
  ASSERT_TRUE(Bike()->Crashed);
  panel->Restart();
  EXPECT_FALSE(Bike()->Crashed);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(GameStartTest, AHeadlessCityStartRestartsFromTheCrashPanelOnceItShows) {
  content::GameStart start({CityLevel::Name, "", {}, false});
  ASSERT_EQ(Start(start), "");
  ASSERT_NE(Bike(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<content::FreeRide>(), nullptr) << "no window: no camera, controls or overlay";
  EXPECT_EQ(Container::Find<Game::Seams::IRideControls>(), nullptr);
  ASSERT_NE(Container::Find<Game::Seams::ICrashPanel>(), nullptr);
  EXPECT_FALSE(LogContains("[Bike Minimap System] No minimap: the bike has no marker")) << "the city has a minimap";

  Place({CityLevel::AvenueX, 0, CityLevel::StartZ + CityLevel::BlockPitch * 2 + 30});
  Bike()->Crash(true, false);
  auto* panel = Container::Find<Game::Seams::ICrashPanel>();
  Ride(Game::Presenters::GameUIController::kCrashPanelDelay - 0.5f);
  EXPECT_TRUE(Bike()->Crashed);
  EXPECT_FALSE(panel->IsShown()) << "a short pause first";
  Ride(1.0f);
  EXPECT_TRUE(LogContains("restarting from the crash panel")) << "nobody plays: the panel is tapped";
  ASSERT_FALSE(Bike()->Crashed);
  EXPECT_FALSE(panel->IsShown());
  engine::Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, CityLevel::AvenueX, 0.5f);
  EXPECT_NEAR(at.z, CityLevel::StartZ + CityLevel::BlockPitch * 2, 1.f) << "the nearest anchor";
}

// The minimap is found when the bike starts: bound, it marks the bike (missing, the ride
// says it does without: see the headless start above).
TEST_F(GameStartTest, TheBikeGetsItsMinimapMarkerThroughTheSeam) {
  struct Minimap : Game::Seams::IMinimapPlayerFactory {
    engine::SceneObject* marked = nullptr;
    void AddPlayerMarker(engine::SceneObject& bikeObject, VelkoBike::VelkoBike&) override { marked = &bikeObject; }
  };
  auto minimap = std::make_shared<Minimap>();
  content::GameStart start({CityLevel::Name, "", {}, false});
  ASSERT_EQ(Start(start, [&] { Container::Bind<Game::Seams::IMinimapPlayerFactory>().To(minimap); }), "");
  Frames(1);
  ASSERT_NE(Bike(), nullptr);
  EXPECT_EQ(minimap->marked, &Bike()->GetSceneObject());
  EXPECT_FALSE(LogContains("[Bike Minimap System] No minimap"));
}

TEST_F(GameStartTest, AStartThatCannotHappenSaysWhyBeforeAnythingLoads) {
  struct Case {
    content::GameStartOptions options;
    std::string why;
  };
  const std::string missing = Data.File("no-such-ride.txt");
  for (const Case& c : {Case{{"nowhere", "", {}, false}, "no scene named 'nowhere'"},
                        Case{{"city", missing, {}, false}, "cannot read input file '" + missing + "'"},
                        Case{{"", "", {}, false, std::nullopt, "Nada"},
                             "no cargo category named 'Nada' (Aleatorio, Lanche, Acai, Agua, Gas, Criminal)"}}) {
    content::GameStart start(c.options);
    EXPECT_EQ(Start(start), c.why);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(CityLevel::Name), nullptr) << c.why;
  }
  content::GameStart loose({"Test-Track", "", {}, false});
  EXPECT_EQ(Start(loose), "");
  EXPECT_EQ(loose.Scene(), "Test Track") << "case, spaces and dashes do not count";
}

}  // namespace
