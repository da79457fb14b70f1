// An exhaust material that glows with the engine's heat. When it starts it sets its
// glow to 0 and registers with the bike among its parents (none: it stays unregistered).
#pragma once
#include "engine/core/Component.h"

namespace Plugins::VelkoBike::Helpers {

class ExhaustMaterialController : public engine::Component {
 public:
  void Start() override;
  // The material's "_Incandescence", 0..1.
  void SetIncandescence(float value) { _incandescence = value; }
  float Incandescence() const { return _incandescence; }

 private:
  float _incandescence = 0;
};

}  // namespace Plugins::VelkoBike::Helpers
