// The first city level (build index 7, "Scenes/City", name "city"): flat ground and a
// grid of streets on the "Road" layer around a 2.4 km avenue along +z at x = 12, box
// buildings on the blocks, parked cars on the "Car" layer, a wall across a side
// street, small objects tagged "SmallObject", an out-of-bounds volume under it all,
// respawn anchors along the avenue, the
// bike spawner at the first house's spawn point (which seats the player), the walker
// and the bike camera. The level root (LevelController) is the first object. Each
// object gets its looks as it is built (CityLooks), and the level sets its sky.
#pragma once
#include "engine/core/Scene.h"
#include "engine/math/Vec.h"

namespace content {

// The gameplay scene of the city's scene sets; build index 6 is the loading scene that
// loads the sets.
constexpr int kCityLevelScene = 7;

struct CityLevel {
  static constexpr const char* Path = "Scenes/City";
  static constexpr const char* Name = "city";
  static constexpr float AvenueX = 12;
  static constexpr float AvenueWidth = 14;
  static constexpr float StartZ = -30;        // the first house's spawn point is on the avenue here
  static constexpr float AvenueEndZ = 2400;
  static constexpr float BlockPitch = 70;     // street centre to street centre
  static constexpr engine::Vec3 SpawnerPosition{12, 0.3f, -30};
  static constexpr engine::Vec3 WallCenter{-128, 1.5f, 320};  // across the side street x = -128
  static constexpr engine::Vec3 FirstCar{17.6f, 0.75f, 180};  // parked at the avenue's right kerb
  static constexpr float OutOfBoundsTop = -10;  // the out-of-bounds volume's top, under the ground

  static void Build(engine::Scene& scene);
};

// The run's save holders when a level is started without the boot scene (--scene):
// the boot scene's save and account holders as a guest, with the device's record (or
// the new player's). Nothing when they are already there.
void EnsureRunServices();

}  // namespace content
