/*
 * Picks a clip and a random pitch for a crash and updates the play state. Each call stops the
 * current sound first, so a call that finds no clip ends in silence.
 */
#include "bike/effects/BikeSfxs.h"

#include "engine/core/Random.h"

namespace Plugins::VelkoBike {

void BikeSfxs::PlayCrashSound(int crashType) {
  _playing = false;  // stop
  const std::vector<std::string>* clips = nullptr;
  if (crashType == 1) clips = &_bigCrashes;
  if (crashType == 0) clips = &_smallCrashes;
  if (clips) {
    if (clips->empty()) return;  // nothing to pick from: stay quiet
    // Passing the list's size as the upper bound relies on Range excluding it for integers.
    _clip = (*clips)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips->size())))];
  }
  if (_clip.empty()) return;
  _pitch = 1.f + engine::Random::Range(-0.5f, 0.5f);
  _playing = true;
  ++_plays;
}

}  // namespace Plugins::VelkoBike
