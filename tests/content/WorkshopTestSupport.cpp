/*
 * Drives the customization scene for tests: a run is opened, acted on by taps and touches, read
 * back and shut down. The fixture's Open starts the scene through StartGame, and the steps then
 * find their targets by path or by type at each call, so nothing found is kept between them. Input
 * steps run frames themselves, which lets the game react before the test reads a result. Bike and
 * Record read the save service's data and not the scene, so they show what has been stored. EndRun
 * must come before the base teardown.
 */
#include "tests/content/WorkshopTestSupport.h"

#include "content/CityLevel.h"
#include "content/Content.h"
#include "content/CustomizationScene.h"
#include "engine/app/Application.h"
#include "engine/core/Async.h"
#include "engine/core/SceneObject.h"
#include "engine/online/OnlineServices.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/GameInstaller.h"
#include "menus/stickers/UIStickerPicker.h"

namespace workshop_test {

void WorkshopTest::SetUp() {
  GameTest::SetUp();
  StartFrames = 3;
}

// Worker jobs are waited for first, while the application and the online services they may use
// still exist; only then are those two reset and cleared.
void WorkshopSteps::EndRun() {
  engine::WaitForWorkerIdle();
  engine::Application::Get().Reset();
  engine::online::OnlineServices::Clear();
}

void WorkshopSteps::Step(int frames) { engine::Application::Get().RunFrames(frames); }

void WorkshopTest::TearDown() {
  EndRun();
  GameTest::TearDown();
}

void WorkshopTest::InstallServices() {
  Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
  content::EnsureRunServices();
}

// An empty prepare is skipped, since calling an empty std::function throws. Saves() is asked for
// inside the callback, when StartGame runs it, and not when Open is called.
void WorkshopTest::Open(const std::function<void(Code::MainMenu::LocalData&)>& prepare) {
  StartGame(content::CustomizationScene::Name, [&] {
    if (prepare) prepare(Saves()->Data);
  });
}

Game::Services::CloudSavingService* WorkshopSteps::Saves() const { return Game::Services::SaveService(); }

// Needs OwnedBikes to hold a list and SelectedBike to be an index within it; neither is checked
// here. The result refers into that list, so don't keep it while bikes are added or removed.
Code::MainMenu::SavedBike& WorkshopSteps::Bike() const {
  return (*Data().OwnedBikes)[static_cast<size_t>(Data().SelectedBike)];
}

Code::Customization::CustomizationController* WorkshopSteps::Controller() const {
  return engine::FindObjectOfType<Code::Customization::CustomizationController>();
}
Code::Customization::CustomizationUIController* WorkshopSteps::Ui() const {
  return engine::FindObjectOfType<Code::Customization::CustomizationUIController>();
}
Code::Customization::CustomizableObject* WorkshopSteps::Model() const {
  return Controller() ? Controller()->Bike() : nullptr;
}

// Parses anew at each call and returns a copy: changing the result does not change the save. A
// bike with no stored data is parsed as empty text.
Code::Customization::SerializedBike WorkshopSteps::Record() const {
  return Code::Customization::ParseSerializedBike(Bike().SerializedData.value_or(""));
}

// The frame runs even when the press did not land.
bool WorkshopSteps::Tap(const std::string& path) {
  const bool landed = testing_support::Press(path);
  Step(1);
  return landed;
}

int WorkshopSteps::Children(const std::string& path) const {
  auto* o = testing_support::Find(path);
  return o ? o->GetTransform().ChildCount() : 0;
}

std::string WorkshopSteps::Child(const std::string& path, int n) const {
  auto* o = testing_support::Find(path);
  if (!o || n < 0 || n >= o->GetTransform().ChildCount()) return "";
  return path + "/" + o->GetTransform().GetChild(n).GetSceneObject().Name();
}

// Clicks the child's own rect instead of building a path from its name, so entries that share a
// name can still be told apart. A missing entry returns before any frame runs.
bool WorkshopSteps::TapEntry(const std::string& path, int n) {
  auto* o = testing_support::Find(path);
  if (!o || n < 0 || n >= o->GetTransform().ChildCount()) return false;
  auto* rect = o->GetTransform().GetChild(n).GetSceneObject().GetComponent<engine::RectTransform>();
  const bool landed = rect && engine::EventSystem::Current().Click(*rect);
  Step(1);
  return landed;
}

// The cell's position in the picker is used as the child index under Cells, so the two must be in
// the same order. With no picker the loop ends at once.
bool WorkshopSteps::TapSticker(int stickerId) {
  auto* picker = engine::FindObjectOfType<Code::Stickers::UIStickerPicker>(true);
  for (int p = 0; picker && p < picker->CellCount(); ++p)
    if (picker->Cell(p)->StickerIndex() == stickerId) return TapEntry("Workshop Canvas/Stickers/Cells", p);
  return false;
}

// The same touch id, 1, goes through down, moves and up, which makes it one gesture. Lifting is
// followed by two frames: a drag over two points takes 1 + 2 + 2 = 5 frames.
void WorkshopSteps::TouchScreen(engine::Vec2 at, const std::vector<engine::Vec2>& dragTo) {
  auto& in = engine::InputSystem::Virtual();
  in.AddTouchscreen();
  in.TouchDown(1, at);
  Step(1);
  for (auto p : dragTo) {
    in.TouchMove(1, p);
    Step(1);
  }
  in.TouchUp(1);
  Step(2);
}

// Drops the depth of the projected point. With no main camera the result is a default Vec2, so a
// caller that cares must check for the camera itself.
engine::Vec2 WorkshopSteps::ScreenOf(const engine::Vec3& world) const {
  auto* camera = engine::Camera::Main();
  if (!camera) return {};
  const engine::Vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace workshop_test
