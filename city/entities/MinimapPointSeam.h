// The minimap's marker of an object. A component on the marked object implements it;
// the mission volumes remove theirs when consumed, police bikes add theirs at each spawn.
#pragma once

namespace Game::Seams {

class IMinimapPoint {
 public:
  virtual ~IMinimapPoint() = default;
  virtual void Add() = 0;                  // the marker shows (again) on the minimap
  virtual void Remove() = 0;               // the marker leaves the minimap
  virtual void UpdatePointPosition() = 0;  // the marker follows its object again
};

}  // namespace Game::Seams
