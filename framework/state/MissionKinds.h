// The mission enumerations that travel through the run state, the settings store and
// data assets. Their integer values are fixed.
#pragma once

namespace Game::Missions {

enum class MissionType : int { Story = 0, Random = 1, Cop = 2, None = 3 };

// Cargo category of a random delivery.
enum class MissionContentMain : int { Aleatorio = 0, Lanche = 1, Acai = 2, Agua = 3, Gas = 4, Criminal = 5 };

}  // namespace Game::Missions
