// The dealership's one camera. It remembers where it stood when created; the bike
// presentations move it along their shots and Reset puts it back.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Code::Dealership {

class DealershipCamera : public engine::Component {
 public:
  static DealershipCamera* Instance;  // null while no dealership camera exists

  void SetPosition(const engine::Vec3& position);  // world position
  engine::Vec3 Position() const;
  // Faces target with the world's up direction.
  void LookAt(const engine::SceneObject& target);
  void Reset();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Vec3 _initialPosition;
  engine::Vec3 _initialEuler;
};

}  // namespace Code::Dealership
