// The UI's sprites, generated in code and packed into one texture ("ui:sprites") so a
// screen of buttons and panels is one draw call. The built-in set:
//   "UISprite", "Background", "InputFieldBackground"  white rounded rectangles
//   "Knob", "Circle"                                  white discs
//   "Checkmark"                                       a white tick
//   "White", "Square"                                 plain white
// More can be added by name at any time (the atlas is packed again on the next Find).
// A name that is neither a sprite nor a registered texture has no frame: the UI
// draws it as a plain rectangle in the image's colour.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vec.h"

namespace engine {

struct SpriteFrame {
  std::string Texture;     // the texture to sample
  Vec2 Uv0{0, 0}, Uv1{1, 1};  // bottom-left and top-right of the sprite in it
  int Width = 0, Height = 0;  // pixels
  // The 9-slice border in pixels (left, bottom, right, top): a sliced image keeps these
  // margins at their size and stretches the middle. Zero: no border.
  Vec4 Border{0, 0, 0, 0};
};

class SpriteAtlas {
 public:
  static constexpr const char* kTextureName = "ui:sprites";
  // Adds or replaces a sprite; pixel(x, y) gives its colour, y from the bottom.
  static void Add(const std::string& name, int width, int height, const std::function<Color(int x, int y)>& pixel);
  // The sprite's frame; a registered texture of that name is a frame over the whole
  // texture; nullopt for an unknown name.
  static std::optional<SpriteFrame> Find(const std::string& name);
  static bool Has(const std::string& name);
  // Sets a sprite's 9-slice border (left, bottom, right, top pixels).
  static void SetBorder(const std::string& name, Vec4 border);
};

}  // namespace engine
