/*
 * A stored integer becomes a flag, and Apply turns the flag into a decibel value on the mixer. The
 * constructor takes that path once for both settings; a toggle starts from its argument and also
 * saves the store. The loader is consulted only during construction, so a later SetMixerLoader
 * does not reach an existing controller.
 */
#include "framework/services/GameAudioController.h"

#include "engine/platform/SettingsStore.h"

namespace Code::GlobalControllers {

namespace {
GameAudioController::MixerLoader& Loader() {
  static GameAudioController::MixerLoader loader;
  return loader;
}
}  // namespace

void GameAudioController::SetMixerLoader(MixerLoader loader) { Loader() = std::move(loader); }

GameAudioController::GameAudioController() {
  if (Loader()) _audioMixer = Loader()(kMixerName);
  // Only the exact value 1 reads as on; a stored 2 would read as off.
  _sfxState = engine::SettingsStore::GetInt("SoundSFX", 1) == 1;
  _bgmState = engine::SettingsStore::GetInt("SoundBGM", 1) == 1;
  if (_audioMixer) {
    _sfx = _audioMixer->FindGroup("SFX");
    _bgm = _audioMixer->FindGroup("BGM");
  }
  Apply("SFX", _sfxState, kSfxOnDb);
  Apply("BGM", _bgmState, kBgmOnDb);
}

void GameAudioController::Apply(const char* parameter, bool on, float onDb) {
  if (_audioMixer) _audioMixer->SetFloat(parameter, on ? onDb : kOffDb);
}

void GameAudioController::ToggleSound(bool state) {
  _sfxState = state;
  Apply("SFX", state, kSfxOnDb);
  engine::SettingsStore::SetInt("SoundSFX", state ? 1 : 0);
  engine::SettingsStore::Save();
}

void GameAudioController::ToggleMusic(bool state) {
  _bgmState = state;
  Apply("BGM", state, kBgmOnDb);
  engine::SettingsStore::SetInt("SoundBGM", state ? 1 : 0);
  engine::SettingsStore::Save();
}

}  // namespace Code::GlobalControllers
