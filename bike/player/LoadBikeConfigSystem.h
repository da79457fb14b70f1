// Turns a bare gameplay bike into the player's bike: the model dressed from its
// customization record, the controller initialised with the crash hook, the engine
// sound of the installed exhaust, the chosen rider with the poses equipped for this
// bike (hidden until the player gets on), and the rider's helmet. Never subscribed to
// the level loop.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/injection/ISystem.h"

namespace engine {
class SceneObject;
}
namespace VelkoBike {
class VelkoBike;
}
namespace Game::Seams {
class IRider;
}

namespace Game::Systems {

class LoadBikeConfigSystem : public ISystem {
 public:
  static constexpr const char* kDefaultHelmetRiderId = "ch02m";

  Seams::IRider* Ragdoll() const { return _ragdoll; }

  void Load(VelkoBike::VelkoBike& bike, bool overrideRider, const std::string& riderIdOverride);
  void LoadBike(VelkoBike::VelkoBike& bike, int localBikeId);
  void LoadRider(VelkoBike::VelkoBike& bike, const std::string& riderId);
  // Mounts the saved rider's helmet under the rider model's HelmetPivot.
  static void LoadHelmet(engine::SceneObject& riderObject);
  // The pose list of the owned bike of that model: AvailablePoses entries of the saved
  // slots in order, empty slots (-1) and indices the bike does not offer left out.
  // Nothing without a save service, an owned bike of the model or its catalogue entry.
  static std::optional<std::vector<std::string>> EquippedPoses(const std::string& bikeId);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  static void OnBikeCrashed();
  Seams::IRider* _ragdoll = nullptr;
};

}  // namespace Game::Systems
