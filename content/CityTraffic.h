// Road traffic of the city level: three car templates ("Traffic/Car 0..2": a body on the
// "Car" layer on four wheel colliders) and closed lanes on the right of every street,
// both directions. Each column of blocks between two streets along z carries rings that
// turn right at every corner (north on the west street, east, south on the east street,
// west), in bands of four blocks; one ring around the whole grid on the outer lanes
// gives the outer streets their other direction. The side street at x = -128 is walled
// at z = 320, so no lane crosses it there: that street and its east neighbour have no
// lanes for the few blocks around the wall, and the outer ring, split there, leaves the
// east street's north lane out for the same blocks.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace taTraffic {
class TrafficController;
}

namespace content {

struct CityTraffic {
  static constexpr float LaneOffset = 2.5f;        // from a side or cross street's centre line
  static constexpr float AvenueLaneOffset = 3.f;   // from the avenue's centre line
  static constexpr float CornerRadius = 6;         // m, where a lane turns
  static constexpr int BlocksPerBand = 4;

  // The rings' corners in driving order (a rectangle each), for tests.
  static std::vector<std::vector<engine::Vec3>> LaneCorners();
  // The car templates, registered once.
  static void RegisterCars();
  // The traffic controller with the lanes; called while the city level builds.
  static void Build();
  // One closed lane through the corners (a rectangle in driving order), its corners
  // rounded, added to the controller under its object.
  static void AddLane(taTraffic::TrafficController& controller, const std::vector<engine::Vec3>& corners,
                      const std::string& name);
};

}  // namespace content
