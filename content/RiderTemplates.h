// The humanoid riders ("Riders/ch00", "Riders/ch02m", "Riders/ch01f"): a bone
// hierarchy (hips, spine, chest, neck, "Head", arms, legs, hands, feet) dressed with
// simple meshes that follow the bones, a full-body IK and a look-at IK, the "Riding"
// and "Idle" animator flags, the helmet mount, and a ragdoll of jointed bodies on the
// "Rider" layer that lie idle until a crash. Also the rider mount of a gameplay bike:
// the rig's target points laid out from the bike's wheels.
#pragma once

namespace engine {
class SceneObject;
}
namespace engine {
struct Vec3;
}
namespace VelkoBike {
class BikeRiderSetup;
class VelkoBike;
}

namespace content {

// Registers the rider prefabs named in the rider catalogue.
void RegisterRiderTemplates();
// Adds the "Rider Mount" (BikeRiderSetup and its targets) under a gameplay bike.
void AddRiderMount(engine::SceneObject& bikeRoot, VelkoBike::VelkoBike& bike);
// The same targets laid out from wheel centres given in the root's space, for a bike
// without a controller (display models); the mount's Bike is left empty.
VelkoBike::BikeRiderSetup& AddRiderMountAt(engine::SceneObject& bikeRoot, const engine::Vec3& rear,
                                           const engine::Vec3& front);
// A police rider figure: the riders' skeleton and IK in uniform, with no ragdoll.
void BuildPoliceRider(engine::SceneObject& root);

}  // namespace content
