// The city's doors, built with the city level: a door for every house of the catalogue
// on today's streets (the door of an owned house, else its purchase marker that opens
// the purchase prompt), the workshop and store doors, a teleport to the second world,
// the story's start-mission marker, a floating sign over each, and the purchase
// prompt's canvas. Door volumes sit on the mission trigger layer: only the bike enters.
#pragma once
#include "engine/math/Vec.h"

namespace engine {
class Component;
}

namespace content {

struct CityHouses {
  static constexpr const char* kGarageScene = "Scenes/Customization";
  static constexpr const char* kStoreScene = "Scenes/Store";
  static constexpr engine::Vec3 kDoorSize{5, 3, 5};
  static constexpr engine::Vec3 kGarageDoor{40, 1.5f, 40};   // cross street z = 40
  static constexpr engine::Vec3 kStoreDoor{-16, 1.5f, 110};  // cross street z = 110
  static constexpr engine::Vec3 kTeleportDoor{12, 1.5f, 2380};
  static constexpr int kTeleportSceneId = 1;

  // The door of house index (on a street of the city); houses past the list get none.
  static bool DoorPosition(int houseIndex, engine::Vec3& at);
  // Builds everything above; returns the start-mission marker (an IStartMissionTrigger).
  static engine::Component& Build();
};

}  // namespace content
