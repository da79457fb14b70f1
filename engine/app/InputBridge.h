// From window events to the engine's input: keys, mouse buttons, wheel and movement,
// touches and game controllers go to InputSystem::Virtual() (so they are applied at
// the next frame's input update like any other input), and the mouse and touches are
// also posted to the UI's event system as pointers (the mouse as pointer -1, each
// finger by its id). With no touch screen the mouse is also the one touch the game
// reads (Touchscreen::ActiveTouches). Typed text and editing keys go to the selected
// text field while one has the focus.
//
// Game controllers are connected by name; their stick axes arrive one at a time and
// are combined per stick, with a small radial deadzone (sticks at rest drift). When
// the window loses the keyboard, held keys and mouse buttons are released.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/app/windowed/InputEvent.h"
#include "engine/math/Vec.h"

namespace engine {

class InputBridge {
 public:
  static constexpr float kStickDeadzone = 0.15f;

  void Feed(const InputEvent& e);
  // Engine pad id for a platform device (0 when unknown).
  int PadId(int device) const;
  // Releases held keys and buttons (focus lost).
  void ReleaseAll();

 private:
  struct Pad {
    int id = 0;
    Vec2 sticks[2];
  };
  std::map<int, Pad> _pads;  // by platform device id
  std::set<std::string> _heldKeys;
  std::set<int> _heldMouse;
  bool _touchscreen = false;
  Vec2 _mouse;
};

}  // namespace engine
