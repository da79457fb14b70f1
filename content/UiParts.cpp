/*
 * Label builds on Rect: Rect makes a child object with its anchor and pivot on one point, and
 * Label adds a text to that same object and returns it for further styling.
 */
#include "content/UiParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui_parts {

engine::RectTransform& Rect(const std::string& name, engine::Component& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<engine::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

engine::Text& Label(const std::string& name, engine::Component& parent, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& text, float fontSize, bool raycastTarget) {
  auto& label = Rect(name, parent, anchor, position, size).GetSceneObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  // Only false is written; true leaves the text's own default as it is.
  if (!raycastTarget) label.SetRaycastTarget(false);
  return label;
}

}  // namespace content::ui_parts
