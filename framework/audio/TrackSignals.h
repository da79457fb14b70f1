// Signals of the level music.
#pragma once
#include <memory>

#include "framework/audio/Track.h"
#include "framework/signals/ISignal.h"

namespace Game::Signals::Tracks {

// A track starts playing (or is asked to).
class PlayTrackSignal : public ISignal {
 public:
  std::shared_ptr<const Audio::Track> Track;
};

// The music stops.
class StopTrackSignal : public ISignal {};

}  // namespace Game::Signals::Tracks
