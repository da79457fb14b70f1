// Full-body biped IK: pulls a humanoid's hips, hands and feet toward target objects
// once a frame (LateUpdate), starting each time from the rest pose recorded by
// Initialize. What it solves, in order:
//   1. body effector: the pelvis moves toward its target by PositionWeight and turns
//      to the target's rotation by RotationWeight;
//   2. arms pull the chest, legs pull the pelvis: when a hand (foot) target lies beyond
//      its limb, the chest (pelvis) moves toward it by Reach x Pull x the overshoot,
//      averaged over the pulling chains; when it lies closer than 60 % of the limb,
//      the chest moves away by Push x the shortfall. The spine bends to carry the chest;
//      the head keeps its rest world rotation by HeadMapping.MaintainRotationWeight;
//   3. each limb is solved by the two-bone analytic solver (LimbSolver) toward its
//      effector target, bending in the plane of its bend goal by BendGoalWeight; a hand
//      effector's start point follows the chest by MaintainRelativePositionWeight;
//   4. the end bone takes its target's world rotation by RotationWeight.
// Not solved: bone stretching, twist distribution along the forearm, per-vertebra
// bending, body pulls limited to the horizontal, animation blending (the rest pose is
// the only animation). A disabled solver leaves the bones where they are (a ragdoll
// may move them).
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class SceneObject;
class Transform;

struct IKEffector {
  Ref<SceneObject> Target;
  float PositionWeight = 0;
  float RotationWeight = 0;
  float MaintainRelativePositionWeight = 0;
};

struct IKChain {
  float Pull = 1;
  float Reach = 0;
  float Push = 0;
  Ref<SceneObject> BendGoal;
  float BendGoalWeight = 0;
};

struct IKHeadMapping {
  float MaintainRotationWeight = 0;
};

// The skeleton: every bone a scene object under the root.
struct BipedReferences {
  Ref<SceneObject> Root, Pelvis, Spine, Chest, Neck, Head;
  Ref<SceneObject> LeftUpperArm, LeftForearm, LeftHand, RightUpperArm, RightForearm, RightHand;
  Ref<SceneObject> LeftThigh, LeftCalf, LeftFoot, RightThigh, RightCalf, RightFoot;
  bool Complete() const;
};

struct BipedSolver {
  float IKPositionWeight = 1;  // scales every effector's weights
  IKEffector BodyEffector, LeftHandEffector, RightHandEffector, LeftFootEffector, RightFootEffector;
  IKChain LeftArmChain, RightArmChain, LeftLegChain, RightLegChain;
  IKHeadMapping HeadMapping;
};

class FullBodyBipedIK : public Component {
 public:
  BipedReferences References;
  BipedSolver Solver;

  // Records the bones' local poses as the rest pose. False (logged) when a bone is missing.
  bool Initialize();
  bool Initialized() const { return _initialized; }
  // One solve from the rest pose (LateUpdate calls it while enabled).
  void Solve();
  // The bones back to the rest pose.
  void ResetToRest();
  // How far the last solve left each hand and foot from its target (m): left hand,
  // right hand, left foot, right foot.
  const std::array<float, 4>& Residuals() const { return _residuals; }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Rest {
    Transform* bone = nullptr;
    Vec3 position;
    Quat rotation;
  };
  std::array<Rest, 18> _rest{};
  int _restCount = 0;
  bool _initialized = false;
  std::array<float, 4> _residuals{};
};

}  // namespace engine
