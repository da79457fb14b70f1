// A screenshot as the windowed checks read it: RGBA pixels of a 1280x720 PNG, counted
// or shared over boxes given from the top-left.
#pragma once
#include <functional>
#include <vector>

namespace picture_test {

struct Rgb {
  float r, g, b;
};

class Picture {
 public:
  // False when the file cannot be read or is not 1280x720.
  bool Load(const char* path);
  Rgb At(int x, int y) const;
  // Pixels in a box that pass a test, and their share of the box.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
  float Share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;

 private:
  int _w = 0, _h = 0;
  std::vector<unsigned char> _px;
};

}  // namespace picture_test
