// The mission HUD of the city level: the start panel (a story set, a generated
// mission, the cop run or plain free roam), the running-leg display (countdown, leg
// number, delivery counter), the pickup and delivery toasts (NotificationSignal, shown
// by the HUD's banner), the end panel with its reward tiles, and the cop run's caught
// panel. Its buttons start, cancel, continue or leave a mission through the mission
// signals. Bound in the container when created.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vec.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
namespace Game::Audio {
struct Track;
class UISfxTrigger;
}  // namespace Game::Audio
namespace Game::Presenters {
class UIPlayerXpPresenter;
class UILevelUpPresenter;
}  // namespace Game::Presenters
namespace Game::Missions {
class Mission;
struct MissionSet;
}  // namespace Game::Missions
namespace Game::Entities {
class MissionControllerEntity;
class RandomMissionControllerEntity;
}
namespace Game::Systems {
class GenericMissionSystem;
}

namespace Game::Presenters {

struct MissionCanvasPanel {
  engine::Ref<engine::SceneObject> Parent;
  engine::Ref<engine::Text> MissionNumber, MissionName, MissionDescription, MissionTime;
  engine::Ref<engine::Image> MissionIcon;
  engine::Ref<engine::SceneObject> RewardTileParent;
};

struct EndMissionCanvasPanel : MissionCanvasPanel {
  engine::Ref<engine::Text> WheelieTime, TotalTime, BonusCash;
  engine::Ref<engine::SceneObject> FreeModeButton;
  std::shared_ptr<const Audio::Track> Track;
  engine::Ref<UIPlayerXpPresenter> PlayerXpPresenter;
  engine::Ref<engine::SceneObject> LevelUpPresenter;  // the level-up banner
};

struct CopCaughtCanvasPanel {
  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::Text> RunTime, DeliveriesMade;
  std::vector<engine::Ref<engine::Image>> RunLevelStars;  // five
};

// The counters of a running mission.
class MissionInfoPresenter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Deliveries;
  engine::Ref<engine::Text> DeliveryCount;
  engine::Ref<engine::SceneObject> Time;
  engine::Ref<engine::Text> TimeCount;
  engine::Ref<engine::SceneObject> Cash;
  engine::Ref<engine::Text> CashCount;
  engine::Ref<engine::SceneObject> Multiplier;

  void StartAsDeliveries();
  void StartAsCops();
  void StartAsFreeRoam();
};

// One reward on a panel: icon and glow from the look of its type, and its value.
class RewardTile : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _glow;
  engine::Ref<engine::Text> _value;
  std::vector<Missions::RewardInfo> _rewards;  // the look of each reward type

  // A type with no look keeps the tile's icon and glow (logged).
  void Config(Missions::RewardType type, const std::string& text);
  Missions::RewardType Type() const { return _type; }
  std::string Value() const;

 private:
  Missions::RewardType _type = Missions::RewardType::SoftCurrency;
};

class MissionCanvas : public engine::Component {
 public:
  MissionCanvasPanel _startPanel;
  EndMissionCanvasPanel _endPanel;
  CopCaughtCanvasPanel _copCaughtPanel;
  engine::Ref<Presenters::MissionInfoPresenter> MissionInfoPresenter;
  engine::Ref<engine::SceneObject> _missionInfoPanel;
  engine::Ref<engine::Text> _missionTime;
  engine::Ref<engine::Text> _missionCount;
  engine::Ref<engine::SceneObject> _missionDuration;
  engine::Ref<engine::SceneObject> _deliveryCount;
  engine::Prefab _rewardTileTemplate;  // builds a RewardTile
  std::string _deliveryIcon;
  engine::Color _pickupColor{1, 0.8f, 0.2f};
  engine::Color _deliveryColor{0.3f, 0.9f, 0.4f};
  engine::Ref<Audio::UISfxTrigger> UiSfxTrigger;
  std::string CopCaughtSfx;

  // Called by the mission systems.
  void ShowStartPanel(const std::shared_ptr<Missions::Mission>& leg, const Missions::MissionSet& set);
  void ShowStartPanel(const std::shared_ptr<Missions::Mission>& leg, const Missions::RandomMissionData& data);
  void ShowFreeRoamPanel();
  void ShowCopCaughtPanel();
  void CopMissionCollectRewards();
  void ShowGetPanel(const std::shared_ptr<Missions::Mission>& leg, float delay = 0);
  void ShowContinuePanel(const std::shared_ptr<Missions::Mission>& leg);
  void ShowEndPanel(const Entities::MissionControllerEntity& host);
  void ShowEndPanel(const Entities::RandomMissionControllerEntity& host);
  // The cop run's end panel: its pot, no free-roam button and no level-up banner.
  void ShowCopEndPanel(float elapsed, int bonus, int xp, int soft, int hard);
  void HideGetPanel() {}

  // Buttons.
  void StartMission();
  void CancelMissionStart();
  void LoadFreeMode();
  void LoadAndTeleportToNextMission();
  void BackToMenu();

  void Enable();
  void Disable();
  void Clear() { Disable(); }
  void HideStartPanel();
  void HideEndPanel();
  // Switches off the canvas that holds the end panel (the level's own end screen).
  void ShowLevelEndPanel();
  void HideCopCaughtPanel();

  const std::vector<engine::Ref<RewardTile>>& StartTiles() const { return _startTiles; }
  const std::vector<engine::Ref<RewardTile>>& EndTiles() const { return _endTiles; }
  Missions::Mission* CurrentLeg() const { return _current.get(); }
  bool FreeRoam() const { return _freeRoam; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowDeliveryGotPanel();
  void ShowEndPot(float elapsed, int bonus, int xp, int soft, int hard);
  void Toast(const std::string& text, const engine::Color& color);
  void ShowStartTiles(const Missions::Mission& leg);
  RewardTile* AddTile(const MissionCanvasPanel& panel, std::vector<engine::Ref<RewardTile>>& tiles,
                      Missions::RewardType type, const std::string& text);
  static void DestroyTiles(std::vector<engine::Ref<RewardTile>>& tiles);

  std::vector<engine::Ref<RewardTile>> _startTiles;
  std::vector<engine::Ref<RewardTile>> _endTiles;
  bool _freeRoam = false;
  int _missionMaxCounter = 0;
  Systems::GenericMissionSystem* _currentMissionSystem = nullptr;
  std::shared_ptr<Missions::Mission> _current;
  std::shared_ptr<Missions::Mission> _previous;
};

}  // namespace Game::Presenters
