/*
 * Keeps the camera's starting pose and a global pointer through which the presentations move it.
 */
#include "menus/dealership/DealershipCamera.h"

#include "engine/core/SceneObject.h"

namespace Code::Dealership {

DealershipCamera* DealershipCamera::Instance = nullptr;

void DealershipCamera::Awake() {
  Instance = this;
  // Position is kept in world space and rotation as local angles; Reset writes them back in the
  // same spaces.
  _initialPosition = GetTransform().Position();
  _initialEuler = GetTransform().LocalEulerAngles();
}

void DealershipCamera::OnDestroy() {
  // A newer camera may have taken the pointer, and must keep it.
  if (Instance == this) Instance = nullptr;
}

void DealershipCamera::SetPosition(const engine::Vec3& position) { GetTransform().SetPosition(position); }
engine::Vec3 DealershipCamera::Position() const { return GetTransform().Position(); }

void DealershipCamera::LookAt(const engine::SceneObject& target) {
  GetTransform().LookAt(target.GetTransform(), engine::Vec3::Up());
}

void DealershipCamera::Reset() {
  GetTransform().SetPosition(_initialPosition);
  GetTransform().SetLocalEulerAngles(_initialEuler);
}

}  // namespace Code::Dealership
