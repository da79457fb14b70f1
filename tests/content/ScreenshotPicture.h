// A windowed run's screenshot read back for checks: CTest takes the picture under a
// virtual X server and passes its file in an environment variable; without it the
// test is skipped. Pictures are 1280x720; boxes are given from the top-left.
#pragma once
#include <gtest/gtest.h>

#include <vector>

namespace screenshot_test {

struct Rgb {
  float r, g, b;
};

class ScreenshotPicture : public ::testing::Test {
 protected:
  // Reads the PNG named by the variable; skips the test when it is not set. Callers
  // return when IsSkipped() or HasFatalFailure().
  void Load(const char* variable);
  Rgb At(int x, int y) const {
    const unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
  }
  // The share of a box's pixels that pass a test.
  template <class F>
  float Share(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) n += test(At(x, y)) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(all);
  }
  int _w = 0, _h = 0;
  std::vector<unsigned char> _px;
};

}  // namespace screenshot_test
