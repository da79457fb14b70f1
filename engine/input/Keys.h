// Keyboard keys and the names they go by in control paths and in the virtual-device
// API. Names are matched without regard to case ("W", "w", "upArrow", "UPARROW").
// "shift", "ctrl" and "alt" are the either-side keys: held while the left or the right
// one is held; pressing them through the virtual API presses the left one.
#pragma once
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, Backquote, Minus, Equals, LeftBracket, RightBracket,
  Backslash, Semicolon, Quote, Comma, Period, Slash,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert, Delete, Home, End, PageUp, PageDown, CapsLock, PrintScreen, Pause,
  Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
  NumpadEnter, NumpadPlus, NumpadMinus, NumpadMultiply, NumpadDivide, NumpadPeriod,
  // Either-side keys: follow the left and right ones.
  Shift, Ctrl, Alt,
  Count
};

std::optional<Key> KeyFromName(std::string_view name);  // case-insensitive; nullopt when unknown
std::string_view KeyName(Key key);                       // the canonical name, as "upArrow"
// The left and right keys behind an either-side key; {key, key} for any other key.
std::pair<Key, Key> KeySides(Key key);

}  // namespace engine
