// Colliders give a scene object a shape for contacts, triggers and queries. A collider
// moves with the nearest enabled RigidBody on its object or above it (several colliders
// under one body make a compound shape); without one it is static. A trigger collider
// never pushes anything: it reports OnTriggerEnter/Stay/Exit instead (see PhysicsWorld.h).
//
// Shapes are in the collider object's local frame, offset by Center and scaled by the
// object's lossy scale. Changes to shape settings, the trigger flag, the layer or the
// exclude mask take effect before the next physics step or query.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderSlot;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o);  // copies the settings, never the registration
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vec3 Center() const { return _center; }
  void SetCenter(const Vec3& center);
  const std::shared_ptr<PhysicMaterial>& Material() const { return _material; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material);
  // Layers this collider never touches, on top of the layer collision matrix.
  LayerMask ExcludeLayers() const { return _excludeLayers; }
  void SetExcludeLayers(LayerMask layers);
  // The body this collider moves with, or nullptr for a static collider.
  RigidBody* AttachedRigidbody() const;

  virtual ColliderShape Shape() const = 0;
  // Volume of the shape at a given scale (m³); a body shares its mass by volume.
  virtual float Volume(const Vec3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping.
  physics_detail::ColliderSlot* Slot() const { return _slot; }
  void SetSlot(physics_detail::ColliderSlot* slot) { _slot = slot; }

 protected:
  // Shape settings changed: the world rebuilds the shape before the next step or query.
  void ShapeChanged();

 private:
  bool _isTrigger = false;
  Vec3 _center{};
  std::shared_ptr<PhysicMaterial> _material;
  LayerMask _excludeLayers{0};
  physics_detail::ColliderSlot* _slot = nullptr;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  Vec3 Size() const { return _size; }  // full edge lengths, local units
  void SetSize(const Vec3& size);
  ColliderShape Shape() const override { return ColliderShape::Box; }
  float Volume(const Vec3& scale) const override;

 private:
  Vec3 _size{1, 1, 1};
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  float Volume(const Vec3& scale) const override;
  // Radius after the largest absolute scale component.
  float ScaledRadius(const Vec3& scale) const;

 private:
  float _radius = 0.5f;
};

// A capsule along one local axis (Direction 0 = x, 1 = y, 2 = z); Height is the whole
// length including both caps and is never shorter than the diameter.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int axis);
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  float Volume(const Vec3& scale) const override;
  // Radius and total height after scaling.
  void Scaled(const Vec3& scale, float& radius, float& height) const;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
  int _direction = 1;
};

}  // namespace engine
