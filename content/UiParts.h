// Small builders for the screens the game makes in code: an anchored rect and a label in it.
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace engine {
class Component;
class RectTransform;
class Text;
}  // namespace engine

namespace content::ui_parts {

// A rect under parent anchored at anchor (0..1 of the parent), pivot on the anchor.
engine::RectTransform& Rect(const std::string& name, engine::Component& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);

// A text in such a rect; raycastTarget false lets pointers through to what is behind it.
engine::Text& Label(const std::string& name, engine::Component& parent, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& text, float fontSize, bool raycastTarget = true);

}  // namespace content::ui_parts
