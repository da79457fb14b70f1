#include "tests/content/MissionTestSupport.h"

#include "bike/player/PlayerLevelSystem.h"
#include "content/ConsoleContent.h"
#include "content/FreeRide.h"
#include "content/MissionContent.h"
#include "bike/hud/GameUIController.h"
#include "bike/hud/UIToastsAndReticle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/signals/GameSignals.h"

namespace mission_test {

void MissionTest::StartStory(std::optional<int> storySet,
                             const std::function<void(Code::MainMenu::LocalData&)>& prepare) {
  _storySet = storySet;
  StartGame(prepare);
}

void MissionTest::InstallServices() {
  CityTest::InstallServices();
  // What the game's own start adds: the player level service and the console; then the
  // hub's choice of run.
  Game::Systems::PlayerLevelSystem::BindPermanent();
  content::BuildConsole();
  content::ChooseRun(_storySet);
}

void MissionTest::Started() {
  CityTest::Started();
  // The riding HUD, as the game's level start builds it: the missions' toasts show on it.
  if (!engine::FindObjectOfType<Game::Presenters::GameUIController>(true) && content::FreeRide::StartHud())
    Frames(1);  // its presenters start listening
  _toasts.clear();
  // The level's bus is new with each start.
  Bus()->Listen<Game::Signals::NotificationSignal>([this] {
    _toasts.push_back(Bus()->GetOrCreate<Game::Signals::NotificationSignal>().Text);
  });
}

Game::Presenters::MissionCanvas* MissionTest::Canvas() const {
  return engine::FindObjectOfType<Game::Presenters::MissionCanvas>(true);
}
Game::Entities::MissionControllerEntity* MissionTest::Host() const {
  return engine::FindObjectOfType<Game::Entities::MissionControllerEntity>(true);
}
Game::Systems::DeliveryMissionSystem* MissionTest::Story() const {
  Game::Systems::DeliveryMissionSystem* s = nullptr;
  Loop()->TryGetSystem(s);
  return s;
}

engine::SceneObject* MissionTest::Widget(const std::string& path) const {
  auto* canvas = Canvas();
  if (!canvas) return nullptr;
  auto* t = canvas->GetTransform().Find(path);
  return t ? &t->GetSceneObject() : nullptr;
}

bool MissionTest::Shown(const std::string& path) const { return testing_support::Shown("Mission Canvas/" + path); }

std::string MissionTest::TextAt(const std::string& path) const {
  return testing_support::ReadText("Mission Canvas/" + path);
}

bool MissionTest::Press(const std::string& path) {
  bool landed = testing_support::Press("Mission Canvas/" + path);
  Frames(1);
  return landed;
}

std::vector<std::string> MissionTest::Toasts() const {
  // The HUD's toast while it runs (one at a time: a new one cuts the last short).
  auto* toast = engine::FindObjectOfType<Game::Presenters::UIGenericNotificationPresenter>(true);
  engine::Text* text = toast ? toast->NotificationText.Get() : nullptr;
  if (!text || !toast->Showing()) return {};
  return {text->GetText()};
}

Game::Missions::MissionConfigObject* MissionTest::Leg(int index) const {
  auto* story = Story();
  if (!story || index < 0 || index >= static_cast<int>(story->LevelMissions().size())) return nullptr;
  return story->LevelMissions()[static_cast<size_t>(index)].Get();
}

void MissionTest::EnterVolume(Game::Missions::MissionVolume* volume) {
  ASSERT_NE(volume, nullptr);
  ASSERT_TRUE(volume->GetSceneObject().ActiveInHierarchy()) << "the volume is not shown";
  // Held at the spot (the point's street may still be streaming in), 1.2 m under the
  // volume's middle: 30 cm over its street.
  engine::Vec3 at = volume->GetTransform().Position();
  for (int i = 0; i < 30 && volume->Active(); ++i) {
    Place({at.x, at.y - 1.2f, at.z});
    Frames(1);
  }
  EXPECT_FALSE(volume->Active()) << "the volume did not react";
  Frames(1);
}

void MissionTest::EnterPickup(int leg) {
  auto* l = Leg(leg);
  ASSERT_NE(l, nullptr);
  EnterVolume(l->Pickup.Get());
}

void MissionTest::EnterDelivery(int leg) {
  auto* l = Leg(leg);
  ASSERT_NE(l, nullptr);
  EnterVolume(l->Delivery.Get());
}

int MissionTest::LastCompleted(const Code::MainMenu::LocalData& d) {
  if (!d.SavedMissions) return -1;
  for (const auto& m : *d.SavedMissions)
    if (m.Chapter && *m.Chapter == "Vida no Morro") return m.LastCompletedInChapter;
  return -1;
}

}  // namespace mission_test
