// The city's doors: trigger volumes the player rides (or walks) into. The door of an
// owned house takes the player to that house's hub; an unowned house shows a purchase
// marker that opens the purchase prompt; the workshop and store doors load their scene
// and remember where to put the rider back; a teleport door loads the city again as
// another world; the start-mission marker opens the next story set's start panel.
// Doors other than the start marker hide while a mission runs and come back when it
// completes. A door reacts to the ridden bike and to the walker, nothing else.
#pragma once
#include <string>

#include "city/entities/Trigger.h"
#include "city/missions/MissionSeams.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace Game::Entities {

class UIHousePurchasePrompt;

// A door that hides during missions (shared by the house, shop and teleport doors).
// Only a door that was showing when the mission started comes back when it completes,
// so an owned house's purchase marker stays hidden.
class MissionHiddenDoor : public Trigger {
 public:
  void Start() override;

 protected:
  // The collider belongs to the ridden bike or to the walker.
  static bool IsPlayer(const engine::Collider& other);

 private:
  bool _hiddenByMission = false;
};

class HouseTrigger : public MissionHiddenDoor {
 public:
  int HouseIndex = 0;  // index into the house catalogue

 protected:
  void OnPlayerTrigger(engine::Collider& other) override;
};

class HousePurchaseTrigger : public MissionHiddenDoor {
 public:
  static constexpr float kRearmSeconds = 3;
  int HouseIndex = 0;
  engine::Ref<UIHousePurchasePrompt> _purchasePrompt;
  engine::Ref<HouseTrigger> _houseTrigger;  // the door of the same house

  bool CanTrigger() const { return _canTrigger; }
  // With the house owned: its door shows (under this marker's parent) and the marker hides.
  void Reload();

  void Start() override;
  void Update() override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnPlayerTrigger(engine::Collider& other) override;

 private:
  bool _canTrigger = true;
  bool _counting = false;
  float _canTriggerTime = 0;
};

// The workshop and store doors: the scene at Scene's path, the way back beside the door.
class ShopDoor : public MissionHiddenDoor {
 public:
  std::string Scene;                                // scene path
  engine::Vec3 ReturnPositionOffset{0, 0, -1};      // world offset of the way back
  engine::Vec3 ReturnPosition() const { return Position() + ReturnPositionOffset; }

 protected:
  void OnPlayerTrigger(engine::Collider& other) override;
};
class GarageTrigger : public ShopDoor {};
class StoreTrigger : public ShopDoor {};

class TeleportToOtherScene : public MissionHiddenDoor {
 public:
  int SceneId = 0;  // scene-set index of the target world
  // The same as riding in, without remembering the position (a UI button).
  void Teleport();

 protected:
  void OnPlayerTrigger(engine::Collider& other) override;
};

// The free-roam marker of the next story set, placed by the story system.
class StartMissionTrigger : public Trigger, public Seams::IStartMissionTrigger {
 public:
  static constexpr float kResetSeconds = 1;

  void UpdatePosition(const engine::Vec3& position) override;
  // The start panel of the running story system, the bike stopped; the marker hides.
  void StartMission();
  // Shows the marker again after kResetSeconds (cancelled with the marker).
  void ResetTrigger();
  bool PlayerLeft() const { return _playerLeft; }

  void Start() override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 protected:
  void OnPlayerTrigger(engine::Collider& other) override;

 private:
  bool _playerLeft = true;
  engine::Tween _reset;
};

}  // namespace Game::Entities
