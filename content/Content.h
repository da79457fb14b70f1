// Registers the game's authored content with the engine: scenes by build index and
// path, and prefabs by name.
#pragma once
#include <string>

namespace content {

void RegisterAll();

// The name of a scene of ours that a player typed loosely: case, spaces, '-' and '_'
// do not count ("testtrack" and "test-track" give "Test Track"). Anything else comes
// back as it was.
std::string SceneName(const std::string& typed);

// Build indices of the scenes (the boot scene is the one a start loads first).
constexpr int kBootScene = 0;

}  // namespace content
