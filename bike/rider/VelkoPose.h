// Trick poses: a VelkoPose data asset names a stunt posture of the rider. Its
// PoseConfig gives the rig's target positions (local to each target's parent), how long
// the move takes, how the body sits on the bike while posing, and the wheelie angle
// (on the bike's angle factor AF: 1 level, 0 on end) at which the pose may start and
// must end. Assets live under assets/ by their catalogue name ("Poses/No Hands").
// Vectors in JSON are [x, y, z]; the ease is its name ("InOutCirc").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace Game::Scriptables::Poses {

struct PoseConfig {
  float AngleRequired = 0;
  bool RequiresActivationAngle = false;
  float ActivationAngle = 0;
  bool AngleRequirementIsLimit = false;

  bool LeftHandActive = false, LeftHandFree = false, LeftHandGrounded = false, LeftHandBodied = false;
  engine::Vec3 LeftHandPos, LeftHandEuler, LeftHandPole;
  bool RightHandActive = false, RightHandFree = false, RightHandBodied = false;
  engine::Vec3 RightHandPos, RightHandEuler, RightHandPole;

  engine::Vec3 HipPos, HipEuler;
  float HipDuration = 0.5f;  // also the hold time of an intermediate pose
  engine::Ease HipEase = engine::Ease::InOutCirc;

  bool LeftLegActive = false;
  engine::Vec3 LeftLegPos, LeftLegEuler, LeftLegPole;
  float LeftLegDelay = 0, LeftLegDuration = 0.5f;
  bool RightLegActive = false;
  engine::Vec3 RightLegPos, RightLegEuler, RightLegPole;
  float RightLegDelay = 0, RightLegDuration = 0.5f;

  engine::Vec3 BodyEuler;   // rider rotation relative to the bike while posing
  engine::Vec3 BodyOffset;  // y along the bike's up, z along its forward

  bool TransitionFinished = false;  // the hip has arrived
};

struct VelkoPose {
  std::string Name;
  PoseConfig Pose;
  int UnlockLevel = 0;
  std::string PoseIcon;
  std::string StoreTemplate;
  bool HasIntermediatePoses = false;
  std::vector<PoseConfig> IntermediatePoses;
  bool HeadIk = false;

  // The pose asset at path (shared: a pose's TransitionFinished lives on it), or null (logged).
  static std::shared_ptr<VelkoPose> Load(const std::string& path);
};

void from_json(const nlohmann::json& j, PoseConfig& c);
void from_json(const nlohmann::json& j, VelkoPose& p);

}  // namespace Game::Scriptables::Poses
