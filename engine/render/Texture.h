// Images the renderer samples: RGBA, 8 bits per channel, rows from the bottom up (as
// OpenGL reads them). Textures are made in code (generated atlases, sprites) and
// registered by name; materials and UI draw lists refer to them by that name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
 public:
  Texture2D(std::string name, int width, int height, Color fill = Color::White());
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Row 0 is the bottom row; 4 bytes per pixel.
  const std::vector<std::uint8_t>& Pixels() const {
    Restore();
    return _pixels;
  }
  std::vector<std::uint8_t>& MutablePixels() {
    Restore();
    Touch();
    return _pixels;
  }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  FilterMode Filter = FilterMode::Bilinear;
  WrapMode Wrap = WrapMode::Repeat;
  bool Mipmaps = true;
  // White everywhere with the picture in alpha (a glyph atlas): the GPU keeps the alpha
  // channel alone, a quarter of the memory, and samples it as white with that alpha.
  bool AlphaOnly = false;
  // Call after writing through MutablePixels from outside SetPixel.
  void Apply() { Touch(); }
  unsigned long long Version() const { return _version; }

  // A texture that can make its pixels again (a generated atlas) lets the renderer drop
  // its copy once the GPU has one: the pixels are then made again when read.
  std::function<void(std::vector<std::uint8_t>& pixels)> Regenerate;
  bool CanRelease() const { return static_cast<bool>(Regenerate); }
  void ReleasePixels();  // no-op without Regenerate; the version stays

 private:
  void Touch() { ++_version; }
  void Restore() const;
  std::string _name;
  int _width, _height;
  mutable std::vector<std::uint8_t> _pixels;
  mutable bool _released = false;
  unsigned long long _version = 1;
};

class Textures {
 public:
  // Replaces a texture of the same name.
  static void Register(std::shared_ptr<Texture2D> texture);
  static std::shared_ptr<Texture2D> Find(const std::string& name);  // nullptr when unknown
  static void Remove(const std::string& name);
  static void Clear();
};

}  // namespace engine
