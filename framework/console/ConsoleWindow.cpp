/*
 * Moves the window by adding each drag event's delta to its current position.
 */
#include "framework/console/ConsoleWindow.h"

#include "engine/core/Transform.h"

namespace taConsole {

void ConsoleWindow::OnDrag(engine::PointerEventData& e) {
  engine::Vec3 p = GetTransform().Position();
  GetTransform().SetPosition({p.x + e.Delta.x, p.y + e.Delta.y, p.z});
}

}  // namespace taConsole
