// Short sound effects by path "FolderName/SfxName". One controller per scene that
// needs effects (the last one created is Instance, cleared when it goes, and bound in
// the scene table for code that finds its services there); it owns one
// audio source per configured effect, built the first time it is enabled, under a
// child object per folder. It also holds the mute switches of effects and music,
// mirrored in the settings keys "MuteSFX" and "MuteBGM" (1 muted) and synced with
// them every frame, so any writer of the keys takes effect within a frame.
//   mute effects: exposed "PlayerFeedBacks" and "sfx" at -80 dB (unmuted -5 dB)
//   mute music:   exposed "bgm" at -80 dB (unmuted 0 dB)
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/audio/SfxData.h"

namespace Game::Audio {

class SfxController : public engine::Component {
 public:
  static constexpr const char* kMuteSfxKey = "MuteSFX";
  static constexpr const char* kMuteBgmKey = "MuteBGM";
  static constexpr float kMutedDb = -80.f;
  static constexpr float kSfxOnDb = -5.f;
  static constexpr float kBgmOnDb = 0.f;

  // The controller of the current scene (null when there is none).
  static SfxController* Instance() { return _instance.Get(); }

  std::shared_ptr<engine::AudioMixerGroup> _sfxMixer;  // output of every effect source
  std::shared_ptr<engine::AudioMixerGroup> _bgmMixer;  // the music group
  engine::Ref<engine::AudioSource> _bgm;               // a music source of the scene (not used here)
  std::vector<Folder> SfxFolders;                      // set before the first enable

  // Plays the effect; the length in seconds of the clip now on its source, or 0 when
  // nothing was played (bad path, unknown effect, busy without ForcePlay).
  static float TryPlay(const std::string& path);
  // The same with the source's volume set to volume instead of the effect's.
  static float TryPlay(const std::string& path, float volume);
  // One random variant as an overlapping one-shot.
  static float TryPlayOneShot(const std::string& path);
  static float TryPlayOneShot(const std::string& path, float volume);
  static void TryStop(const std::string& path);

  void Mute(bool isMute);
  void MuteBGM(bool isMute);
  bool IsMuted() const { return _muted; }
  bool IsBGMMuted() const { return _mutedBGM; }

  // The source registered under a full path (tests and tools); null when none.
  engine::AudioSource* SourceOf(const std::string& path) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float Play(const std::string& path, const float* volume, bool oneShot);
  // The folder's effects and the effect name; null (logged) for a bad path or folder.
  const SfxDictionary* TryGetDictionary(const std::string& path, std::string& sfxName) const;
  void SetMixer(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* parameter, float db);

  static inline engine::Ref<SfxController> _instance;
  std::unordered_map<std::string, SfxDictionary> _dictionaryArchive;
  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> _audioSources;
  bool _built = false;
  bool _muted = false;
  bool _mutedBGM = false;
};

}  // namespace Game::Audio
