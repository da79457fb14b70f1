// An exhaust material that glows with the engine's heat. When it starts it sets its
// glow to 0 and registers with the exhaust host (the bike) among its parents (none: it
// stays unregistered).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Plugins::VelkoBike::Helpers {

class ExhaustMaterialController;

// What an exhaust material registers with; the bike implements it.
class IExhaustHost {
 public:
  virtual ~IExhaustHost() = default;
  virtual void AddExhaustMaterialController(ExhaustMaterialController* controller) = 0;
};

class ExhaustMaterialController : public engine::Component {
 public:
  std::shared_ptr<engine::Material> _material;  // the glowing pipe's (may be none)

  void Start() override;
  // The material's "_Incandescence", 0..1.
  void SetIncandescence(float value) {
    _incandescence = value;
    if (_material) _material->SetFloat("_Incandescence", value);
  }
  float Incandescence() const { return _incandescence; }

 private:
  float _incandescence = 0;
};

}  // namespace Plugins::VelkoBike::Helpers
