// The rider mount on a bike: the rig's target points (hip, hands, feet, elbow and knee
// goals, all objects under the bike), the throttle-hand motion, the rider offsets and
// the equipped trick poses. Setup picks a rider from the rider catalogue, makes it from
// its template beside the bike and wires it with VelkoRagdoll::Setup.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bike/seams/RideSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace Plugins::VelkoBike::Riders {
struct RiderCatalogue;
}
namespace Game::Scriptables::Poses {
struct VelkoPose;
}

namespace engine {
class FullBodyBipedIK;
}

namespace VelkoBike {

class VelkoBike;
class VelkoRagdoll;

struct HandAnimationParams {
  float HandMovementRange = 0.06f;
  float HandRotationRange = -60;
  engine::Vec3 RotationAxis{0, 0, -1};
  engine::Vec3 MovementAxis{-0.5f, -1, -0.3f};
};

class BikeRiderSetup : public engine::Component, public Game::Seams::IRiderMount {
 public:
  engine::Ref<::VelkoBike::VelkoBike> Bike;
  std::shared_ptr<const Plugins::VelkoBike::Riders::RiderCatalogue> RiderCatalogue;  // null: the catalogue asset
  engine::Ref<engine::SceneObject> HipTransform, HeadTransform;
  engine::Ref<engine::SceneObject> RightLegPole, LeftLegPole, RightLegPos, LeftLegPos;
  engine::Ref<engine::SceneObject> RightArmPole, LeftArmPole, RightArmPos, LeftArmPos;
  ::VelkoBike::HandAnimationParams HandAnimationParams;
  bool UseCustomHipPositioning = false;
  engine::Vec3 CustomFirstPersonHipPosition;
  float CustomThirdPersonHipAngle = 0, CustomFirstPersonHipAngle = 0;
  int HipDirectionOffset = 1;
  engine::Vec3 PositionOffset;  // world axes
  engine::Vec3 RotationOffset;  // x and z are used
  std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>> Poses;

  // Creates the rider: the catalogue entry with that id (else the first, logged) made
  // beside the bike and wired to this mount. Given poses replace the configured ones.
  // Null (an error logged) when the catalogue is empty or the template is unknown.
  VelkoRagdoll* Setup(const std::string& riderId,
                      const std::optional<std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>>& poses);

  // The ride's seam: pose names are pose asset paths.
  ::VelkoBike::VelkoBike* MountBike() const override { return Bike.Get(); }
  Game::Seams::IRider* Setup(const std::string& riderId,
                             const std::optional<std::vector<std::string>>& poses) override;
};

// Points a rider's full-body IK at a mount: hips, hands and feet to its targets, the
// arms and legs bending toward its poles.
void AimIkAtMount(engine::FullBodyBipedIK& ik, const BikeRiderSetup& mount);

}  // namespace VelkoBike
