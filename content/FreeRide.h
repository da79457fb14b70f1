// A free ride: whatever scene is loaded, a camera chases the ridden bike, a sun and
// a sky light it, and a text in the top-left corner shows the bike's riding figures
// (speed, gear, rpm) and its debug overlay, refreshed every frame. It stands in until
// the game's own HUD and bike cameras take over.
// In a level with the on-foot player (the city), the player gets off and on with the
// interact action; the camera chases whichever of bike and walker is active and is the
// only camera drawn. Until the crash panel exists, a crashed bike is put back by the
// level's restart once it has lain there for RestartAfterCrash seconds; after any
// restart the camera jumps behind the bike. The free ride writes the riding or walking input record from
// "PlayerActions" only while the level's own systems do not read it themselves (they
// do when a real gamepad is connected), so each record has exactly one writer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/ChaseCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
}
namespace VelkoBike {
class VelkoBike;
}
namespace Game::Entities {
class PlayerEntity;
class BikeEntity;
}  // namespace Game::Entities
class InputActions;

namespace content {

class FreeRide : public engine::Cloneable<FreeRide> {
 public:
  static constexpr engine::Color kSky{0.52f, 0.70f, 0.92f};

  // Sets up the ride around bike: the camera (the scene's main camera, made when
  // there is none), a sun when there is none, and the overlay. overlayText gives the
  // overlay's text; it is asked once per frame.
  static FreeRide& Start(engine::SceneObject& bike, std::function<std::string()> overlayText);
  // The free ride of the loaded scenes, or nullptr.
  static FreeRide* Current();
  // A free ride on the first bike of the loaded scenes (nullptr when there is none):
  // bare colliders and the bike get plain looks, the bike shows its debug overlay, and
  // with readPlayerActions the keyboard and game controllers ride it through
  // "PlayerActions" (off while a ride script plays instead).
  static FreeRide* StartOnBike(bool readPlayerActions);
  // The riding figures the overlay shows: speed, gear and rpm.
  static std::string RidingFigures(const VelkoBike::VelkoBike& bike);

  engine::Ref<engine::SceneObject> Bike;
  std::function<std::string()> OverlayText;

  // Turning on foot with the camera keys (left/right arrows, right stick), degrees a second.
  static constexpr float kWalkTurnSpeed = 120;
  // Seconds after a crash before the level restart puts the bike back.
  static constexpr float RestartAfterCrash = 2.5f;

  engine::Text* Overlay() const { return _overlay.Get(); }
  ChaseCamera* Chase() const { return _chase.Get(); }
  // The on-foot player of the level, or nullptr.
  Game::Entities::PlayerEntity* Walker() const { return _walker.Get(); }
  // The player is on foot (a walker exists and is not on the bike).
  bool OnFoot() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<InputActions> _actions;  // set when the player's controls ride the bike
  engine::Ref<engine::Text> _overlay;
  engine::Ref<ChaseCamera> _chase;
  engine::Ref<Game::Entities::PlayerEntity> _walker;
  engine::Ref<Game::Entities::BikeEntity> _entity;
  bool _chasingWalker = false;
  float _crashedFor = 0;

  void RestartCrashedBike();
  void FollowActive();
  void KeepOnlyChaseCamera();
};

}  // namespace content
