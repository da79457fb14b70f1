// The surface under a bike's drive wheel, as the controller last saw it.
#pragma once

namespace Plugins::VelkoBike {

enum class GroundType { Dirt = 0, Asphalt = 1, Air = 2 };

}  // namespace Plugins::VelkoBike
