// The sticker atlas "stickers/atlas": 8 x 8 cells of 64 pixels on a clear background,
// drawn in code (shapes, numbers, flames and a few RideCity logos); cell i is at
// column i mod 8, row i / 8 counted from the bottom, as the stickers' UV offsets say.
#pragma once

namespace content {

inline constexpr const char* kStickerAtlas = "stickers/atlas";
inline constexpr int kStickerCells = 24;  // cells with a picture

// Registers the atlas texture (again, if the textures were cleared).
void RegisterStickerAtlas();

}  // namespace content
