/*
 * Builds a humanoid rider in code and lays out the points on a bike that its limbs are aimed at.
 * BuildRider does the main work in a fixed order: bones, meshes on the bones, helmet mount,
 * optional ragdoll, then the IK components that refer to those bones. The catalogue riders reach
 * it through prefab callbacks, the police rider through a direct call without a ragdoll. The bike
 * side is separate: AddRiderMount finds the wheel centres and AddRiderMountAt turns them into hip,
 * head, hand, foot and pole targets.
 */
#include "content/RiderTemplates.h"

#include <string>

#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/Helmets.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/RideLooks.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/Animator.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Build scales the shoulder spacing, the belly and chest boxes and the torso capsule; hips, legs
// and limb lengths are the same for every rider. The fields are filled by position, so their order
// matters to the tables below.
struct RiderLook {
  engine::Color Jacket, Trousers, Skin, Hair, Shoes;
  float Build = 1;      // shoulder and chest width
  bool LongHair = false;
};

// Creates an empty object under its parent. The layer is copied once, at creation, so a parent
// must have its final layer before its children are made.
SceneObject& Bone(const char* name, SceneObject& parent, const Vec3& at) {
  auto& o = SceneObject::Create(name, &parent.GetTransform());
  o.SetLayer(parent.Layer());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

void Box(SceneObject& bone, const char* name, const Vec3& size, const Vec3& at,
         const std::shared_ptr<engine::Material>& m) {
  RideLooks::AddPart(bone, name, RideLooks::BoxMesh(size), m, at);
}

// A ragdoll body for a bone: a capsule along the bone's y axis from its origin down
// (or up) by length, starting where the bone sits at rest in the rider's frame.
engine::RigidBody& Body(SceneObject& ragdoll, SceneObject& bone, const Vec3& restPosition, float length,
                        float radius, float mass, float direction = -1) {
  auto& o = SceneObject::Create(std::string(bone.Name()) + " Body", &ragdoll.GetTransform());
  o.SetLayer(ragdoll.Layer());
  // The ragdoll object sits at the rider's origin, so a position in the rider's frame can be used
  // directly as a local one.
  o.GetTransform().SetLocalPosition(restPosition);
  auto& rb = o.AddComponent<engine::RigidBody>();
  rb.SetMass(mass);
  auto& capsule = o.AddComponent<engine::CapsuleCollider>();
  capsule.SetDirection(1);
  capsule.SetRadius(radius);
  // A capsule can't be shorter than its two round ends, so short bodies are stretched. The pelvis
  // asks for 0.16 with radius 0.13 and gets 0.27, while its centre stays at half the requested
  // length, 0.08 below the hips.
  capsule.SetHeight(std::max(length, 2 * radius + 0.01f));
  capsule.SetCenter({0, direction * length * 0.5f, 0});
  // Never against itself, the bike or the game's trigger volumes.
  capsule.SetExcludeLayers(engine::LayerMask(engine::LayerMask::GetMask({"Rider", "Bike", "Trigger", "Interactable"})));
  // Bodies hang under the ragdoll object, not under the bones, so this link is what ties a body to
  // the bone it stands for.
  o.AddComponent<VelkoBike::RagdollPart>().Bone = &bone;
  return rb;
}

// The joint sits on the child and names the parent, so the calls in BuildRider form a tree with
// the pelvis as its root.
void Join(engine::RigidBody& child, engine::RigidBody& parent) {
  auto& joint = child.GetSceneObject().AddComponent<engine::CharacterJoint>();
  joint.ConnectedBody = &parent;
}

void BuildRider(SceneObject& root, const std::string& id, const RiderLook& look, bool withRagdoll = true) {
  root.SetName("Rider " + id);
  // Has to come before the first Bone call, since bones and ragdoll bodies take their layer from
  // here down.
  root.SetLayer(engine::LayerMask::NameToLayer("Rider"));
  auto jacket = engine::Material::Create("Jacket " + id, look.Jacket);
  auto trousers = engine::Material::Create("Trousers " + id, look.Trousers);
  auto skin = engine::Material::Create("Skin " + id, look.Skin);
  auto hairColour = engine::Material::Create("Hair " + id, look.Hair);
  auto shoes = engine::Material::Create("Shoes " + id, look.Shoes);
  const float b = look.Build;

  // Skeleton: every bone's rest rotation is the rider's own; limbs hang along -y.
  auto& hips = Bone("Hips", root, {0, 1.0f, -0.3f});
  auto& spine = Bone("Spine", hips, {0, 0.12f, 0.05f});
  auto& chest = Bone("Chest", spine, {0, 0.17f, 0.08f});
  auto& neck = Bone("Neck", chest, {0, 0.22f, 0.0f});
  auto& head = Bone("Head", neck, {0, 0.08f, 0.02f});
  SceneObject* arm[2][3];
  SceneObject* leg[2][3];
  const char* sides[2] = {"Left", "Right"};
  for (int s = 0; s < 2; ++s) {
    // Left is negative x and index 0; the IK references below rely on that order. With Build 1.12
    // the shoulders sit 0.224 to each side instead of 0.2.
    float x = s == 0 ? -1.f : 1.f;
    std::string n = sides[s];
    arm[s][0] = &Bone((n + " Upper Arm").c_str(), chest, {x * 0.2f * b, 0.17f, 0});
    arm[s][1] = &Bone((n + " Forearm").c_str(), *arm[s][0], {0, -0.28f, 0});
    arm[s][2] = &Bone((n + " Hand").c_str(), *arm[s][1], {0, -0.26f, 0});
    leg[s][0] = &Bone((n + " Thigh").c_str(), hips, {x * 0.1f, -0.05f, 0});
    leg[s][1] = &Bone((n + " Calf").c_str(), *leg[s][0], {0, -0.43f, 0});
    leg[s][2] = &Bone((n + " Foot").c_str(), *leg[s][1], {0, -0.42f, 0});
  }

  // Body: boxes and a round head that follow the bones.
  Box(hips, "Pelvis Look", {0.32f, 0.16f, 0.22f}, {0, 0, 0}, trousers);
  Box(spine, "Belly Look", {0.30f * b, 0.20f, 0.20f}, {0, 0.09f, 0}, jacket);
  Box(chest, "Chest Look", {0.40f * b, 0.26f, 0.24f}, {0, 0.10f, 0}, jacket);
  Box(neck, "Neck Look", {0.09f, 0.10f, 0.09f}, {0, 0.03f, 0}, skin);
  // Kept in a variable because the ragdoll component lists this mesh among its hidables at the
  // end.
  auto& headLook = RideLooks::AddPart(head, "Head Look", engine::Mesh::Sphere(0.12f, 14, 10), skin, {0, 0.1f, 0.01f});
  Box(head, "Nose Look", {0.03f, 0.04f, 0.04f}, {0, 0.09f, 0.12f}, skin);
  for (int s = 0; s < 2; ++s) {
    Box(*arm[s][0], "Upper Arm Look", {0.10f, 0.30f, 0.10f}, {0, -0.14f, 0}, jacket);
    Box(*arm[s][1], "Forearm Look", {0.085f, 0.27f, 0.085f}, {0, -0.13f, 0}, jacket);
    Box(*arm[s][2], "Hand Look", {0.07f, 0.09f, 0.09f}, {0, -0.02f, 0.02f}, skin);
    Box(*leg[s][0], "Thigh Look", {0.15f, 0.45f, 0.15f}, {0, -0.21f, 0}, trousers);
    Box(*leg[s][1], "Calf Look", {0.12f, 0.44f, 0.12f}, {0, -0.21f, 0}, trousers);
    Box(*leg[s][2], "Foot Look", {0.10f, 0.08f, 0.25f}, {0, -0.03f, 0.06f}, shoes);
  }

  // Helmet mount; the hair hides under a helmet.
  auto& pivot = Bone("Helmet Pivot", head, {0, 0.1f, 0.01f});
  auto& helmetPivot = pivot.AddComponent<Game::Entities::HelmetPivot>();
  auto& hair = Bone("Hair", head, {0, 0.16f, -0.02f});
  Box(hair, "Hair Look", {0.25f, 0.08f, 0.25f}, {0, 0, 0}, hairColour);
  if (look.LongHair) Box(hair, "Long Hair Look", {0.22f, 0.28f, 0.08f}, {0, -0.16f, -0.10f}, hairColour);
  // Tied to this rider's own pivot, so each figure's hair answers to its own helmet mount.
  hair.AddComponent<Game::Entities::HideWhenUsingHelmets>()._pivot = &helmetPivot;

  // Ragdoll: one body per bone that carries weight, jointed where the bones meet.
  // Bodies start at the bones' rest places and are snapped to the posed bones at a crash.
  // A figure without one (the police riders) never leaves its bike.
  if (withRagdoll) {
    auto& ragdoll = Bone("Ragdoll", root, {});
    // Adding local positions gives places in the rider's frame only because no bone is rotated at
    // rest. Giving a bone a rest rotation would put the bodies below it in the wrong place.
    Vec3 hipsAt = hips.GetTransform().LocalPosition();
    Vec3 spineAt = hipsAt + spine.GetTransform().LocalPosition();
    Vec3 neckAt = spineAt + chest.GetTransform().LocalPosition() + neck.GetTransform().LocalPosition();
    auto& pelvisBody = Body(ragdoll, hips, hipsAt, 0.16f, 0.13f, 10, -1);
    // The torso capsule starts at the spine, 1.12 up, and runs 0.40 upwards to 1.52, just past the
    // neck bone at 1.51 where the head's body begins. One body therefore covers spine and chest.
    auto& torsoBody = Body(ragdoll, spine, spineAt, 0.40f, 0.15f * b, 16, 1);
    auto& headBody = Body(ragdoll, neck, neckAt, 0.24f, 0.12f, 5, 1);
    Join(torsoBody, pelvisBody);
    Join(headBody, torsoBody);
    for (int s = 0; s < 2; ++s) {
      Vec3 shoulder = spineAt + chest.GetTransform().LocalPosition() + arm[s][0]->GetTransform().LocalPosition();
      Vec3 elbow = shoulder + arm[s][1]->GetTransform().LocalPosition();
      Vec3 hip = hipsAt + leg[s][0]->GetTransform().LocalPosition();
      Vec3 knee = hip + leg[s][1]->GetTransform().LocalPosition();
      auto& upper = Body(ragdoll, *arm[s][0], shoulder, 0.28f, 0.05f, 2.5f);
      // Hands and feet have no body of their own. The forearm capsule is 0.34 long for a 0.26 bone
      // and the calf 0.48 for 0.42, so they reach past wrist and ankle instead.
      auto& lower = Body(ragdoll, *arm[s][1], elbow, 0.34f, 0.045f, 2);
      auto& thigh = Body(ragdoll, *leg[s][0], hip, 0.43f, 0.075f, 8);
      auto& calf = Body(ragdoll, *leg[s][1], knee, 0.48f, 0.06f, 5);
      Join(upper, torsoBody);
      Join(lower, upper);
      Join(thigh, pelvisBody);
      Join(calf, thigh);
    }
  }

  root.AddComponent<engine::Animator>().SetBool("Idle", true);  // standing until it rides
  auto& ik = root.AddComponent<engine::FullBodyBipedIK>();
  auto& r = ik.References;
  // The solver gets its skeleton from these references, not from bone names, so a renamed bone
  // still works but a new or replaced one must be entered here.
  r.Root = &root;
  r.Pelvis = &hips, r.Spine = &spine, r.Chest = &chest, r.Neck = &neck, r.Head = &head;
  r.LeftUpperArm = arm[0][0], r.LeftForearm = arm[0][1], r.LeftHand = arm[0][2];
  r.RightUpperArm = arm[1][0], r.RightForearm = arm[1][1], r.RightHand = arm[1][2];
  r.LeftThigh = leg[0][0], r.LeftCalf = leg[0][1], r.LeftFoot = leg[0][2];
  r.RightThigh = leg[1][0], r.RightCalf = leg[1][1], r.RightFoot = leg[1][2];
  // The rig every rider carries.
  auto& s = ik.Solver;
  // Only the position of the body is weighted here, while hands and feet below get rotation weight
  // as well.
  s.BodyEffector.PositionWeight = 1;
  for (engine::IKEffector* hand : {&s.LeftHandEffector, &s.RightHandEffector}) {
    hand->PositionWeight = 1;
    hand->RotationWeight = 1;
    hand->MaintainRelativePositionWeight = 1;
  }
  for (engine::IKChain* a : {&s.LeftArmChain, &s.RightArmChain}) {
    a->Pull = 1, a->Reach = 0.2f, a->Push = 0.5f, a->BendGoalWeight = 1;
  }
  for (engine::IKEffector* foot : {&s.LeftFootEffector, &s.RightFootEffector}) {
    foot->PositionWeight = 1;
    foot->RotationWeight = 1;
  }
  // Legs differ from arms in having no push and half the reach, 0.1 against 0.2.
  for (engine::IKChain* l : {&s.LeftLegChain, &s.RightLegChain}) {
    l->Pull = 1, l->Push = 0, l->Reach = 0.1f, l->BendGoalWeight = 1;
  }
  // Called once the references and weights are complete; further rig setup belongs above this
  // line.
  ik.Initialize();
  auto& lookAt = root.AddComponent<engine::LookAtIK>();
  lookAt.Head = &head;
  // The look-at's spine slot is given the neck, so the spine and chest bones are not handed to it.
  lookAt.Spine = &neck;

  // The second test of the flag: without bodies there is nothing for the ragdoll component to
  // drive, so the figure ends with its IK.
  if (!withRagdoll) return;
  auto& rider = root.AddComponent<VelkoBike::VelkoRagdoll>();
  rider._ik = &ik;
  // Finds the Animator added above, so that one must already be on the root.
  rider._animator = root.GetComponent<engine::Animator>();
  rider._headTransform = &head;
  // Listing the Hair bone covers the long hair too, as both boxes are attached to it.
  rider._hidables = {&headLook.GetSceneObject(), &hair};
}

// Like Bone, but with an optional rotation. The mount targets below leave it at the default, so
// they start aligned with the mount.
SceneObject& Target(SceneObject& mount, const char* name, const Vec3& at, const Vec3& euler = {}) {
  auto& o = SceneObject::Create(name, &mount.GetTransform());
  o.SetLayer(mount.Layer());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEulerAngles(euler);
  return o;
}

}  // namespace

void RegisterRiderTemplates() {
  struct Entry {
    const char* id;
    RiderLook look;
  };
  const Entry riders[] = {
      {"ch00", {{0.16f, 0.30f, 0.62f}, {0.12f, 0.12f, 0.16f}, {0.85f, 0.66f, 0.52f}, {0.20f, 0.13f, 0.08f},
                {0.9f, 0.9f, 0.9f}, 1.0f, false}},
      {"ch02m", {{0.70f, 0.14f, 0.12f}, {0.18f, 0.20f, 0.28f}, {0.55f, 0.38f, 0.27f}, {0.05f, 0.05f, 0.05f},
                 {0.1f, 0.1f, 0.1f}, 1.12f, false}},
      {"ch01f", {{0.48f, 0.22f, 0.62f}, {0.10f, 0.10f, 0.12f}, {0.92f, 0.74f, 0.62f}, {0.55f, 0.30f, 0.12f},
                 {0.85f, 0.20f, 0.35f}, 0.9f, true}},
      {"ch03f", {{0.12f, 0.55f, 0.35f}, {0.25f, 0.22f, 0.2f}, {0.45f, 0.30f, 0.22f}, {0.08f, 0.06f, 0.05f},
                 {0.95f, 0.95f, 0.95f}, 0.95f, true}},
      {"ch04m", {{0.92f, 0.78f, 0.15f}, {0.1f, 0.12f, 0.3f}, {0.78f, 0.58f, 0.45f}, {0.6f, 0.6f, 0.6f},
                 {0.5f, 0.3f, 0.15f}, 1.05f, false}},
  };
  for (const auto& r : riders) {
    std::string id = r.id;
    RiderLook look = r.look;
    // The callback owns copies of the id and the look. The riders array is local and gone once
    // this function returns, so capturing by reference would leave the callback with dangling
    // data.
    engine::Prefabs::Register("Riders/" + id, [id, look](SceneObject& root) { BuildRider(root, id, look); });
  }
}

// Dresses a root the caller supplies; no prefab is registered for it.
void BuildPoliceRider(SceneObject& root) {
  // Navy uniform, dark trousers, black boots.
  BuildRider(root, "cop", {{0.10f, 0.16f, 0.36f}, {0.08f, 0.09f, 0.14f}, {0.78f, 0.58f, 0.44f}, {0.1f, 0.07f, 0.05f},
                           {0.05f, 0.05f, 0.05f}, 1.05f, false},
             false);
}

void AddRiderMount(SceneObject& bikeRoot, VelkoBike::VelkoBike& bike) {
  // Laid out from the wheels, as the bike's body is (RideLooks::DressBike).
  Vec3 rear{0, 0.4f, -0.68f}, front{0, 0.4f, 0.68f};
  for (auto* w : bikeRoot.GetComponentsInChildren<engine::WheelCollider>(true)) {
    Vec3 p = w->GetTransform().LocalPosition();
    (p.z < 0 ? rear : front) = p;
  }
  AddRiderMountAt(bikeRoot, rear, front).Bike = &bike;
}

// Expects the front centre at a greater z than the rear; otherwise len turns negative and the
// offsets scaled by it swap direction. The returned setup lets the caller fill in Bike.
VelkoBike::BikeRiderSetup& AddRiderMountAt(SceneObject& bikeRoot, const Vec3& rear, const Vec3& front) {
  auto& mount = SceneObject::Create("Rider Mount", &bikeRoot.GetTransform());
  mount.SetLayer(bikeRoot.Layer());
  float axle = (rear.y + front.y) * 0.5f, mid = (rear.z + front.z) * 0.5f, len = front.z - rear.z;
  auto& setup = mount.AddComponent<VelkoBike::BikeRiderSetup>();
  // With wheels at height 0.4 and z -0.68 and 0.68, axle is 0.4, mid 0 and len 1.36, so the hips
  // go to height 1.04 and z about -0.23.
  setup.HipTransform = &Target(mount, "HipPos", {0, axle + 0.64f, mid - len * 0.17f});
  setup.HeadTransform = &Target(mount, "Head Anchor", {0, axle + 1.15f, mid});
  // Hands are measured from the front wheel rather than the middle, so they follow it on a longer
  // bike: with the same wheels, height 1.16 and z 0.32.
  setup.LeftArmPos = &Target(mount, "Left Hand Pos", {-0.30f, front.y + 0.76f, front.z - 0.36f});
  setup.RightArmPos = &Target(mount, "Right Hand Pos", {0.30f, front.y + 0.76f, front.z - 0.36f});
  // The poles give elbows and knees a side to bend towards: arm poles lie far out at 0.7 to each
  // side, leg poles ahead at the front wheel's z.
  setup.LeftArmPole = &Target(mount, "Left Arm Pole", {-0.7f, axle + 0.8f, mid - len * 0.1f});
  setup.RightArmPole = &Target(mount, "Right Arm Pole", {0.7f, axle + 0.8f, mid - len * 0.1f});
  setup.LeftLegPos = &Target(mount, "Left Foot Pos", {-0.2f, axle + 0.12f, mid - len * 0.1f});
  setup.RightLegPos = &Target(mount, "Right Foot Pos", {0.2f, axle + 0.12f, mid - len * 0.1f});
  setup.LeftLegPole = &Target(mount, "Left Leg Pole", {-0.3f, axle + 0.7f, mid + len * 0.5f});
  setup.RightLegPole = &Target(mount, "Right Leg Pole", {0.3f, axle + 0.7f, mid + len * 0.5f});
  return setup;
}

}  // namespace content
