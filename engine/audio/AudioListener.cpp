/*
 * Keeps one process-wide list of enabled listeners and picks the one with the lowest InstanceId,
 * so the choice does not depend on the order in which they were enabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<AudioListener*>& Listeners() {
  static auto* v = new std::vector<AudioListener*>();  // outlives the world at exit
  return *v;
}
}  // namespace

AudioListener* AudioListener::Active() {
  AudioListener* best = nullptr;
  for (auto* l : Listeners())
    if (!best || l->InstanceId() < best->InstanceId()) best = l;
  return best;
}

void AudioListener::OnEnable() {
  if (std::find(Listeners().begin(), Listeners().end(), this) == Listeners().end()) Listeners().push_back(this);
}
void AudioListener::OnDisable() { std::erase(Listeners(), this); }
// Erasing an absent entry does nothing, so running after OnDisable is harmless.
AudioListener::~AudioListener() { std::erase(Listeners(), this); }

}  // namespace engine
