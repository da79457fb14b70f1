/*
 * Turns RGBA pixels, given directly or read back from a renderer, into a PNG, and reports failure
 * through an optional error string.
 */
#include "engine/app/windowed/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // private to this file: other code may build its own copy
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image, std::string* error) {
  // Four bytes per pixel: a 2x3 image must hold exactly 24, or stb would read past the buffer. The
  // cast makes the product size_t before it can overflow int.
  if (image.Empty() || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
    if (error) *error = "there is no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4)) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string* error) {
  PixelImage img;
  if (!renderer.ReadPixels(img)) {
    if (error) *error = "the picture could not be read back";
    return false;
  }
  return WritePng(path, img, error);
}

}  // namespace engine
