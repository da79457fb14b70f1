// The game driver for tests: drive the game as a player would and read what the player
// sees, instead of poking private state.
//
//   GameTest          fixture: a fresh engine and a private data folder per test
//                     (TempDataDir), StartGame(scene) and RestartFromSave().
//   Ride/Place/Hold   on the ridden bike: frames with a rider function writing the
//                     input before each frame, the bike put still at a spot, sticks held.
//   Find/Widget/Shown a scene object or one of its components by path, "Canvas/Panel/OK":
//                     the first segment names an object anywhere in the loaded scenes
//                     (then the persistent scene), the rest its children, inactive ones
//                     included. A path that matches nothing fails the test and gives
//                     null (Shown only answers false).
//   ReadText/Press    the text a player reads at a path (markup stripped, empty while
//                     hidden); a tap at the centre of a widget, blocked by whatever
//                     covers it as a finger would be. Press does not run a frame.
//
//   class MyTest : public testing_support::GameTest {};
//   TEST_F(MyTest, ...) {
//     StartGame("Test Track");
//     Ride(2.f, [](BikeInput& in) { in.Throttle = 1; });
//     EXPECT_EQ(ReadText("HUD/Gear"), "2");
//     RestartFromSave();
//   }
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "bike/input/BikeInput.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace VelkoBike {
class VelkoBike;
}

namespace testing_support {

// ---- the scene by path (usable from any engine test)
engine::SceneObject* Find(std::string_view path);
template <class T>
T* Widget(std::string_view path) {
  auto* o = Find(path);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (o && !c) ADD_FAILURE() << "no such component at " << path;
  return c;
}
// The object at path exists and is active in the hierarchy (no failure when it is absent).
bool Shown(std::string_view path);
// The plain text of the Text at path, or of the visible Texts under it one per line;
// empty while the object is hidden.
std::string ReadText(std::string_view path);
// Taps the widget at path; true when the tap landed on it (see EventSystem::Click).
bool Press(std::string_view path);

// ---- riding
// Runs frames for seconds; rider (if any) writes the input before each frame; stop (if
// any) ends the ride early when it returns true after a frame.
void Ride(BikeInput& input, float seconds, const std::function<void(BikeInput&)>& rider = {},
          const std::function<bool()>& stop = {});
// The bike at a world position and yaw (degrees), level, with no velocity.
void Place(VelkoBike::VelkoBike& bike, const engine::Vec3& position, float yaw = 0);
// Sets the input's throttle, brake, sticks and clutch (the bike reads them next step).
void Hold(BikeInput& input, float throttle, float brake = 0, float vertical = 0, float horizontal = 0,
          bool clutch = false);

class GameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A start of the game on scene: engine, container and content anew, the settings
  // store read from the data folder, InstallServices(), prepare (if any) just before the
  // scene loads, then StartFrames frames and Started().
  void StartGame(const std::string& scene, const std::function<void()>& prepare = {});
  // Quits and starts the game again on the last scene from what the data folder holds:
  // what the game saved comes back, values it never saved are gone (as when the
  // process ends). Objects of the old run are gone too.
  void RestartFromSave();
  // The services a start installs before its scene loads (none by default).
  virtual void InstallServices() {}
  // Called at the end of every start: a fixture finds its scene's objects anew here.
  virtual void Started() {}
  int StartFrames = 1;

  // The bike and input record the ride helpers drive: by default the first bike in the
  // scene and the input record bound in the container.
  virtual VelkoBike::VelkoBike* RiddenBike() const;
  virtual BikeInput* RiddenInput() const;

  void Ride(float seconds, const std::function<void(BikeInput&)>& rider = {},
            const std::function<bool()>& stop = {});
  void Place(const engine::Vec3& position, float yaw = 0);
  void Hold(float throttle, float brake = 0, float vertical = 0, float horizontal = 0, bool clutch = false);

  TempDataDir Data{"game"};     // the device's data folder for this test
  std::string DataDir = Data.String();

 private:
  std::string _scene;
};

}  // namespace testing_support
