// The walkable part of a house scene: colliders for the room, the walker (with its own
// view) that the house's free mode turns loose, the displayed bike as the object that
// starts a free ride, the garage counter on the top bar, and the house controller
// with its menu and free-play object lists. The main menu reaches the controller
// through its IHouseController seam.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "menus/menu/MenuSeams.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace content {

// The menu's seam to the house controller on the same object.
class HouseMenuLink : public engine::Component, public Game::Menus::IHouseController {
 public:
  void SwitchToFreeMode() override;
  void Awake() override;
};

struct WalkableHouse {
  static constexpr engine::Vec3 kWalkerStart{-1.5f, 0.02f, -2.5f};
  // root: the house; menuCamera and menuCanvas: the menu mode's objects; topBar: where
  // the garage counter goes; bike: the displayed bike.
  static void Build(engine::SceneObject& root, engine::SceneObject& menuCamera, engine::SceneObject& menuCanvas,
                    engine::RectTransform& topBar, engine::SceneObject& bike, engine::Vec3 roomSize);
};

}  // namespace content
