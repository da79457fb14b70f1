// Sticker images share one atlas of 8 x 8 cells; a cell is 0.125 of the atlas on
// each axis, counted from the atlas's origin row by row.
#pragma once
#include "engine/math/Vec.h"

namespace Code::Stickers {

class StickerHelper {
 public:
  static constexpr int kCellsPerRow = 8;
  static constexpr float kCellSize = 0.125f;

  // UV offset of atlas cell i: ((i mod 8) * 0.125, floor(i / 8) * 0.125).
  static engine::Vec2 GetOffsetFromIndex(int i) {
    return {static_cast<float>(i % kCellsPerRow) * kCellSize, static_cast<float>(i / kCellsPerRow) * kCellSize};
  }
};

}  // namespace Code::Stickers
