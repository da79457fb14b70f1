#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  unsigned long long version = 1;
  bool resetHooked = false;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
unsigned long long Screen::Version() { return State().version; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  if (!s.resetHooked) {
    s.resetHooked = true;
    World::Get().AddResetListener([] { SetSize(DefaultWidth, DefaultHeight); });
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == s.width && height == s.height) return;
  s.width = width;
  s.height = height;
  ++s.version;
}

}  // namespace engine
