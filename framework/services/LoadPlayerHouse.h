// The way back to the hub: loads, as the only scene, the scene of the house the player
// entered last (LastEnteredHouseIndex of the live record in the house catalogue). An
// index outside the catalogue falls back to house 0, logged.
#pragma once

namespace Code::Housing {

class LoadPlayerHouse {
 public:
  // False (logged) when there is no record, no catalogue or no house to go to.
  static bool LoadHouseScene();
};

}  // namespace Code::Housing
