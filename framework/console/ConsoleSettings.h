// Showing the console's on-screen button. The settings key "showDebugConsole" (int,
// default 0) shows it when 1. EnableConsoleSetting flips the key on every fifth tap
// (no time limit) and refreshes every CheckSettingToShowButton at once;
// CheckSettingToShowButton sits on the button and shows it exactly when the key is 1.
#pragma once
#include "engine/core/Component.h"

namespace taConsole {

inline constexpr const char* kShowDebugConsoleKey = "showDebugConsole";

class CheckSettingToShowButton : public engine::Cloneable<CheckSettingToShowButton> {
 public:
  // Shows the object exactly when the key is 1.
  void UpdateCheck();
  void OnEnable() override;

 private:
  bool _checkedOnce = false;
};

class EnableConsoleSetting : public engine::Cloneable<EnableConsoleSetting> {
 public:
  static constexpr int kTaps = 5;
  // One tap; the fifth flips the key (0 becomes 1, anything else 0) and saves it.
  void Toggle();
  int Count() const { return _count; }

 private:
  int _count = 0;
};

}  // namespace taConsole
