// The mouse cursor's state as the game asks for it: locked to the window centre and
// hidden (a free-fly camera), or free and shown. The windowed backend applies it;
// headless runs only keep it.
#pragma once

namespace engine {

enum class CursorLockMode { None, Locked };

class Cursor {
 public:
  static CursorLockMode LockState() { return State().lock; }
  static void SetLockState(CursorLockMode mode) { State().lock = mode; }
  static bool Visible() { return State().visible; }
  static void SetVisible(bool visible) { State().visible = visible; }

 private:
  struct Values {
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
  };
  static Values& State() {
    static Values v;
    return v;
  }
};

}  // namespace engine
