// Registers the game's authored content with the engine: scenes by build index and
// path, and prefabs by name.
#pragma once
#include "framework/services/GameInstaller.h"

namespace content {

void RegisterAll();

// The installer's hooks for the permanent services of the higher layers (the
// player's level service).
Code::GlobalControllers::InstallHooks InstallHooks();

// Build indices of the scenes (the boot scene is the one a start loads first).
constexpr int kBootScene = 0;

}  // namespace content
