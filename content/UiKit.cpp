/*
 * Builds UI pieces by creating a scene object, adding components to it and returning the component
 * the caller goes on to configure. Rect is the base of most of them: Label and Panel add a text or
 * an image to the object it made, PushButton adds a button and a caption to a Panel, and Field
 * turns a Panel with two Labels into a text field.
 */
#include "content/UiKit.h"

#include "engine/core/SceneObject.h"

namespace content::ui {

using engine::Vec2;

engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  auto& canvas = engine::SceneObject::Create(name, parent).AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

engine::RectTransform& Rect(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position,
                            Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<engine::RectTransform>();
  r.SetAnchors(anchor, anchor);
  // With the pivot on the anchor, position is the gap to that edge or corner: anchor {1, 1} with
  // position {-16, -16} leaves 16 units to the parent's top and right.
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

engine::RectTransform& Fill(const std::string& name, engine::Component& parent) {
  auto& r = engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<engine::RectTransform>();
  r.SetAnchors({0, 0}, {1, 1});
  r.SetPivot({0.5f, 0.5f});
  // The size delta is added to the span between the anchors, so zero keeps the rect exactly as
  // large as its parent, also when the parent is resized.
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return r;
}

engine::Text& Label(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize, engine::TextAnchor alignment) {
  auto& label = Rect(name, parent, anchor, position, size).GetSceneObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  // Captions and hints lie over the image of their button or field, which has to stay the thing
  // the pointer hits.
  label.SetRaycastTarget(false);
  return label;
}

engine::Image& Panel(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                     engine::Color color) {
  auto& image = Rect(name, parent, anchor, position, size).GetSceneObject().AddComponent<engine::Image>();
  image.SetSprite("UISprite");
  image.SetType(engine::ImageType::Sliced);
  image.SetColor(color);
  return image;
}

engine::Button& PushButton(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position,
                           Vec2 size, const std::string& caption, engine::Color color, float fontSize) {
  auto& image = Panel(name, parent, anchor, position, size, color);
  auto& button = image.GetSceneObject().AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  engine::ColorBlock tints;
  tints.Highlighted = {1.08f, 1.08f, 1.08f, 1};
  tints.Selected = {1.12f, 1.12f, 1.12f, 1};
  tints.Pressed = {0.7f, 0.7f, 0.7f, 1};
  tints.Disabled = {0.45f, 0.45f, 0.45f, 0.6f};
  button.SetColors(tints);
  auto& rect = *image.GetSceneObject().GetComponent<engine::RectTransform>();
  Label("Text", rect, {0.5f, 0.5f}, {}, size, caption, fontSize);
  return button;
}

engine::Text* Caption(const engine::Button& button) {
  return button.GetSceneObject().GetComponentInChildren<engine::Text>(true);
}

engine::InputField& Field(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                          const std::string& placeholder, engine::InputContentType type) {
  auto& background = Panel(name, parent, anchor, position, size, kFieldColor);
  auto& rect = *background.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& field = background.GetSceneObject().AddComponent<engine::InputField>();
  field.SetTargetGraphic(&background);
  field.SetContentType(type);
  // The 32 units taken off the width of a centred rect leave a 16-unit margin on both sides. The
  // hint uses the same rect, so typed text appears where the hint stood.
  auto& text = Label("Text", rect, {0.5f, 0.5f}, {}, size - Vec2{32, 0}, "", 30, engine::TextAnchor::MiddleLeft);
  auto& hint = Label("Placeholder", rect, {0.5f, 0.5f}, {}, size - Vec2{32, 0}, placeholder, 30,
                     engine::TextAnchor::MiddleLeft);
  hint.SetColor(engine::Color{1, 1, 1, 0.4f});
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

}  // namespace content::ui
