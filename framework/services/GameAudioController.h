// The sound settings: sound effects and music on or off, kept in the settings store
// ("SoundSFX", "SoundBGM": 1 on, 0 off; absent is on) and applied to the mixer
// "MainAudioMixer" as the exposed volumes "SFX" (-0.08 dB on) and "BGM" (-4.56 dB on),
// -80 dB (silence) when off.
//
// The mixer is reached through IAudioMixer and a loader set once by the layer that owns
// the audio backend (SetMixerLoader). Without a loader, or when it finds no mixer, the
// settings are still kept and the volumes simply go nowhere.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Code::GlobalControllers {

// What the controller needs of an audio mixer.
class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;
  // The path of the first group whose path contains name; empty when there is none.
  virtual std::string FindGroup(const std::string& name) const = 0;
  // Sets an exposed parameter in dB; false when nothing is exposed under that name.
  virtual bool SetFloat(const std::string& parameter, float db) = 0;
};

class GameAudioController {
 public:
  using MixerLoader = std::function<std::shared_ptr<IAudioMixer>(const std::string& name)>;
  static constexpr const char* kMixerName = "MainAudioMixer";
  static constexpr float kSfxOnDb = -0.08f;
  static constexpr float kBgmOnDb = -4.56f;
  static constexpr float kOffDb = -80.f;

  // Used by every controller made afterwards; an empty loader means no mixer.
  static void SetMixerLoader(MixerLoader loader);

  // Loads the mixer, reads both settings and applies them.
  GameAudioController();

  bool SFXState() const { return _sfxState; }
  bool BGMState() const { return _bgmState; }
  const std::string& SfxGroup() const { return _sfx; }
  const std::string& BgmGroup() const { return _bgm; }

  // Sets the flag and the mixer volume, stores the setting and writes the store.
  void ToggleSound(bool state);
  void ToggleMusic(bool state);

 private:
  void Apply(const char* parameter, bool on, float onDb);

  std::shared_ptr<IAudioMixer> _audioMixer;
  bool _sfxState = true;
  bool _bgmState = true;
  std::string _sfx;
  std::string _bgm;
};

}  // namespace Code::GlobalControllers
