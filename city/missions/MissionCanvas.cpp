/*
 * Drives the mission HUD: start, cop-caught and end panels, toasts and the running countdown. A
 * Show call fills a panel, and the button methods then hide it and put signals on the scene bus,
 * or call the cop run directly. Two members carry state between calls: _freeRoam, set by whichever
 * start panel was shown last, decides what StartMission launches, and _current, set by
 * ShowGetPanel, is the leg that Update and the toasts read. Scene references may be null, in which
 * case that element is skipped.
 */
#include "city/missions/MissionCanvas.h"

#include <cmath>

#include "bike/hud/UIPlayerXpPresenter.h"
#include "bike/player/BikeEntity.h"
#include "bike/seams/MissionBikeSeams.h"
#include "framework/signals/SceneBus.h"
#include "city/missions/DeliveryMissionSystem.h"
#include "city/missions/RandomMissionHost.h"
#include "city/missions/RandomMissionSystem.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionHosts.h"
#include "city/missions/MissionSeams.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/audio/TrackSignals.h"
#include "framework/state/GameData.h"

namespace Game::Presenters {

using Missions::RewardType;
using taConsole::ConsoleLog;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  // Text is written only when it differs, which matters because Update passes through here every
  // frame.
  if (auto* t = text.Get(); t && t->GetText() != value) t->SetText(value);
}
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (auto* object = o.Get()) object->SetActive(shown);
}
void ShowText(const engine::Ref<engine::Text>& t, bool shown) {
  if (auto* text = t.Get()) text->GetSceneObject().SetActive(shown);
}
// Null when the run state is not bound; StartMission then plays as a story mission.
Code::GlobalControllers::GameData* RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (!taJect::Container::TryResolvePermanent(data)) return nullptr;
  return data;
}

}  // namespace

// ---- MissionInfoPresenter ----

void MissionInfoPresenter::StartAsDeliveries() {
  Show(Cash, false);
  Show(Multiplier, false);
  Show(Time, true);
  Show(Deliveries, true);
}

void MissionInfoPresenter::StartAsCops() {
  Show(Time, false);
  Show(Deliveries, true);
  Show(Cash, true);
  Show(Multiplier, true);
}

void MissionInfoPresenter::StartAsFreeRoam() {
  Show(Deliveries, false);
  Show(Time, false);
  Show(Cash, false);
}

// ---- RewardTile ----

void RewardTile::Config(RewardType type, const std::string& text) {
  _type = type;
  const Missions::RewardInfo* look = nullptr;
  // The first entry of the matching type wins, so a later duplicate has no effect.
  for (const auto& r : _rewards)
    if (r.Type == type) {
      look = &r;
      break;
    }
  if (look) {
    if (auto* icon = _icon.Get()) icon->SetSprite(look->Icon);
    if (auto* glow = _glow.Get()) glow->SetColor(look->Color);
  } else {
    ConsoleLog::Log("[Reward Tile] No look for reward type " + std::to_string(static_cast<int>(type)),
                    ConsoleLog::LogType::Warning);
  }
  // The amount is set even when no look was found, so the tile still tells the player what was
  // earned.
  SetText(_value, text);
}

std::string RewardTile::Value() const {
  auto* v = _value.Get();
  return v ? v->GetText() : "";
}

// ---- MissionCanvas ----

void MissionCanvas::Awake() { taJect::Container::Bind<MissionCanvas>().To(this); }

void MissionCanvas::Start() {
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [this] { Enable(); });
  Signals::ListenWhile<Signals::PackageCollectedSignal>(*this, [this] { ShowDeliveryGotPanel(); });
  // The HUD starts hidden and appears with the first MissionStartedSignal.
  Disable();
}

void MissionCanvas::Enable() {
  ShowText(_missionTime, true);
  Show(_missionInfoPanel, true);
}

void MissionCanvas::Disable() {
  ShowText(_missionTime, false);
  Show(_missionInfoPanel, false);
}

void MissionCanvas::HideStartPanel() { Show(_startPanel.Parent, false); }
void MissionCanvas::HideEndPanel() { Show(_endPanel.Parent, false); }

// Switches off the Canvas component found from the end panel upwards, so everything drawn by that
// canvas disappears, not just the panel.
void MissionCanvas::ShowLevelEndPanel() {
  auto* panel = _endPanel.Parent.Get();
  if (auto* canvas = panel ? panel->GetComponentInParent<engine::Canvas>(true) : nullptr) canvas->SetEnabled(false);
}

void MissionCanvas::DestroyTiles(std::vector<engine::Ref<RewardTile>>& tiles) {
  for (auto& t : tiles)
    if (auto* tile = t.Get()) engine::Destroy(tile->GetSceneObject());
  // The list is emptied with the objects, so the next fill starts without references to destroyed
  // tiles.
  tiles.clear();
}

RewardTile* MissionCanvas::AddTile(const MissionCanvasPanel& panel, std::vector<engine::Ref<RewardTile>>& tiles,
                                   RewardType type, const std::string& text) {
  if (!_rewardTileTemplate) return nullptr;
  auto* parent = panel.RewardTileParent.Get();
  // Without a tile parent in the panel, the new tile hangs under this canvas's own transform.
  auto& object = engine::Instantiate(_rewardTileTemplate, parent ? &parent->GetTransform() : &GetTransform());
  auto* tile = object.GetComponent<RewardTile>();
  if (!tile) return nullptr;
  tile->Config(type, text);
  tiles.emplace_back(tile);
  return tile;
}

void MissionCanvas::ShowStartPanel(const std::shared_ptr<Missions::Mission>& leg, const Missions::MissionSet& set) {
  _freeRoam = false;
  Show(_startPanel.Parent, true);
  SetText(_startPanel.MissionName, set.MissionName);
  SetText(_startPanel.MissionDescription, set.MissionDescription);
  if (auto* icon = _startPanel.MissionIcon.Get()) icon->SetSprite(set.MissionIcon);
  SetText(_startPanel.MissionNumber, engine::Format("{0} entregas", static_cast<int>(set.Missions.size())));
  // Without a leg the name, description and count are already set, but the time and reward tiles
  // keep what they showed before.
  if (!leg) return;
  ShowStartTiles(*leg);
}

void MissionCanvas::ShowStartPanel(const std::shared_ptr<Missions::Mission>& leg,
                                   const Missions::RandomMissionData& data) {
  _freeRoam = false;
  Show(_startPanel.Parent, true);
  SetText(_startPanel.MissionName, data.MissionName);
  SetText(_startPanel.MissionDescription, data.MissionDescription);
  // A count of -1 stands for a run without a fixed number of deliveries and gets its own text; 5
  // reads "5 entregas".
  SetText(_startPanel.MissionNumber, data.MissionCount == -1 ? std::string("Entregue Até ser Pego!")
                                                             : engine::Format("{0} entregas", data.MissionCount));
  if (!leg) return;
  ShowStartTiles(*leg);
}

void MissionCanvas::ShowStartTiles(const Missions::Mission& leg) {
  // Padded to three digits: a limit of 90 shows as "090s".
  SetText(_startPanel.MissionTime, engine::Format("{0:000}", leg.Info.MissionTimeLimitInSeconds) + "s");
  // Old tiles go first, otherwise reopening the panel would add a second row. A reward of 0 gets
  // no tile.
  DestroyTiles(_startTiles);
  if (leg.Reward && leg.Reward->SoftCurrencyReward > 0)
    AddTile(_startPanel, _startTiles, RewardType::SoftCurrency, std::to_string(leg.Reward->SoftCurrencyReward));
  if (leg.Reward && leg.Reward->HardCurrencyReward > 0)
    AddTile(_startPanel, _startTiles, RewardType::HardCurrency, std::to_string(leg.Reward->HardCurrencyReward));
}

void MissionCanvas::HideCopCaughtPanel() { Show(_copCaughtPanel.Panel, false); }

namespace {
// Finds the cop system through its interface, so the canvas does not depend on the concrete class.
// Null without a level loop or when no system in it implements ICopRun.
Seams::ICopRun* CopRun() {
  auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>();
  return loop ? loop->FindSystem<Seams::ICopRun>() : nullptr;
}
}  // namespace

void MissionCanvas::ShowCopCaughtPanel() {
  if (auto* sfx = UiSfxTrigger.Get(); sfx && !CopCaughtSfx.empty()) {
    // The trigger is shared for UI sounds, so its clip has to be set just before it fires.
    sfx->_sfxDir = CopCaughtSfx;
    sfx->TriggerUISfx();
  }
  if (auto* run = CopRun()) {
    SetText(_copCaughtPanel.DeliveriesMade, engine::Format("{0:00}", run->RunDeliveryCount()));
    SetText(_copCaughtPanel.RunTime, run->RunTimeText());
    int stars = run->RunStars();
    // Every star is set on or off, which also clears those of an earlier run: with 2 stars,
    // entries 0 and 1 light up and the rest go dark.
    for (size_t i = 0; i < _copCaughtPanel.RunLevelStars.size(); ++i)
      if (auto* star = _copCaughtPanel.RunLevelStars[i].Get()) star->GetSceneObject().SetActive(static_cast<int>(i) < stars);
  }
  Show(_copCaughtPanel.Panel, true);
}

void MissionCanvas::CopMissionCollectRewards() {
  HideCopCaughtPanel();
  // Ending the run is left to the cop system; this method only closes the panel and passes the
  // click on.
  if (auto* run = CopRun()) run->FinishMission();
}

void MissionCanvas::ShowFreeRoamPanel() {
  // Makes the next StartMission take the free roam branch, until a mission start panel clears the
  // flag.
  _freeRoam = true;
  Show(_startPanel.Parent, true);
  SetText(_startPanel.MissionName, "Free Roam");
  ShowText(_startPanel.MissionNumber, false);
  ShowText(_startPanel.MissionDescription, false);
  ShowText(_startPanel.MissionTime, false);
  Show(_missionDuration, false);
  Show(_deliveryCount, false);
}

// Launches what the start panel offered. The HUD layout and _currentMissionSystem are settled
// before the start signal goes out, so listeners find them ready, and the bike is switched on last
// in both branches.
void MissionCanvas::StartMission() {
  Signals::TriggerOnBus<Signals::Tracks::StopTrackSignal>();
  HideStartPanel();
  if (_freeRoam) {
    if (auto* info = MissionInfoPresenter.Get()) info->StartAsFreeRoam();
    Signals::TriggerOnBus<Signals::FreeRoamStartedSignal>();
  } else {
    auto* data = RunState();
    auto type = data ? data->MissionType : Missions::MissionType::Story;
    auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>();
    // Cleared first, so a system that is not found leaves null and Update skips the delivery count
    // instead of reading the previous run's system.
    _currentMissionSystem = nullptr;
    if (type == Missions::MissionType::Story) {
      Systems::DeliveryMissionSystem* story = nullptr;
      if (loop && loop->TryGetSystem(story)) _currentMissionSystem = story;
      if (auto* info = MissionInfoPresenter.Get()) info->StartAsDeliveries();
    } else if (type == Missions::MissionType::Random) {
      Systems::RandomMissionSystem* random = nullptr;
      if (loop && loop->TryGetSystem(random)) _currentMissionSystem = random;
      if (auto* info = MissionInfoPresenter.Get()) info->StartAsDeliveries();
    } else if (type == Missions::MissionType::Cop) {
      // ICopRun is not derived from GenericMissionSystem, so a cross-cast through the object's
      // real type is needed; it gives null if there is no run.
      _currentMissionSystem = dynamic_cast<Systems::GenericMissionSystem*>(CopRun());
      if (auto* info = MissionInfoPresenter.Get()) info->StartAsCops();
    }
    Signals::TriggerOnBus<Signals::StartNextMissionSignal>();
  }
  if (auto* bike = taJect::Container::Find<Seams::IMissionBikeController>()) bike->TurnOnBike();
}

// The bike is switched on here as well, so refusing a mission leaves the player able to ride; no
// start signal is sent.
void MissionCanvas::CancelMissionStart() {
  HideStartPanel();
  if (auto* bike = taJect::Container::Find<Seams::IMissionBikeController>()) bike->TurnOnBike();
  Signals::TriggerOnBus<Signals::StartMissionCanceledSignal>();
}

void MissionCanvas::Toast(const std::string& text, const engine::Color& color) {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  // The bus keeps one signal object and reuses it, so colour, text and icon are all overwritten
  // before the trigger, or a field from the last toast would show again.
  auto& toast = bus->GetOrCreate<Signals::NotificationSignal>();
  toast.Color = color;
  toast.Text = text;
  toast.Icon = _deliveryIcon;
  bus->Trigger<Signals::NotificationSignal>();
}

void MissionCanvas::ShowGetPanel(const std::shared_ptr<Missions::Mission>& leg, float) {
  // Stored before the skip test, so a leg without a toast still drives the countdown. A null leg
  // stops Update from refreshing the HUD.
  _current = leg;
  if (!leg || leg->Info.SkipShowGet) return;
  const auto& info = leg->Info;
  // For the item "pizza", an empty checkpoint text gives "Pegue pizza", and the text "Retire"
  // gives "Retire pizza".
  Toast(info.CheckpointText.empty() ? "Pegue " + info.PickupItemName : info.CheckpointText + " " + info.PickupItemName,
        _pickupColor);
}

// The collected signal brings no leg here, so the item name comes from _current; ShowGetPanel must
// have run for this leg.
void MissionCanvas::ShowDeliveryGotPanel() {
  if (!_current || _current->Info.SkipShowCollected) return;
  Toast("pegou " + _current->Info.PickupItemName, _pickupColor);
}

void MissionCanvas::ShowContinuePanel(const std::shared_ptr<Missions::Mission>& leg) {
  // The finished leg has to be kept before ShowGetPanel replaces _current, because the last toast
  // names the item just delivered, not the next one.
  if (_current) _previous = _current;
  ShowGetPanel(leg);
  Signals::TriggerOnBus<Signals::StartNextMissionSignal>();
  if (_previous && !_previous->Info.SkipShowDelivered) Toast("Entregou " + _previous->Info.PickupItemName, _deliveryColor);
}

void MissionCanvas::ShowEndPanel(const Entities::MissionControllerEntity& host) {
  ShowEndPot(host.ElapsedTime, host.BonusCash, host.ExperienceReward, host.SoftCurrencyReward, host.HardCurrencyReward);
}

void MissionCanvas::ShowEndPanel(const Entities::RandomMissionControllerEntity& host) {
  ShowEndPot(host.ElapsedTime, host.BonusCash, host.ExperienceReward, host.SoftCurrencyReward, host.HardCurrencyReward);
}

void MissionCanvas::ShowCopEndPanel(float elapsed, int bonus, int xp, int soft, int hard) {
  ShowEndPot(elapsed, bonus, xp, soft, hard);
  // Hidden after the shared fill, so a cop run ends without the free mode button and the level-up
  // display.
  Show(_endPanel.FreeModeButton, false);
  Show(_endPanel.LevelUpPresenter, false);
}

void MissionCanvas::ShowEndPot(float elapsed, int bonus, int xp, int soft, int hard) {
  Show(_endPanel.Parent, true);
  float wheelie = 0;
  // Read live from the bike. PayPot zeroes this counter, so a pot paid before this call makes the
  // panel show "00s".
  if (auto* bike = taJect::Container::Find<Entities::BikeEntity>()) wheelie = bike->WheelieTime;
  SetText(_endPanel.WheelieTime, engine::Format("{0:00}", wheelie) + "s");
  SetText(_endPanel.TotalTime, engine::Format("{0:00}", elapsed) + "s");
  SetText(_endPanel.BonusCash, engine::Format("{0:00}", bonus));
  if (auto* xpPresenter = _endPanel.PlayerXpPresenter.Get()) xpPresenter->Refresh();
  if (auto* bus = Signals::SceneBus()) {
    // The track is put on the signal before it fires, as listeners read it from there.
    bus->GetOrCreate<Signals::Tracks::PlayTrackSignal>().Track = _endPanel.Track;
    bus->Trigger<Signals::Tracks::PlayTrackSignal>();
  }
  DestroyTiles(_endTiles);
  if (xp > 0) AddTile(_endPanel, _endTiles, RewardType::Experience, engine::Format("{0:000}", xp));
  if (soft > 0) AddTile(_endPanel, _endTiles, RewardType::SoftCurrency, std::to_string(soft));
  if (hard > 0) AddTile(_endPanel, _endTiles, RewardType::HardCurrency, std::to_string(hard));
}

void MissionCanvas::LoadFreeMode() {
  HideEndPanel();
  // The signal goes out only while a level loop exists; closing the panel happens either way.
  if (taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    Signals::TriggerOnBus<Signals::MissionToFreeRoamSignal>();
}

void MissionCanvas::LoadAndTeleportToNextMission() {
  HideEndPanel();
  if (taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) Signals::TriggerOnBus<Signals::MissionLoadNextSignal>();
}

void MissionCanvas::BackToMenu() {
  if (auto* panel = _endPanel.Parent.Get()) {
    auto& t = panel->GetTransform();
    // Starts at 1, so the panel's first child stays visible while the level is being left.
    for (int i = 1; i < t.ChildCount(); ++i) t.GetChild(i).GetSceneObject().SetActive(false);
  }
  // Reset before the quit signal, so its listeners already see that no mission type is selected.
  if (auto* data = RunState()) data->MissionType = Missions::MissionType::None;
  if (taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    Signals::TriggerOnBus<Signals::MissionQuitToMenuSignal>();
}

void MissionCanvas::Update() {
  if (!_current) return;
  const auto& leg = *_current;
  // Once the leg is late the text stays "Falhou", because FailedTime is not cleared; the number
  // below goes on counting.
  SetText(_missionTime, leg.FailedTime ? std::string("Falhou") : engine::Format("{0:000}", leg.Time));
  // MissionNumber counts from 0, so leg 0 is shown as 1.
  SetText(_missionCount, std::to_string(leg.Info.MissionNumber + 1));
  if (auto* info = MissionInfoPresenter.Get()) {
    if (_currentMissionSystem) SetText(info->DeliveryCount, std::to_string(_currentMissionSystem->DeliveryCount()));
    // In the default rounding mode halves go to the even number: 12.5 shows 12 and 13.5 shows 14.
    // A leg 3.2 seconds late shows -3.
    float t = std::nearbyint(leg.Time);
    // NaN and infinity are shown as 0, since casting them to an integer is undefined.
    SetText(info->TimeCount, std::to_string(static_cast<long long>(std::isfinite(t) ? t : 0)));
  }
}

}  // namespace Game::Presenters
