/*
 * Turns the JSON list into Folder values and loads the clips on the way. Trouble is contained at
 * three levels: a clip that does not load is dropped, an effect left with no clip is skipped, and
 * an exception costs the folder being read while the loop goes on to the next.
 */
#include "framework/audio/SfxData.h"

#include <exception>

#include "engine/audio/AudioResources.h"
#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Audio {

namespace {
using taConsole::ConsoleLog;

void Error(const std::string& message) { ConsoleLog::Log("[SFX Controller] " + message, ConsoleLog::LogType::Error); }
}  // namespace

std::vector<Folder> LoadSfxFolders(const std::string& assetPath) {
  std::vector<Folder> folders;
  auto json = engine::Resources::LoadJson(assetPath);
  if (!json || !json->is_array()) {
    Error("Sound effect folders '" + assetPath + "' missing or not a list");
    return folders;
  }
  for (const auto& entry : *json) {
    try {
      Folder folder;
      folder.Name = entry.at("Name").get<std::string>();
      for (const auto& [name, e] : entry.at("Effects").items()) {
        SFXData data;
        data.Volume = e.value("Volume", 1.f);
        data.ForcePlay = e.value("ForcePlay", false);
        data.RandomPitch = e.value("RandomPitch", false);
        data.Loop = e.value("Loop", false);
        for (const auto& clipPath : e.at("Clips")) {
          auto clip = engine::AudioResources::Load(clipPath.get<std::string>());
          if (clip) data.Clips.push_back(std::move(clip));
        }
        // Three paths of which one loads still make an effect, with a single variant.
        if (data.Clips.empty()) {
          Error("Effect " + folder.Name + "/" + name + " has no clip; left out");
          continue;
        }
        folder.SfxDictionary.emplace(name, std::move(data));
      }
      // The folder joins the list only after its last effect, so an exception in one effect, such
      // as a missing Clips, leaves the whole folder out.
      folders.push_back(std::move(folder));
    } catch (const std::exception& e) {
      Error("Bad folder in '" + assetPath + "': " + e.what());
    }
  }
  return folders;
}

}  // namespace Game::Audio
