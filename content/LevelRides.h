// A ride started from the hub: each time a city level comes in through the loading
// scene, the player gets the free ride on its bike once the level has started (chase
// camera and controls windowed; the riding HUD either way). Kept on
// a persistent object made by the game start when it starts at the boot scene.
#pragma once

namespace content {

class LevelRides {
 public:
  // Watches scene loads for the rest of the run; windowed: the keyboard and pads ride.
  static void Watch(bool windowed);
};

}  // namespace content
