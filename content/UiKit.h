// Small builders for the menus' UI made in code: a canvas, rects anchored in their
// parent, labels, panels, buttons and text fields, in the game's menu look.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

inline constexpr engine::Color kPanelColor{0.09f, 0.1f, 0.14f, 0.94f};
inline constexpr engine::Color kButtonColor{0.96f, 0.62f, 0.1f, 1};
inline constexpr engine::Color kQuietButtonColor{0.22f, 0.25f, 0.32f, 1};
inline constexpr engine::Color kFieldColor{0.04f, 0.05f, 0.07f, 1};

// A screen-space canvas scaled from 1920x1080 on its own object.
engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// A rect under parent anchored and pivoted at anchor (0..1 of the parent).
engine::RectTransform& Rect(const std::string& name, engine::Component& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
// A rect that fills its parent.
engine::RectTransform& Fill(const std::string& name, engine::Component& parent);
engine::Text& Label(const std::string& name, engine::Component& parent, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A sliced panel picture.
engine::Image& Panel(const std::string& name, engine::Component& parent, engine::Vec2 anchor, engine::Vec2 position,
                     engine::Vec2 size, engine::Color color = kPanelColor);
// A button with a sliced background, pressed and disabled tints and a centred caption.
engine::Button& PushButton(const std::string& name, engine::Component& parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                           engine::Color color = kButtonColor, float fontSize = 34);
// The caption of a button made by PushButton.
engine::Text* Caption(const engine::Button& button);
engine::InputField& Field(const std::string& name, engine::Component& parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, const std::string& placeholder,
                          engine::InputContentType type = engine::InputContentType::Standard);

}  // namespace content::ui
