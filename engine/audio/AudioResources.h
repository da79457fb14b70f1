// Sound clips by path, as game code asks for them ("Gear Change", "bike_01/rev").
// A path is looked up, in order: a generator registered for exactly that path, a
// WAV file "<root>/sounds/<path>.wav" or "<root>/<path>.wav", then the fallback
// generator (which may make a clip for any path it recognises). Results are cached.
// The root is the assets folder: $RIDECITY_ASSETS, else "assets". Absolute paths and
// ".." are refused, so a path from data can never reach outside the assets.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using ClipGenerator = std::function<std::shared_ptr<AudioClip>()>;
using ClipFallback = std::function<std::shared_ptr<AudioClip>(const std::string& path)>;

class AudioResources {
 public:
  // The clip, or nullptr with an error naming the path in the log.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // The same without the error (for code that tries a path, then a fallback).
  static std::shared_ptr<AudioClip> TryLoad(const std::string& path);

  static void Register(const std::string& path, ClipGenerator generator);
  static void SetFallback(ClipFallback fallback);
  // An empty directory goes back to the default.
  static void SetRoot(const std::string& directory);
  static std::string Root();
  // Forgets cached clips (generators and the fallback stay).
  static void ClearCache();
  // Forgets generators, the fallback and the cache.
  static void Clear();
};

}  // namespace engine
