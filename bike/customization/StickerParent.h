// Marks a mesh of a bike model that can carry stickers. Index is the key that sticker
// records use (unique per model); Name labels the mesh's button in sticker mode.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Code::Stickers {

class StickerParent : public engine::Cloneable<StickerParent> {
 public:
  int Index = 0;
  std::string Name;
};

}  // namespace Code::Stickers
