#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UISystem.h"

namespace engine {

void Image::SetSprite(std::string name) {
  if (name == _sprite) return;
  _sprite = std::move(name);
  UISystem::MarkDirty();
}
void Image::SetType(ImageType t) {
  _type = t;
  UISystem::MarkDirty();
}
void Image::SetFillMethod(engine::FillMethod m) {
  _fillMethod = m;
  UISystem::MarkDirty();
}
void Image::SetFillOrigin(int o) {
  _fillOrigin = std::clamp(o, 0, 3);
  UISystem::MarkDirty();
}
void Image::SetFillAmount(float f) {
  f = std::isnan(f) ? 0.f : std::clamp(f, 0.f, 1.f);
  if (f == _fillAmount) return;
  _fillAmount = f;
  UISystem::MarkDirty();
}
void Image::SetFillClockwise(bool c) {
  _fillClockwise = c;
  UISystem::MarkDirty();
}
void Image::SetPreserveAspect(bool p) {
  _preserveAspect = p;
  UISystem::MarkDirty();
}

void RawImage::SetTexture(std::string name) {
  if (name == _texture) return;
  _texture = std::move(name);
  UISystem::MarkDirty();
}
void RawImage::SetUvRect(Rect r) {
  if (r == _uvRect) return;
  _uvRect = r;
  UISystem::MarkDirty();
}

}  // namespace engine
