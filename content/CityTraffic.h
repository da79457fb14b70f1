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
  static constexpr float HillCornerRadius = 4;     // m, where a lane turns on a favela street
  static constexpr float HillPointSpacing = 12.5f;  // m, control points at most this far apart on the hill

  // A closed lane: its corners in driving order on the streets' lane lines, per leg
  // (corner i to corner i + 1) whether it runs on the favela's street surface, and how
  // far apart its control points may be on a flat straight (a spawn takes a straight's
  // inner point: a block's side needs one).
  struct Lane {
    std::vector<engine::Vec3> Corners;
    std::vector<bool> OnHill;
    float FlatPointSpacing = 70;
  };

  // One closed lane through the corners, added to the controller under its object. A
  // corner that turns by more than 20 degrees is rounded; a smaller bend (a lane moving
  // across at a crossing) is kept as a control point. Flat legs lie at y = 0, hill legs
  // on CityDistricts::FavelaStreetHeight, with a control point wherever the leg crosses
  // a favela street line and at most HillPointSpacing apart.
  // LaneNodes::WhenNear leaves the control points to be made when the traffic needs them
  // (Path::DeferNodes), the same points every time.
  enum class LaneNodes { Now, WhenNear };
  static void AddLane(taTraffic::TrafficController& controller, const Lane& lane, const std::string& name,
                      LaneNodes when = LaneNodes::Now);
  static void AddLane(taTraffic::TrafficController& controller, const std::vector<engine::Vec3>& corners,
                      const std::string& name);
};

}  // namespace content
