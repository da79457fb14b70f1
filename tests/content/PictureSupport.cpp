/*
 * Decodes a PNG into one RGBA byte buffer and measures boxes of it pixel by pixel, so a load has
 * to come before any question.
 */
#include "tests/content/PictureSupport.h"

#include <cstddef>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace picture_test {

bool Picture::Load(const char* path) {
  int n = 0;
  unsigned char* data = stbi_load(path, &_w, &_h, &n, 4);
  if (!data) return false;
  _px.assign(data, data + static_cast<size_t>(_w) * _h * 4);
  stbi_image_free(data);
  return _w == 1280 && _h == 720;
}

Rgb Picture::At(int x, int y) const {
  // Rows lie end to end, four bytes a pixel: (2, 1) at width 1280 starts at byte 5128.
  const unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

int Picture::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int n = 0;
  // x1 and y1 are exclusive, which matches the area Share divides by.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
  return n;
}

float Picture::Share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  const int all = (x1 - x0) * (y1 - y0);
  return all > 0 ? static_cast<float>(Count(x0, y0, x1, y1, test)) / static_cast<float>(all) : 0.f;
}

}  // namespace picture_test
