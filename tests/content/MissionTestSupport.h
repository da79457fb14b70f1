// Story missions in the city as a player plays them: a game started the way the hub
// starts a story set, the mission HUD's widgets read and pressed by their paths under
// "Mission Canvas" (through the game driver), the bike ridden or put into the pickup
// and delivery volumes, the toast banner's lines, a restart from the save.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "city/missions/DeliveryMissionSystem.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionCanvas.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionHosts.h"
#include "tests/content/CityTestSupport.h"

namespace mission_test {

class MissionTest : public city_test::CityTest {
 protected:
  // A start of the game with story set storySet chosen (free ride with none).
  void StartStory(std::optional<int> storySet,
                  const std::function<void(Code::MainMenu::LocalData&)>& prepare = {});

  void InstallServices() override;
  void Started() override;

  Game::Presenters::MissionCanvas* Canvas() const;
  Game::Entities::MissionControllerEntity* Host() const;
  Game::Systems::DeliveryMissionSystem* Story() const;
  // A widget under the mission canvas by path ("Start Panel/Start Button").
  engine::SceneObject* Widget(const std::string& path) const;
  bool Shown(const std::string& path) const;
  // The text a player reads at path ("" while it is hidden).
  std::string TextAt(const std::string& path) const;
  // Taps the button at path, then runs a frame; false when the tap missed it.
  bool Press(const std::string& path);
  // The toast banner's lines, oldest first.
  std::vector<std::string> Toasts() const;
  // Every toast raised since the start of the game, in order.
  const std::vector<std::string>& ToastLog() const { return _toasts; }

  // The running leg's config object.
  Game::Missions::MissionConfigObject* Leg(int index) const;
  // Puts the bike into the running leg's pickup (or delivery) volume and runs frames
  // until it reacts.
  void EnterPickup(int leg);
  void EnterDelivery(int leg);
  // Puts the bike into a shown volume (held there while its street streams in) and runs
  // frames until it reacts.
  void EnterVolume(Game::Missions::MissionVolume* volume);
  // The saved LastCompletedInChapter of "Vida no Morro", -1 without an entry.
  static int LastCompleted(const Code::MainMenu::LocalData& d);

 private:
  std::vector<std::string> _toasts;
  std::optional<int> _storySet;
};

}  // namespace mission_test
