/*
 * Reads track assets and drives one looping audio source with them. The first enable settles the
 * controller's role: it either plays and announces its own track, or subscribes and waits for
 * signals. Both roles start music through Play.
 */
#include "framework/audio/TrackController.h"

#include <exception>

#include "engine/audio/AudioResources.h"
#include "engine/core/Resources.h"
#include "framework/signals/SceneBus.h"
#include "framework/console/ConsoleLog.h"
#include "framework/audio/TrackSignals.h"

namespace Game::Audio {

using taConsole::ConsoleLog;

std::shared_ptr<const Track> LoadTrack(const std::string& name) {
  const std::string path = "audio/tracks/" + name;
  auto json = engine::Resources::LoadJson(path);
  if (!json) {
    ConsoleLog::Log("[Track Controller] No track '" + path + "'", ConsoleLog::LogType::Error);
    return nullptr;
  }
  try {
    auto track = std::make_shared<Track>();
    track->AuthorName = json->value("AuthorName", "");
    track->TrackName = json->value("TrackName", "");
    track->DiskImage = json->value("DiskImage", "");
    // The one required field: at throws when Clip is missing, and the catch turns that into null.
    // The text fields above fall back to empty when absent.
    track->Clip = json->at("Clip").get<std::string>();
    // [1, 0.5, 0] gets alpha 1, and a fourth number replaces that alpha. Fewer than three entries
    // leave the default colour.
    if (auto c = json->find("DiskColor"); c != json->end() && c->is_array() && c->size() >= 3)
      track->DiskColor = engine::Color{(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                                       c->size() > 3 ? (*c)[3].get<float>() : 1.f};
    return track;
  } catch (const std::exception& e) {
    ConsoleLog::Log("[Track Controller] Bad track '" + path + "': " + e.what(), ConsoleLog::LogType::Error);
    return nullptr;
  }
}

void TrackController::OnEnable() {
  if (_started) return;
  _started = true;
  auto* bus = Signals::SceneBus();
  if (_playOnStart) {
    Play(_track);
    if (bus && _track) {
      bus->GetOrCreate<Signals::Tracks::PlayTrackSignal>().Track = _track;
      bus->Trigger<Signals::Tracks::PlayTrackSignal>();
    }
    // Leaves before subscribing, so the controller does not answer its own announcement by
    // starting the track again.
    return;
  }
  if (!bus) return;
  bus->Listen<Signals::Tracks::PlayTrackSignal>(this, &TrackController::OnPlayTrack);
  bus->Listen<Signals::Tracks::StopTrackSignal>(this, &TrackController::Stop);
}

void TrackController::OnPlayTrack() {
  if (auto* bus = Signals::SceneBus()) Play(bus->GetOrCreate<Signals::Tracks::PlayTrackSignal>().Track);
}

void TrackController::Play(std::shared_ptr<const Track> track) {
  if (!_audioSource || !track) return;
  auto clip = engine::AudioResources::Load(track->Clip);
  // Nothing has changed up to here, so a track whose clip does not load leaves the current music
  // and Playing() as they were.
  if (!clip) return;
  // Must follow the read of track->Clip, since the move empties track.
  _playing = std::move(track);
  _audioSource->SetClip(clip);
  _audioSource->SetLoop(true);
  _audioSource->Play();
}

void TrackController::Stop() {
  ConsoleLog::Log("[Track Controller] Stopping Track");
  _playing.reset();
  if (_audioSource) _audioSource->Stop();
}

}  // namespace Game::Audio
