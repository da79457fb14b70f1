// The colours of the rarity grades of riders, equipment, parts, stickers and store items.
#pragma once
#include "engine/math/Vec.h"

namespace Code {

struct RarityColors {
  static constexpr engine::Color Null{0, 0, 0, 0.04f};
  static constexpr engine::Color Common{0.49f, 0.49f, 0.49f, 1};
  static constexpr engine::Color Rare{0.31f, 0.53f, 0.78f, 1};
  static constexpr engine::Color Legendary{0.78f, 0.47f, 0.21f, 1};
  static constexpr engine::Color Epic{0.5f, 0.05f, 0.78f, 1};

  // 0 Common, 1 Rare, 2 Legendary, 3 Epic; any other value Null.
  static constexpr engine::Color GetColor(int rarity) {
    switch (rarity) {
      case 0: return Common;
      case 1: return Rare;
      case 2: return Legendary;
      case 3: return Epic;
      default: return Null;
    }
  }
};

}  // namespace Code
