/*
 * Switches between the two riding views by telling the bike first, through its flag and events,
 * and then the camera controller. The controller is looked up on demand and kept.
 */
#include "bike/camera/BikeCameraChanger.h"

#include "bike/camera/CameraController.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace Game::Entities {

void BikeCameraChanger::Awake() {
  taJect::Container::Bind<Seams::IBikeCameraChanger>().To(static_cast<Seams::IBikeCameraChanger*>(this));
}

void BikeCameraChanger::OnEnable() {
  if (_resolved) return;
  _resolved = true;
  if (Camera()) taConsole::ConsoleLog::Log("[Bike Camera Changer] Initialized", taConsole::ConsoleLog::LogType::Normal);
}

// An empty result isn't final: each call searches again until a controller is found.
CameraController* BikeCameraChanger::Camera() {
  if (!_camera) _camera = taJect::Container::Find<CameraController>();
  return _camera.Get();
}

// Without a camera this asks for third person.
void BikeCameraChanger::Switch() {
  CameraController* camera = Camera();
  SetFirstPerson(camera && camera->IsThirdPerson());
}

void BikeCameraChanger::SwitchToTpv() { SetFirstPerson(false); }

void BikeCameraChanger::SetFirstPerson(bool firstPerson) {
  CameraController* camera = Camera();
  // Prefers the bike the camera was set up with; any bike in the scene serves otherwise.
  VelkoBike::VelkoBike* bike = camera && camera->Bike() ? camera->Bike() : engine::FindObjectOfType<VelkoBike::VelkoBike>();
  if (bike) {
    bike->IsFirstPerson = firstPerson;
    if (firstPerson)
      bike->ChangedToFirstPerson.Invoke();
    else
      bike->ChangedToThirdPerson.Invoke();
  }
  if (camera) camera->SetThirdPerson(!firstPerson);
}

}  // namespace Game::Entities
