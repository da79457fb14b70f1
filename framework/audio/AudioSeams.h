// What the world sound volumes need from the bike layer: the speed of a bike whose
// collider enters them. The ridden bike's root component implements it.
#pragma once

namespace Game::Audio {

class IAirSpeedSource {
 public:
  virtual ~IAirSpeedSource() = default;
  virtual float AirSpeedKph() const = 0;  // km/h
};

}  // namespace Game::Audio
