// The level music. With _playOnStart the controller plays its own track (looped) when
// first enabled and announces it with PlayTrackSignal; without, it plays whatever
// track a PlayTrackSignal names and stops on StopTrackSignal. Tracks are data assets
// "audio/tracks/<name>" ({"AuthorName", "TrackName", "DiskColor": [r,g,b,a],
// "DiskImage", "Clip"}); the clip loads by path through the sound resources.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/audio/Track.h"

namespace Game::Audio {

// A track asset by name; null (logged) when missing or unreadable.
std::shared_ptr<const Track> LoadTrack(const std::string& name);

class TrackController : public engine::Component {
 public:
  std::shared_ptr<const Track> _track;
  engine::Ref<engine::AudioSource> _audioSource;
  bool _playOnStart = true;

  // Logs "[Track Controller] Stopping Track" and stops the music (the stop signals
  // and anything else that ends the music call it).
  void Stop();
  const Track* Playing() const { return _playing.get(); }

  void OnEnable() override;

 private:
  void Play(std::shared_ptr<const Track> track);
  void OnPlayTrack();

  bool _started = false;
  std::shared_ptr<const Track> _playing;
};

}  // namespace Game::Audio
