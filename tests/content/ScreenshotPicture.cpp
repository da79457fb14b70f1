/*
 * Decodes the PNG to four bytes per pixel, the layout At indexes, and fails the test on any other
 * picture size.
 */
#include "tests/content/ScreenshotPicture.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace screenshot_test {

void ScreenshotPicture::Load(const char* variable) {
  const char* path = std::getenv(variable);
  if (!path) GTEST_SKIP() << "no screenshot given in " << variable << " (CTest's windowed test passes one)";
  int n = 0;
  unsigned char* data = stbi_load(path, &_w, &_h, &n, 4);
  ASSERT_NE(data, nullptr) << "cannot read " << path;
  // Widening the width first keeps the product out of int.
  _px.assign(data, data + static_cast<size_t>(_w) * _h * 4);
  stbi_image_free(data);
  ASSERT_EQ(_w, 1280);
  ASSERT_EQ(_h, 720);
}

}  // namespace screenshot_test
