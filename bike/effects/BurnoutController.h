// Tyre smoke of a bike. The controller calls Emit each physics step while its smoke
// rule holds; the particle system behind it comes with the bike's effects.
#pragma once
#include "engine/core/Component.h"

namespace VelkoBike::Effects {

class BurnoutController : public engine::Component {
 public:
  void Emit() { ++_emitted; }
  int EmittedCount() const { return _emitted; }

 private:
  int _emitted = 0;
};

}  // namespace VelkoBike::Effects
