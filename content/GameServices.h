// The run's game services, made once with the boot scene's permanent objects (or by
// a start that skips the boot scene) and kept across scenes: localization, local
// notifications, ads and their daily counter, analytics, the bug-report dialog and the
// deep-link catcher. The scene sound: the effect controller, its listener and the
// level music with its now-playing card.
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace content {

// Once per run; later calls find the object and return it.
engine::SceneObject& BuildGameServices();

// The scene's effect controller (every configured effect) and its UI-sound listener.
engine::SceneObject& BuildSceneSound();

// A looping ambient bed (a generated clip path) heard inside a box volume.
engine::SceneObject& BuildAmbience(const std::string& clip, const engine::Vec3& center, const engine::Vec3& size,
                                   float maxVolume);

// A car's pass-by: a whoosh volume a little wider than the car, centred at center in
// the car's frame (a bike crossing it at speed is a close call). With bikesOnly it meets
// only bikes and walkers, for a car that drives over roads and past other volumes.
engine::SceneObject& AddCarPassBy(engine::SceneObject& car, const engine::Vec3& center, bool bikesOnly);

// The level music playing track (an asset under "audio/tracks"), with the card.
engine::SceneObject& BuildLevelMusic(const std::string& track);

}  // namespace content
