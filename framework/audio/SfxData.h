// The configured sound effects: folders of named effects, each with its clip variants
// and how it plays. Authored as the data asset "audio/Sfx Folders" (a JSON list of
// {"Name", "Effects": {name: {"Clips": [clip paths], "Volume", "ForcePlay",
// "RandomPitch", "Loop"}}}); clips load by path through the engine's sound resources.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Game::Audio {

struct SFXData {
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;  // the variants
  float Volume = 1.f;                                     // 0..1
  bool ForcePlay = false;    // restart even while playing
  bool RandomPitch = false;  // pitch 0.8..1.2 per play
  bool Loop = false;

  // The first variant (null when there is none).
  std::shared_ptr<engine::AudioClip> Clip() const { return Clips.empty() ? nullptr : Clips.front(); }
};

// Effect name to its data.
using SfxDictionary = std::map<std::string, SFXData>;

struct Folder {
  std::string Name;
  Audio::SfxDictionary SfxDictionary;
};

// Reads the folders of a data asset. A missing asset gives none (logged); a bad folder
// or effect is logged and skipped; a clip that does not load is logged and left out.
std::vector<Folder> LoadSfxFolders(const std::string& assetPath = "audio/Sfx Folders");

}  // namespace Game::Audio
