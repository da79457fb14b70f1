/*
 * Static calls forward to the latest controller to have awakened and do nothing when there is
 * none. A path is split to find the effect's settings, then used whole to find its audio source,
 * so both tables must be filled from the same folders, which the first enable does. Until then
 * every well-formed path is logged as an unknown folder. The mute switches run apart from
 * playback: they act on mixer parameters, and each frame compares them with the stored settings.
 */
#include "framework/audio/SfxController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"

namespace Game::Audio {

namespace {
// Starts with one empty part, so the result is never empty: "sfx/click" gives two parts, "click"
// one, "a/b/c" three, and "sfx/" gives "sfx" and an empty name.
std::vector<std::string> SplitAtSlashes(const std::string& path) {
  std::vector<std::string> parts{""};
  for (char c : path) {
    if (c == '/')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}
}  // namespace

float SfxController::TryPlay(const std::string& path) {
  auto* c = Instance();
  return c ? c->Play(path, nullptr, false) : 0.f;
}

float SfxController::TryPlay(const std::string& path, float volume) {
  auto* c = Instance();
  return c ? c->Play(path, &volume, false) : 0.f;
}

float SfxController::TryPlayOneShot(const std::string& path) {
  auto* c = Instance();
  return c ? c->Play(path, nullptr, true) : 0.f;
}

float SfxController::TryPlayOneShot(const std::string& path, float volume) {
  auto* c = Instance();
  return c ? c->Play(path, &volume, true) : 0.f;
}

void SfxController::TryStop(const std::string& path) {
  auto* c = Instance();
  if (!c) return;
  std::string name;
  const SfxDictionary* folder = c->TryGetDictionary(path, name);
  if (!folder || !folder->contains(name)) return;
  if (auto* source = c->SourceOf(path)) source->Stop();
}

const SfxDictionary* SfxController::TryGetDictionary(const std::string& path, std::string& sfxName) const {
  auto parts = SplitAtSlashes(path);
  // A path with more than one '/' has no source under its whole text: it is as wrong as
  // one without any.
  if (parts.size() != 2) {
    engine::Log::Error("[SFX Controller] Incorrect path! Should follow rule: 'FolderName/SfxName' (got '" + path +
                       "')");
    return nullptr;
  }
  auto it = _dictionaryArchive.find(parts[0]);
  if (it == _dictionaryArchive.end()) {
    engine::Log::Error("[SFX Controller] Can't find folder " + path + "!");
    return nullptr;
  }
  sfxName = parts[1];
  // Points into the archive itself, so it holds only as long as that entry does.
  return &it->second;
}

// A null volume selects the effect's own; the pointer keeps an explicit 0 distinct from no volume
// given.
float SfxController::Play(const std::string& path, const float* volume, bool oneShot) {
  std::string name;
  const SfxDictionary* folder = TryGetDictionary(path, name);
  if (!folder) return 0.f;
  auto effect = folder->find(name);
  if (effect == folder->end()) return 0.f;
  auto* source = SourceOf(path);
  if (!source) return 0.f;
  const SFXData& data = effect->second;
  // A single clip was already set when the source was built, so only effects with variants draw
  // one here. The upper bound is the clip count, used as an index limit.
  if (data.Clips.size() > 1)
    source->SetClip(data.Clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(data.Clips.size())))]);
  if (source->IsPlaying() && !data.ForcePlay) return 0.f;
  source->SetLoop(data.Loop);
  source->SetVolume(volume ? *volume : data.Volume);
  source->SetPitch(data.RandomPitch ? engine::Random::Range(0.8f, 1.2f) : 1.f);
  if (oneShot) {
    auto& clip = data.Clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(data.Clips.size())))];
    source->PlayOneShot(clip, data.Volume);
  } else {
    source->Play();
  }
  return source->Clip() ? source->Clip()->Length() : 0.f;
}

engine::AudioSource* SfxController::SourceOf(const std::string& path) const {
  auto it = _audioSources.find(path);
  return it == _audioSources.end() ? nullptr : it->second.Get();
}

// Flag and key are written together, so the next Update finds them equal and does not call this
// again.
void SfxController::Mute(bool isMute) {
  float db = isMute ? kMutedDb : kSfxOnDb;
  SetMixer(_sfxMixer, "PlayerFeedBacks", db);
  SetMixer(_sfxMixer, "sfx", db);
  _muted = isMute;
  engine::SettingsStore::SetInt(kMuteSfxKey, isMute ? 1 : 0);
}

void SfxController::MuteBGM(bool isMute) {
  SetMixer(_bgmMixer, "bgm", isMute ? kMutedDb : kBgmOnDb);
  _mutedBGM = isMute;
  engine::SettingsStore::SetInt(kMuteBgmKey, isMute ? 1 : 0);
}

void SfxController::SetMixer(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* parameter,
                             float db) {
  // Without a group or mixer the level stays as it is, yet the callers still record the mute
  // state.
  if (!group) return;
  if (auto mixer = group->Mixer()) mixer->SetFloat(parameter, db);
}

void SfxController::Awake() {
  _instance = this;
  taJect::Container::Bind<SfxController>().To(this, *this);
}

void SfxController::OnEnable() {
  // Enabling again must not add a second set of child objects and sources; later edits to
  // SfxFolders are therefore not picked up.
  if (_built) return;
  _built = true;
  _dictionaryArchive.clear();
  for (const Folder& folder : SfxFolders) {
    _dictionaryArchive[folder.Name] = folder.SfxDictionary;
    auto& child = engine::SceneObject::Create(folder.Name + " SFX Dictionary", &GetTransform());
    for (const auto& [name, data] : folder.SfxDictionary) {
      auto& source = child.AddComponent<engine::AudioSource>();
      source.SetClip(data.Clip());
      source.SetPlayOnAwake(false);
      source.SetOutputAudioMixerGroup(_sfxMixer);
      source.SetLoop(false);
      source.SetVolume(data.Volume);
      // Folder "sfx" with effect "click" is stored as "sfx/click", exactly the text callers pass
      // to Play.
      _audioSources[folder.Name + "/" + name] = &source;
    }
  }
}

void SfxController::Update() {
  // Only the value 1 means muted; a missing key reads as 0. The mixer is touched only when key and
  // flag differ.
  bool sfxKey = engine::SettingsStore::GetInt(kMuteSfxKey, 0) == 1;
  if (sfxKey && !_muted)
    Mute(true);
  else if (!sfxKey && _muted)
    Mute(false);
  bool bgmKey = engine::SettingsStore::GetInt(kMuteBgmKey, 0) == 1;
  if (bgmKey && !_mutedBGM)
    MuteBGM(true);
  else if (!bgmKey && _mutedBGM)
    MuteBGM(false);
}

void SfxController::OnDestroy() {
  // A newer controller may already have taken over in Awake, and an older one going away must not
  // clear it.
  if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace Game::Audio
