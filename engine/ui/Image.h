// Pictures. An Image shows a sprite by name (resolved by the renderer) tinted by its
// colour; a filled image shows only FillAmount (0..1) of it, cut horizontally,
// vertically or radially from FillOrigin. A RawImage shows a texture by name through
// a UV rectangle (a cell of an atlas).
#pragma once
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
 public:
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string name);
  ImageType Type() const { return _type; }
  void SetType(ImageType t);
  engine::FillMethod FillMethod() const { return _fillMethod; }
  void SetFillMethod(engine::FillMethod m);
  // 0 left/bottom (or the first corner for radial fills); see the renderer for radial.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int o);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float f);  // clamped to 0..1; not a number reads as 0
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool c);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool p);

  float MinWidth() const override { return 0; }
  float PreferredWidth() const override { return 0; }
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override { return 0; }
  float FlexibleHeight() const override { return -1; }

 private:
  std::string _sprite;
  ImageType _type = ImageType::Simple;
  engine::FillMethod _fillMethod = engine::FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
};

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  const std::string& Texture() const { return _texture; }
  void SetTexture(std::string name);
  Rect UvRect() const { return _uvRect; }
  void SetUvRect(Rect r);

 private:
  std::string _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
