// Marker of a crash respawn point. The level restart takes the nearest active one.
#pragma once
#include "engine/core/Component.h"

namespace Game::Entities {

class RespawnAnchor : public engine::Cloneable<RespawnAnchor> {};

}  // namespace Game::Entities
