// Crash sounds of a bike: one audio source, a list of small and a list of big crash
// clips. PlayCrashSound(1) picks a big one, (0) a small one, any other type replays
// the current clip; the pitch is 1 +- 0.5 at random. An empty list plays nothing.
// Until the audio layer arrives the source is a record of what it would play.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Plugins::VelkoBike {

class BikeSfxs : public engine::Component {
 public:
  std::vector<std::string> _smallCrashes;  // clip paths
  std::vector<std::string> _bigCrashes;

  void PlayCrashSound(int crashType);

  // What the audio source holds and has played.
  const std::string& CurrentClip() const { return _clip; }
  float CurrentPitch() const { return _pitch; }
  int PlayCount() const { return _plays; }
  bool IsPlaying() const { return _playing; }

 private:
  std::string _clip;
  float _pitch = 1;
  int _plays = 0;
  bool _playing = false;
};

}  // namespace Plugins::VelkoBike
