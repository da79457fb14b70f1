// Tyre smoke of a bike. The controller calls Emit each physics step while its smoke
// rule holds: the smoke system runs at double speed and puffs one particle.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace VelkoBike::Effects {

class BurnoutController : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _smoke;

  void Emit() {
    ++_emitted;
    if (auto* smoke = _smoke.Get()) {
      smoke->SimulationSpeed = 2;
      smoke->Emit(1);
    }
  }
  int EmittedCount() const { return _emitted; }

 private:
  int _emitted = 0;
};

}  // namespace VelkoBike::Effects
