// The bikes' sounds, made by the game at first use (no recorded audio ships): for each
// gameplay bike and exhaust ("<model>_00", "<model>_01", "<model>_none") an engine
// sweep rising over four seconds for accelerating, the same falling for decelerating,
// an idle note and a rev-limiter stutter; and the shared clips (backfires, gear change,
// tyres on dirt and asphalt, wind, ignition, tyre squeal, turbo whistle and blow-off,
// grinding). All mono. Also the bike's sound object with its engine sources, and the
// effects that go with it: backfire flames, burnout smoke, plate and peg sparks on
// their trigger volumes, and the exhaust tip that glows with the engine's heat.
#pragma once

namespace engine {
class SceneObject;
}
namespace VelkoBike {
class VelkoBike;
}

namespace content {

void RegisterBikeSounds();
// Adds the "Sound" object (VelkoSound with its engine, turbo, backfire and grind sources).
void AddBikeSound(engine::SceneObject& bikeRoot, VelkoBike::VelkoBike& bike);
// Adds the particle effects, spark volumes and the glowing exhaust tip (after AddBikeSound).
void AddBikeEffects(engine::SceneObject& bikeRoot, VelkoBike::VelkoBike& bike);

}  // namespace content
