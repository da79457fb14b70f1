/*
 * Keeps the console button's visibility in step with a stored setting, which repeated taps flip.
 */
#include "framework/console/ConsoleSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"

namespace taConsole {

void CheckSettingToShowButton::OnEnable() {
  // Later activations skip the check; from then on UpdateCheck applies changes of the key.
  if (_checkedOnce) return;
  _checkedOnce = true;
  if (engine::SettingsStore::GetInt(kShowDebugConsoleKey, 0) != 1) GetSceneObject().SetActive(false);
}

void CheckSettingToShowButton::UpdateCheck() {
  _checkedOnce = true;
  GetSceneObject().SetActive(engine::SettingsStore::GetInt(kShowDebugConsoleKey, 0) == 1);
}

void EnableConsoleSetting::Toggle() {
  if (++_count < kTaps) return;
  _count = 0;
  int shown = engine::SettingsStore::GetInt(kShowDebugConsoleKey, 0);
  engine::SettingsStore::SetInt(kShowDebugConsoleKey, shown == 0 ? 1 : 0);
  engine::SettingsStore::Save();
  // Runs after the key is written, because each UpdateCheck reads it back from the store.
  for (auto* check : engine::FindObjectsOfType<CheckSettingToShowButton>(true)) check->UpdateCheck();
}

}  // namespace taConsole
