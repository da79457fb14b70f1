// The game's own sounds, made in code and registered with the engine's sound
// resources by path, so nothing recorded ships with the game:
//   "sfx/<name>"     UI clicks, stings and jingles (see the effect folders asset)
//   "Whoosh01".."Whoosh03"   traffic pass-bys
//   "ambience/<name>"        looping beds
//   "music/<name>"           three looping tracks ("Avenida", "Garagem", "Madrugada")
// Every clip is deterministic; registering again is harmless.
#pragma once
#include <string>
#include <vector>

namespace Game::Audio {

void RegisterGeneratedSounds();

// The paths RegisterGeneratedSounds provides.
std::vector<std::string> GeneratedSoundPaths();

}  // namespace Game::Audio
