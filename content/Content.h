// Registers the game's authored content with the engine: scenes by build index and
// path, and prefabs by name.
#pragma once

namespace content {

void RegisterAll();

// Build indices of the scenes (the boot scene is the one a start loads first).
constexpr int kBootScene = 0;

}  // namespace content
