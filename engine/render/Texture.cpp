/*
 * Holds pixel images in memory and a registry that shares them by name. Reads and writes of pixels
 * first go through Restore, which refills a buffer that ReleasePixels dropped. Writes raise the
 * version, while dropping and refilling leave it as it was.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {
// A static inside the function is built on first use, so registration works even while other
// globals are being initialised.
std::map<std::string, std::shared_ptr<Texture2D>>& Registry() {
  static std::map<std::string, std::shared_ptr<Texture2D>> r;
  return r;
}
// Rounds to nearest rather than truncating: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, Color fill)
    : _name(std::move(name)), _width(std::max(1, width)), _height(std::max(1, height)) {
  _pixels.resize(static_cast<size_t>(_width) * _height * 4);
  for (size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = ToByte(fill.r);
    _pixels[i + 1] = ToByte(fill.g);
    _pixels[i + 2] = ToByte(fill.b);
    _pixels[i + 3] = ToByte(fill.a);
  }
}

void Texture2D::ReleasePixels() {
  if (!Regenerate || _released) return;
  // Swapping with an empty vector gives up the storage; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(_pixels);
  _released = true;
}

void Texture2D::Restore() const {
  if (!_released) return;
  // Cleared before Regenerate runs, so reading this texture from inside it does not start a second
  // restore.
  _released = false;
  _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
  Regenerate(_pixels);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Writes outside the image are dropped, whereas GetPixel clamps to the nearest edge pixel.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  Restore();
  size_t i = (static_cast<size_t>(y) * _width + x) * 4;
  _pixels[i] = ToByte(c.r);
  _pixels[i + 1] = ToByte(c.g);
  _pixels[i + 2] = ToByte(c.b);
  _pixels[i + 3] = ToByte(c.a);
  Touch();
}

Color Texture2D::GetPixel(int x, int y) const {
  Restore();
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  size_t i = (static_cast<size_t>(y) * _width + x) * 4;
  return {_pixels[i] / 255.f, _pixels[i + 1] / 255.f, _pixels[i + 2] / 255.f, _pixels[i + 3] / 255.f};
}

void Textures::Register(std::shared_ptr<Texture2D> texture) {
  if (texture) Registry()[texture->Name()] = std::move(texture);
}
std::shared_ptr<Texture2D> Textures::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
void Textures::Remove(const std::string& name) { Registry().erase(name); }
void Textures::Clear() { Registry().clear(); }

}  // namespace engine
