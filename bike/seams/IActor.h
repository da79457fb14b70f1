// Something a runner initialises once and ticks every frame: traffic lanes and cars, and
// the mission bike adapter's older path. Lower ExecutionOder values are initialised
// first (lanes at -100 before cars at 0).
#pragma once

namespace taComp {

class IActor {
 public:
  virtual ~IActor() = default;
  virtual void Initialize() = 0;
  virtual void Tick() = 0;
  virtual int ExecutionOder() const = 0;
};

}  // namespace taComp
