// One camera shot of a bike's presentation: the camera glides from StartPosition to
// EndPosition (world space) over Duration seconds, facing LookAt, and FX (if any)
// plays as the shot begins.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"

namespace Code::Dealership {

struct Shot {
  float Duration = 1;
  engine::Vec3 StartPosition;
  engine::Vec3 EndPosition;
  engine::Ref<engine::SceneObject> LookAt;
  std::shared_ptr<engine::AudioClip> FX;
};

}  // namespace Code::Dealership
