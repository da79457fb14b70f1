#include "engine/input/Keys.h"

#include <array>
#include <utility>

#include "engine/input/InputText.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);

// Canonical names, in the order of the enum.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "tab", "backspace", "backquote", "minus", "equals", "leftBracket", "rightBracket",
    "backslash", "semicolon", "quote", "comma", "period", "slash",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "leftArrow", "rightArrow", "upArrow", "downArrow",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "insert", "delete", "home", "end", "pageUp", "pageDown", "capsLock", "printScreen", "pause",
    "numpad0", "numpad1", "numpad2", "numpad3", "numpad4", "numpad5", "numpad6", "numpad7", "numpad8", "numpad9",
    "numpadEnter", "numpadPlus", "numpadMinus", "numpadMultiply", "numpadDivide", "numpadPeriod",
    "shift", "ctrl", "alt",
};

struct Alias {
  std::string_view name;
  Key key;
};
constexpr Alias kAliases[] = {
    {"digit0", Key::Digit0}, {"digit1", Key::Digit1}, {"digit2", Key::Digit2}, {"digit3", Key::Digit3},
    {"digit4", Key::Digit4}, {"digit5", Key::Digit5}, {"digit6", Key::Digit6}, {"digit7", Key::Digit7},
    {"digit8", Key::Digit8}, {"digit9", Key::Digit9},
    {"return", Key::Enter}, {"esc", Key::Escape}, {"control", Key::Ctrl},
    {"leftControl", Key::LeftCtrl}, {"rightControl", Key::RightCtrl},
    {"up", Key::UpArrow}, {"down", Key::DownArrow}, {"left", Key::LeftArrow}, {"right", Key::RightArrow},
};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  name = input_text::Trim(name);
  for (int i = 0; i < kKeyCount; ++i)
    if (input_text::EqualsNoCase(kNames[i], name)) return static_cast<Key>(i);
  for (const Alias& a : kAliases)
    if (input_text::EqualsNoCase(a.name, name)) return a.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  return (i >= 0 && i < kKeyCount) ? kNames[i] : std::string_view("?");
}

std::pair<Key, Key> KeySides(Key key) {
  switch (key) {
    case Key::Shift: return {Key::LeftShift, Key::RightShift};
    case Key::Ctrl: return {Key::LeftCtrl, Key::RightCtrl};
    case Key::Alt: return {Key::LeftAlt, Key::RightAlt};
    default: return {key, key};
  }
}

}  // namespace engine
