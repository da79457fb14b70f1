// Surface properties of a collider: friction and bounciness, and how two surfaces'
// values combine at a contact. Shared between colliders through a shared_ptr; a
// collider without one uses the defaults (friction 0.6, no bounce, averaged).
#pragma once
#include <memory>
#include <string>

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  std::string Name = "Default";
  float DynamicFriction = 0.6f;  // friction while sliding (also used at rest)
  float StaticFriction = 0.6f;   // kept for data; contacts use DynamicFriction
  float Bounciness = 0.f;        // 0 no bounce .. 1 fully elastic
  PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;

  // Combines two values by the rule of higher priority (Maximum > Multiply > Minimum > Average).
  static float Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb);
};

inline float PhysicMaterial::Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb) {
  PhysicMaterialCombine c = static_cast<int>(ca) > static_cast<int>(cb) ? ca : cb;
  switch (c) {
    case PhysicMaterialCombine::Minimum: return a < b ? a : b;
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return a > b ? a : b;
    case PhysicMaterialCombine::Average: break;
  }
  return 0.5f * (a + b);
}

}  // namespace engine
