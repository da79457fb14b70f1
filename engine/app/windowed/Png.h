// Writing pictures to PNG files (stb_image_write).
#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// False with a reason when the image is empty or the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image, std::string* error = nullptr);
// Reads back what the renderer last drew (before the buffers are swapped) and writes it.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string* error = nullptr);

}  // namespace engine
