// The minimap's marker of an object, built later with the minimap. A component on the
// marked object implements it; the mission volumes remove theirs when consumed.
#pragma once

namespace Game::Seams {

class IMinimapPoint {
 public:
  virtual ~IMinimapPoint() = default;
  virtual void Remove() = 0;               // the marker leaves the minimap
  virtual void UpdatePointPosition() = 0;  // the marker follows its object again
};

}  // namespace Game::Seams
