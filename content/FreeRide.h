// A free ride: a ride on the first bike of the loaded scenes. The camera is the level's
// bike camera (a track without one gets its own rig); the riding HUD with its controls,
// pause and crash panels is the game's own (GameHud). The bike's debug overlay shows
// behind the developer switch ("showDebugConsole" = 1).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "content/RidePlayer.h"

namespace VelkoBike {
class VelkoBike;
}
namespace Game::Presenters {
class GameUIController;
class UIBikeInputController;
}
namespace Game::Entities {
class CameraController;
class PlayerEntity;
}

namespace content {


class FreeRide : public engine::Component {
 public:
  // A free ride on the first bike of the loaded scenes (nullptr when there is none): bare
  // colliders and the bike get plain looks, the bike reads the debug keys (and shows its
  // debug overlay behind the developer switch), the bike camera follows it, a crashed bike is put back, and with
  // readPlayerActions the keyboard and game controllers ride it through "PlayerActions"
  // (off while a ride script plays instead).
  static FreeRide* StartOnBike(bool readPlayerActions);
  // Only the riding HUD for the first bike (a run without the window); nullptr when
  // there is no bike.
  static Game::Presenters::GameUIController* StartHud();
  Game::Entities::CameraController* Camera() const { return _camera.Get(); }
  Game::Presenters::UIBikeInputController* Controls() const { return _controls.Get(); }
  Game::Presenters::GameUIController* Hud() const { return _hud.Get(); }
  // The on-foot player of the level, or nullptr.
  Game::Entities::PlayerEntity* Walker() const;
  // The player is on foot (a walker exists and is not on the bike).
  bool OnFoot() const;

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
  engine::Ref<Game::Entities::CameraController> _camera;
  RidePlayer _player;
  engine::Ref<Game::Presenters::UIBikeInputController> _controls;
  engine::Ref<Game::Presenters::GameUIController> _hud;
};

}  // namespace content
