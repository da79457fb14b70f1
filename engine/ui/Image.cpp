/*
 * Setters for the picture state of Image and RawImage; they store values, limiting the fill origin
 * and amount, and trigger no layout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>


namespace engine {

void Image::SetSprite(std::string name) {
  _sprite = std::move(name);
}
void Image::SetType(ImageType t) {
  _type = t;
}
void Image::SetFillMethod(engine::FillMethod m) {
  _fillMethod = m;
}
void Image::SetFillOrigin(int o) {
  _fillOrigin = std::clamp(o, 0, 3);
}
void Image::SetFillAmount(float f) {
  // NaN is tested first because std::clamp would pass it through, its comparisons all being false.
  f = std::isnan(f) ? 0.f : std::clamp(f, 0.f, 1.f);
  _fillAmount = f;
}
void Image::SetFillClockwise(bool c) {
  _fillClockwise = c;
}
void Image::SetPreserveAspect(bool p) {
  _preserveAspect = p;
}

void RawImage::SetTexture(std::string name) {
  _texture = std::move(name);
}
void RawImage::SetUvRect(Rect r) {
  _uvRect = r;
}

}  // namespace engine
