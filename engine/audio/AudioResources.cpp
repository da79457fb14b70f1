/*
 * Turns a sound path into a shared clip by trying the cache, generators, WAV files and the
 * fallback in turn, with all state in one process-wide Store. Load and TryLoad both go through
 * Find and differ only in logging. Failures are not cached, so a path that failed is looked up
 * afresh next time.
 */
#include "engine/audio/AudioResources.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Store {
  std::map<std::string, ClipGenerator> generators;
  std::map<std::string, std::shared_ptr<AudioClip>> cache;
  ClipFallback fallback;
  std::string root;
  bool rootSet = false;
};

Store& S() {
  static Store s;
  return s;
}

bool SafePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  std::filesystem::path p(path);
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
  for (auto& part : p)
    if (part == "..") return false;
  return path.find('\0') == std::string::npos;
}

// Writes why only when it returns nullptr. The cache can be read before the path check because
// only paths that passed it are ever stored.
std::shared_ptr<AudioClip> Find(const std::string& path, std::string* why) {
  Store& s = S();
  auto cached = s.cache.find(path);
  if (cached != s.cache.end()) return cached->second;
  if (!SafePath(path)) {
    *why = "the path is not inside the assets";
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip;
  auto gen = s.generators.find(path);
  // A generator that returns nullptr lets the search go on to the files.
  if (gen != s.generators.end()) clip = gen->second();
  if (!clip) {
    std::string root = AudioResources::Root();
    for (const std::string& file : {root + "/sounds/" + path + ".wav", root + "/" + path + ".wav"}) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      std::string err;
      clip = AudioClip::LoadWav(file, &err);
      // A WAV that exists but cannot be read ends the search, so its error is reported and not
      // hidden by the fallback.
      if (!clip) {
        *why = err;
        return nullptr;
      }
      break;
    }
  }
  if (!clip && s.fallback) clip = s.fallback(path);
  if (!clip) {
    *why = "no such sound";
    return nullptr;
  }
  s.cache[path] = clip;
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioResources::Load(const std::string& path) {
  std::string why;
  auto clip = Find(path, &why);
  if (!clip) Log::Error("Cannot load sound '" + path + "': " + why);
  return clip;
}

std::shared_ptr<AudioClip> AudioResources::TryLoad(const std::string& path) {
  std::string why;
  return Find(path, &why);
}

void AudioResources::Register(const std::string& path, ClipGenerator generator) {
  S().generators[path] = std::move(generator);
  // Without this, a clip cached under the path would keep hiding the new generator.
  S().cache.erase(path);
}

void AudioResources::SetFallback(ClipFallback fallback) { S().fallback = std::move(fallback); }

void AudioResources::SetRoot(const std::string& directory) {
  S().root = directory;
  S().rootSet = !directory.empty();
  // Cached clips may have come from files under the old root.
  S().cache.clear();
}

std::string AudioResources::Root() {
  if (S().rootSet) return S().root;
  const char* env = std::getenv("RIDECITY_ASSETS");
  return env && *env ? env : "assets";
}

void AudioResources::ClearCache() { S().cache.clear(); }

void AudioResources::Clear() {
  S().generators.clear();
  S().cache.clear();
  S().fallback = nullptr;
}

}  // namespace engine
