// The "Test Track": a place to ride a bike without the city. A dirt plain with a long
// asphalt straight along +z (2.4 km, 12 m wide, from z = 0), an asphalt ring road
// (radius 100 m) beside it, a dirt pad, a ramp, a wall, and the starter bike at the
// start of the straight with a rider on it and the level's BikeInput bound.
#pragma once
#include "engine/core/Scene.h"
#include "content/LevelSky.h"
#include "engine/math/Vec.h"

namespace content {

constexpr int kTestTrackScene = 90;  // build index (not used by the game)

struct TestTrack {
  static constexpr float StraightLength = 2400;
  static constexpr float StraightWidth = 12;
  static constexpr engine::Vec3 Start{0, 0, 20};          // the bike's start, on the straight
  static constexpr engine::Vec3 RingCenter{220, 0, 400};  // ring road, radius 100, 10 m wide
  static constexpr float RingRadius = 100;
  static constexpr engine::Vec3 RampFoot{-40, 0, 100};     // ramp lane beside the straight, rising along +z
  static constexpr engine::Vec3 WallCenter{-80, 1.5f, 150};  // wall across the wall lane
  static constexpr engine::Vec3 DirtPadCenter{-80, 0, 600};

  // An open sky: a light blue haze from 150 m that hides the plain's far end.
  static constexpr LevelSky Day{{0.52f, 0.70f, 0.92f}, 150, 900, {50, -30, 0}, 1.05f, {0.42f, 0.44f, 0.48f}};

  static void Build(engine::Scene& scene);
  // Puts a rider on the bike: binds a BikeInput and switches the controller on.
  static void MountRider(engine::SceneObject& bike);
};

}  // namespace content
