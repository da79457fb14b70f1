// Lets the player drag the console window: it moves by the pointer's movement since
// the previous drag event (screen units, depth unchanged).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace taConsole {

class ConsoleWindow : public engine::Cloneable<ConsoleWindow>, public engine::IDragHandler {
 public:
  void OnDrag(engine::PointerEventData& e) override;
};

}  // namespace taConsole
