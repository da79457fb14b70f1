// The HUD's first/third-person switch. It finds the scene's CameraController when it
// first runs; Switch flips the view through the bike's two view events (the camera sets
// its field of view from them), SwitchToTpv always goes back to third person (a crash,
// a trick pose). Bound in the scene table as the bike camera changer.
#pragma once
#include "bike/seams/RideSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Entities {

class CameraController;

class BikeCameraChanger : public engine::Component, public Seams::IBikeCameraChanger {
 public:
  void Awake() override;
  void OnEnable() override;

  void Switch();
  void SwitchToTpv() override;

 private:
  engine::Ref<CameraController> _camera;
  bool _resolved = false;

  CameraController* Camera();
  void SetFirstPerson(bool firstPerson);
};

}  // namespace Game::Entities
