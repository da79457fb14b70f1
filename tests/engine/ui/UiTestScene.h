// Builders for UI test scenes: a root canvas over the default 1920 x 1080 screen at
// scale 1, so a widget at anchored position p (centre anchors) sits at screen point
// (960 + p.x, 540 + p.y).
#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline constexpr engine::Vec2 ScreenCentre{960, 540};

inline engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  auto& o = engine::SceneObject::Create(name);
  auto& c = o.AddComponent<engine::Canvas>();
  c.SetSortingOrder(sortingOrder);
  return c;
}

inline engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent, engine::Vec2 pos = {},
                                       engine::Vec2 size = {100, 100}) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  auto& r = o.AddComponent<engine::RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return r;
}

inline engine::Image& MakeImage(const std::string& name, engine::Component& parent, engine::Vec2 pos = {},
                                engine::Vec2 size = {100, 100}) {
  return MakeRect(name, parent, pos, size).GetSceneObject().AddComponent<engine::Image>();
}

inline engine::Button& MakeButton(const std::string& name, engine::Component& parent, engine::Vec2 pos = {},
                                  engine::Vec2 size = {100, 100}) {
  return MakeImage(name, parent, pos, size).GetSceneObject().AddComponent<engine::Button>();
}

inline engine::Vec2 At(engine::Vec2 anchored) { return ScreenCentre + anchored; }

}  // namespace uitest
