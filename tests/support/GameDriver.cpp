/*
 * Drives the whole game from a test: starts it on a scene, finds and presses widgets by path, and
 * rides the bike by writing to its input record frame by frame. StartGame rebuilds the global
 * state in a fixed order and must come before the other fixture calls, which look up the bike and
 * the input anew each time. The free functions take the bike or input as arguments, and the
 * fixture's methods of the same names fetch them first.
 */
#include "tests/support/GameDriver.h"

#include "bike/vehicle/VelkoBike.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"

namespace testing_support {

namespace {

// Depth-first search for an object named head from which the rest of the path resolves. For
// "Menu/Play", a "Menu" without "Play" does not end the search; its children and later siblings
// are still tried.
engine::SceneObject* FindBelow(engine::SceneObject& o, std::string_view head, std::string_view rest) {
  if (o.Name() == head) {
    if (rest.empty()) return &o;
    if (auto* t = o.GetTransform().Find(rest)) return &t->GetSceneObject();
  }
  for (auto& ch : o.Children())
    if (auto* f = FindBelow(*ch, head, rest)) return f;
  return nullptr;
}

engine::SceneObject* FindQuietly(std::string_view path) {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto& world = engine::World::Get();
  for (auto& s : world.LoadedScenes())
    for (auto& r : s->Roots())
      if (auto* f = FindBelow(*r, head, rest)) return f;
  // Persistent objects come last, so an object in a loaded scene wins over one with the same path
  // here.
  for (auto& r : world.PersistentScene().Roots())
    if (auto* f = FindBelow(*r, head, rest)) return f;
  return nullptr;
}

}  // namespace

engine::SceneObject* Find(std::string_view path) {
  auto* o = FindQuietly(path);
  // ADD_FAILURE marks the test failed but lets it run on, so callers still have to handle null.
  if (!o) ADD_FAILURE() << "nothing at " << path;
  return o;
}

// A missing object counts as not shown and is no failure, which lets tests assert absence.
bool Shown(std::string_view path) {
  auto* o = FindQuietly(path);
  return o && o->ActiveInHierarchy();
}

std::string ReadText(std::string_view path) {
  auto* o = Find(path);
  // A hidden object reads as empty without a failure; a missing one has already been reported by
  // Find.
  if (!o || !o->ActiveInHierarchy()) return "";
  // The object's own text wins; only without one are the texts below it joined, one per line.
  if (auto* t = o->GetComponent<engine::Text>()) return t->PlainText();
  std::string out;
  for (auto* t : o->GetComponentsInChildren<engine::Text>()) {
    if (!out.empty()) out += '\n';
    out += t->PlainText();
  }
  return out;
}

bool Press(std::string_view path) {
  auto* o = Find(path);
  auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (o && !rect) ADD_FAILURE() << "no widget to press at " << path;
  // False means there was no widget, or the event system's click returned false.
  return rect && engine::EventSystem::Current().Click(*rect);
}

namespace {

// Frames for seconds, the input record asked anew before each (a restart may rebind it).
void RideWith(const std::function<BikeInput*()>& input, float seconds, const std::function<void(BikeInput&)>& rider,
              const std::function<bool()>& stop) {
  auto& app = engine::Application::Get();
  // Adding 0.5 rounds to the nearest frame: half a second at 1/60 is 30 frames even if the
  // division lands just under 30.
  int frames = static_cast<int>(seconds / app.FrameTime() + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (rider) {
      BikeInput* in = input();
      if (!in) {
        ADD_FAILURE() << "no input record to ride with";
        return;
      }
      rider(*in);
    }
    // The rider has written its input by now, so this frame sees it; stop is asked after the frame
    // and can end the ride early.
    app.RunFrames(1);
    if (stop && stop()) return;
  }
}

}  // namespace

void Ride(BikeInput& input, float seconds, const std::function<void(BikeInput&)>& rider,
          const std::function<bool()>& stop) {
  RideWith([&input] { return &input; }, seconds, rider, stop);
}

void Place(VelkoBike::VelkoBike& bike, const engine::Vec3& position, float yaw) {
  auto& tr = bike.GetTransform();
  tr.SetPosition(position);
  tr.SetEulerAngles({0, yaw, 0});
  // Clearing both velocities keeps the bike from carrying its old motion on from the new place.
  if (auto* rb = bike.Body()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
}

void Hold(BikeInput& input, float throttle, float brake, float vertical, float horizontal, bool clutch) {
  input.Throttle = throttle;
  input.Brake = brake;
  input.Vertical = vertical;
  input.Horizontal = horizontal;
  input.Clutch = clutch;
}

void GameTest::SetUp() { EngineTest::SetUp(); }

void GameTest::TearDown() {
  EngineTest::TearDown();
  // Account state is reset separately, after the application has been torn down, so that it does
  // not reach the next test.
  Game::Services::GameServicesController::ResetAccountState();
}

void GameTest::StartGame(const std::string& scene, const std::function<void()>& prepare) {
  _scene = scene;
  auto& app = engine::Application::Get();
  // SetUp has done this reset already, but RestartFromSave comes through here mid-test with a game
  // still running.
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(1.f / 60.f);
  Game::Services::GameServicesController::ResetAccountState();
  // Rereads the settings from storage, so a restart sees what was saved rather than what was
  // merely set.
  engine::SettingsStore::Reload();
  taJect::Container::Initialize();
  content::RegisterAll();
  InstallServices();
  // Runs once services are installed and before the scene loads, so its changes are in place when
  // the scene's objects are created.
  if (prepare) prepare();
  engine::SceneManager::LoadScene(scene);
  Frames(StartFrames);
  Started();
}

void GameTest::RestartFromSave() {
  ASSERT_FALSE(_scene.empty()) << "RestartFromSave before StartGame";
  // Only the scene name was kept, so the callback given to the earlier StartGame is not repeated.
  StartGame(_scene);
}

VelkoBike::VelkoBike* GameTest::RiddenBike() const { return engine::FindObjectOfType<VelkoBike::VelkoBike>(); }
BikeInput* GameTest::RiddenInput() const { return taJect::Container::Resolve<BikeInput>(); }

void GameTest::Ride(float seconds, const std::function<void(BikeInput&)>& rider, const std::function<bool()>& stop) {
  // Passes a lookup rather than a pointer, because a restart during the ride may replace the input
  // record.
  RideWith([this] { return RiddenInput(); }, seconds, rider, stop);
}

void GameTest::Place(const engine::Vec3& position, float yaw) {
  auto* bike = RiddenBike();
  ASSERT_NE(bike, nullptr) << "no bike to place";
  testing_support::Place(*bike, position, yaw);
}

void GameTest::Hold(float throttle, float brake, float vertical, float horizontal, bool clutch) {
  auto* input = RiddenInput();
  ASSERT_NE(input, nullptr) << "no input record to hold";
  testing_support::Hold(*input, throttle, brake, vertical, horizontal, clutch);
}

}  // namespace testing_support
