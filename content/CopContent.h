// The cop chase in the city level: the run's host (with the mission leg template), the
// director with its police spawn points along every street and the police-bike
// template, the roadblocks (raised by the director), the random walls and the chase
// HUD. A police bike ("Cop Bike"): a rigid body on the "Cop" layer on two wheel
// colliders with the city bike's wheels, the bike's body in police livery with a light
// bar, and a police rider figure posed on it by IK.
#pragma once
#include "engine/core/Prefab.h"

namespace engine {
class SceneObject;
}

namespace content {

struct CopContent {
  static constexpr const char* kCopBike = "Cop Bike";
  static constexpr float kSpawnPointPitch = 35;  // police spawn points along each street

  // Everything above; the host gets legTemplate.
  static void Build(const engine::Prefab& legTemplate, engine::SceneObject& copHostObject);
  // Fills an empty object with a police bike.
  static void BuildCopBike(engine::SceneObject& root);
};

// The hub's choice of the cop chase.
void ChooseCopRun();

}  // namespace content
