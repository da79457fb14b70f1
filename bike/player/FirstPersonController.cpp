/*
 * Runs an on-foot walker that looks for things to use. Each Update reads the input, takes the
 * walking step, handles a pending action and then casts the view ray, so an action works with the
 * aim found by the previous Update.
 */
#include "bike/player/FirstPersonController.h"

#include "bike/camera/CameraController.h"
#include "bike/input/InputActionReaders.h"
#include "bike/input/InputActions.h"
#include "bike/player/PlayerController.h"
#include "bike/seams/HudSeams.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/injection/Container.h"

namespace Game::Entities {

void FirstPersonController::Awake() {
  _input = std::make_unique<HumanoidInput>();
  _actions = std::make_shared<InputActions>();
  _actions->Enable();
  taJect::Container::Bind<HumanoidInput>().To(_input.get(), *this);
  taJect::Container::Bind<FirstPersonController>().To(this, *this);
  // Done after the bindings, so the walker and its input can be found in the container while the
  // object is inactive.
  GetSceneObject().SetActive(false);
}

void FirstPersonController::Update() {
  if (VelkoBike::Input::SystemsReadPlayerActions()) VelkoBike::Input::ReadWalkingActions(*_actions, *_input);
  Systems::WalkStep(Tuning, Body.Get(), Head.Get(), *_input, _walk, InputScale);

  if (_input->Action) {
    // Cleared before Use, so one press acts once.
    _input->Action = false;
    Use();
    // Use may have switched this object off to return to the bike; the aim is then left alone.
    if (!GetSceneObject().ActiveSelf()) return;
  }

  engine::SceneObject* head = Head.Get();
  if (!head) return;
  engine::RaycastHit hit;
  engine::Transform& view = head->GetTransform();
  // A collider without an Interactable counts as no hit, so looking at a plain wall closes the
  // reticule.
  bool hitSomething =
      engine::Physics::Raycast(view.Position(), view.Forward(), hit, kReach, InteractableLayer,
                               engine::QueryTriggerInteraction::Collide, &GetSceneObject()) &&
      hit.Collider && hit.Collider->GetSceneObject().GetComponent<Interactable>();
  _lastHit = hitSomething ? hit.Collider : nullptr;
  // Show and Hide are called on a change of aim, not every frame.
  if (hitSomething != _aiming) {
    _aiming = hitSomething;
    if (auto* reticule = dynamic_cast<Seams::IAimReticule*>(AimReticule.Get())) {
      if (_aiming)
        reticule->Show();
      else
        reticule->Hide();
    }
  }
}

// The aimed object comes first. With no aim, or when its collider or Interactable is gone, the
// action falls through to the bike, which is in reach at exactly 2 m as well.
void FirstPersonController::Use() {
  if (_aiming)
    if (engine::Collider* hit = _lastHit.Get())
      if (auto* interactable = hit->GetSceneObject().GetComponent<Interactable>()) {
        interactable->Interact();
        return;
      }
  auto* bike = Bike.Get();
  if (!bike) return;
  if (engine::Vec3::Distance(bike->GetTransform().Position(), GetTransform().Position()) > kReach) return;
  GetSceneObject().SetActive(false);
  if (auto* camera = taJect::Container::Find<CameraController>()) camera->Enable();
}

}  // namespace Game::Entities
