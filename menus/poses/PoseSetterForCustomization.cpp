/*
 * Sets up a pose's display model once at start; the rider is configured before DoPose, and missing
 * references skip their step.
 */
#include "menus/poses/PoseSetterForCustomization.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Code::Poses {

void PoseSetterForCustomization::Start() {
  if (Ragdoll && Setup) {
    Ragdoll->ConfigureRider(*Setup);
    if (Pose) Ragdoll->DoPose(Pose);
  }
  if (Bike) engine::Tweens::LocalRotate(Bike->GetTransform(), {PoseAngle, 0, 0}, 0.5f);
}

}  // namespace Code::Poses
