/*
 * Holds the screen size and sleep timeout in one shared state, with a version number that moves
 * only when the size does.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  // Starts at 1, so a cache that begins at 0 is out of date on its first check.
  unsigned long long version = 1;
  int sleepTimeout = Screen::SystemSetting;
  bool resetHooked = false;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
// Back to the defaults on an engine reset.
void HookReset(ScreenState& s) {
  if (s.resetHooked) return;
  // Set once and kept, so the SetSize call inside the listener does not register another one.
  s.resetHooked = true;
  World::Get().AddResetListener([] {
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    State().sleepTimeout = Screen::SystemSetting;
  });
}
}  // namespace

int Screen::SleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) {
  HookReset(State());
  State().sleepTimeout = timeout;
}

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
unsigned long long Screen::Version() { return State().version; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  HookReset(s);
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Compared after clamping: SetSize(0, -5) on a 1 by 1 screen leaves the version alone.
  if (width == s.width && height == s.height) return;
  s.width = width;
  s.height = height;
  ++s.version;
}

}  // namespace engine
