// What the ride needs from parts built later or above the bike layer: the bike's
// engine sound, the rider rig, the bike cameras, road traffic and the minimap.
// Each is a small interface the owning class implements: a component among the bike's
// objects, or a binding in the container found with Find. Until one is there the ride
// systems log that they do without it.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Seams {

// The bike's engine sound: loads the clips of a model and exhaust. A component among
// the bike's objects.
class IBikeSoundLoader {
 public:
  virtual ~IBikeSoundLoader() = default;
  virtual void Initialize() = 0;
  virtual void LoadBikeSounds(const std::string& modelCode, int exhaust) = 0;
};

// A rider seated on the bike: shown while ridden, ragdoll after a crash, posing.
class IRider {
 public:
  virtual ~IRider() = default;
  virtual engine::SceneObject& RiderObject() = 0;
  virtual void SetRiding() = 0;                         // riding posture
  virtual void ResetRider(engine::SceneObject* parent) = 0;  // back on the bike after a crash
  virtual void SetPose(int poseIndex) = 0;
  virtual void ClearPose() = 0;
  virtual bool IsPosing() const = 0;
};

// The rider mount on the bike: creates the rider with the poses equipped for the bike.
// A component among the bike's objects.
class IRiderMount {
 public:
  virtual ~IRiderMount() = default;
  virtual VelkoBike::VelkoBike* MountBike() const = 0;
  // No pose list: the rider gets no poses.
  virtual IRider* Setup(const std::string& riderId, const std::optional<std::vector<std::string>>& poses) = 0;
};

// The bike camera's controller: follows the bike it is given.
class IBikeCameraController {
 public:
  virtual ~IBikeCameraController() = default;
  virtual void Setup(VelkoBike::VelkoBike& bike) = 0;
};

// The scene's switch between the bike's first- and third-person cameras. Bound in the
// scene table under this type.
class IBikeCameraChanger {
 public:
  virtual ~IBikeCameraChanger() = default;
  virtual void SwitchToTpv() = 0;
};

// Road traffic follows this transform. Bound in the scene table under this type.
class ITrafficPlayerTarget {
 public:
  virtual ~ITrafficPlayerTarget() = default;
  virtual void SetPlayerTransform(engine::Transform* player) = 0;
};

// Adds the minimap's player marker to a bike's object. Bound in the scene table under
// this type by the minimap.
class IMinimapPlayerFactory {
 public:
  virtual ~IMinimapPlayerFactory() = default;
  virtual void AddPlayerMarker(engine::SceneObject& bikeObject, VelkoBike::VelkoBike& bike) = 0;
};

}  // namespace Game::Seams
