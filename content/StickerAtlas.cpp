/*
 * Draws a sheet of small pictures from formulas, so no image file is involved.
 * RegisterStickerAtlas stops if the texture is already registered; otherwise it creates it, lets
 * Fill write the bytes, applies them and registers the result. Fill walks the numbered cells and
 * asks Pixel for the colour at the centre of each of their pixels. Pixel picks the shape by cell
 * number and uses Segment for digits and Star for spiked shapes. None of these functions keeps
 * state, so Fill gives the same bytes on every run.
 */
#include "content/StickerAtlas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;

constexpr int kCell = 64;
// Shapes are described in -1..1, so kCell can change without touching them, but the 8 is repeated
// in Fill's column and row arithmetic and must stay equal there.
constexpr int kSize = kCell * 8;
constexpr float kPi = 3.14159265f;

// Seven-segment digits: segments a b c d e f g as bits 0..6.
constexpr int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit indexes the table unchecked and must be 0..9. For 1 the mask 0x06 has bits 1 and 2
// set, so just the two right-hand uprights match.
bool Segment(int digit, float x, float y) {
  // x, y in -1..1; segments 0.22 thick.
  const int s = kDigitSegments[digit];
  auto h = [&](float cy) { return std::abs(y - cy) < 0.11f && std::abs(x) < 0.45f; };
  auto v = [&](float cx, float y0, float y1) { return std::abs(x - cx) < 0.11f && y > y0 && y < y1; };
  return ((s & 1) && h(0.8f)) || ((s & 2) && v(0.45f, 0, 0.8f)) || ((s & 4) && v(0.45f, -0.8f, 0)) ||
         ((s & 8) && h(-0.8f)) || ((s & 16) && v(-0.45f, -0.8f, 0)) || ((s & 32) && v(-0.45f, 0, 0.8f)) ||
         ((s & 64) && h(0));
}

// k runs 0..1 from one tip to the next: the edge is full at k = 0, and falls to inner at k = 0.5.
// With inner 0.45 the tips reach 0.85 and the notches 0.38. The angle can be negative, and adding
// 100 keeps fmod's result positive.
float Star(float x, float y, int points, float inner) {
  const float a = std::atan2(y, x) + kPi / 2;
  const float r = std::hypot(x, y);
  const float k = std::fmod(a * points / (2 * kPi) + 100.f, 1.f);
  const float edge = inner + (1 - inner) * std::abs(1 - 2 * k);
  return r < 0.85f * edge ? 1.f : 0.f;
}

// The picture of cell i at (x, y) in -1..1 (y up); alpha 0 outside it.
Color Pixel(int i, float x, float y) {
  const Color red{0.9f, 0.12f, 0.1f, 1}, yellow{1, 0.82f, 0.1f, 1}, white{1, 1, 1, 1}, black{0.06f, 0.06f, 0.07f, 1},
      blue{0.15f, 0.45f, 0.95f, 1}, green{0.2f, 0.8f, 0.3f, 1}, orange{1, 0.5f, 0.05f, 1}, purple{0.6f, 0.2f, 0.85f, 1};
  const Color none{0, 0, 0, 0};
  const float r = std::hypot(x, y);
  switch (i) {
    case 0: {  // flame
      const float w = 0.55f * (1 - (y + 1) / 2.2f) + 0.12f * std::sin(y * 9);
      if (y > -0.85f && y < 0.85f && std::abs(x) < w) return y < -0.2f ? yellow : (y < 0.3f ? orange : red);
      return none;
    }
    case 1: return Star(x, y, 5, 0.45f) > 0 ? yellow : none;
    case 2: case 4: case 5: case 6: case 7: case 8: {  // numbers 7, 1, 2, 3, 4 and 9 on plates
      // Cells 4 to 7 give the digits 1 to 4. Scaling the coordinates up shrinks the digit: its
      // half height of 0.91 becomes 0.87, inside the plate's 0.9.
      const int digit = i == 2 ? 7 : (i == 8 ? 9 : i - 3);
      if (std::abs(x) > 0.82f || std::abs(y) > 0.9f) return none;
      return Segment(digit, x * 1.2f, y * 1.05f) ? black : white;
    }
    case 3: {  // lightning bolt
      const bool upper = y > 0 && x > -0.3f + y * 0.2f - 0.25f && x < 0.15f + y * 0.25f && y < 0.9f;
      const bool lower = y <= 0.05f && x > -0.15f + y * 0.25f && x < 0.3f + y * 0.2f + 0.25f && y > -0.9f;
      return upper || lower ? yellow : none;
    }
    case 9: {  // checkers
      if (std::abs(x) > 0.85f || std::abs(y) > 0.85f) return none;
      // Adding 1 first keeps both indices at 0 or above, so the remainder is never negative. At
      // (0.1, 0.5) they are 3 and 4, an odd sum, hence black.
      const int cx = static_cast<int>(std::floor((x + 1) * 3)), cy = static_cast<int>(std::floor((y + 1) * 3));
      return (cx + cy) % 2 ? black : white;
    }
    case 10: {  // skull
      const bool head = std::hypot(x, (y - 0.15f) * 1.1f) < 0.65f || (std::abs(x) < 0.35f && y > -0.7f && y < 0);
      const bool eye = std::hypot(std::abs(x) - 0.25f, y - 0.15f) < 0.15f;
      return head && !eye ? white : (head ? black : none);
    }
    case 11: return r < 0.85f && r > 0.55f ? red : (r < 0.3f ? red : none);                     // target
    case 12: return std::abs(x) + std::abs(y) < 0.85f ? blue : none;                             // diamond
    case 13: {                                                                                  // heart
      const float yy = y - 0.1f;
      const float a = x * x + yy * yy - 0.35f;
      // Implicit heart curve: the second term widens the shape where yy is positive and narrows it
      // to a point below.
      return a * a * a - x * x * yy * yy * yy < 0 ? red : none;
    }
    case 14: return (std::abs(x) < 0.22f || std::abs(y) < 0.22f) && r < 0.85f ? green : none;  // cross
    case 15: {  // racing stripes
      if (std::abs(x) > 0.85f || std::abs(y) > 0.85f) return none;
      // The 4 keeps the sum positive; without it, negative sums would leave remainders below 0.25
      // and that half would be solid orange.
      return std::fmod(x + y + 4.f, 0.5f) < 0.25f ? orange : black;
    }
    case 16: return Star(x, y, 8, 0.6f) > 0 ? purple : none;  // burst
    case 17: {                                                 // arrow
      const bool shaft = std::abs(y) < 0.2f && x > -0.8f && x < 0.2f;
      const bool head = x >= 0.1f && x < 0.85f && std::abs(y) < (0.85f - x) * 0.9f;
      return shaft || head ? white : none;
    }
    case 18: {  // triangle warning
      const bool tri = y > -0.7f && y < 0.85f && std::abs(x) < (0.85f - y) * 0.55f;
      const bool mark = std::abs(x) < 0.08f && ((y > -0.2f && y < 0.45f) || (y > -0.5f && y < -0.35f));
      return tri ? (mark ? black : yellow) : none;
    }
    case 19: {  // wheel
      const bool tyre = r < 0.85f && r > 0.6f;
      // The remainder repeats every 60 degrees, giving six spokes. The added 4 pi is a whole
      // number of spokes, so it removes negative angles without turning the wheel.
      const float a = std::fmod(std::atan2(y, x) + 4 * kPi, kPi / 3);
      const bool spoke = r < 0.6f && (a < 0.12f || r < 0.15f);
      return tyre ? black : (spoke ? white : none);
    }
    case 20: case 21: case 22: case 23: {  // RideCity logos: a round badge with an "R" and a colour each
      const Color badge[4] = {red, blue, green, black};
      if (r > 0.88f) return none;
      if (r > 0.75f) return white;
      const bool stem = std::abs(x + 0.25f) < 0.1f && std::abs(y) < 0.5f;
      const bool bowl = std::hypot(x + 0.02f, y - 0.22f) < 0.3f && std::hypot(x + 0.02f, y - 0.22f) > 0.12f && x > -0.25f;
      const bool leg = std::abs((x - 0.05f) - (-(y + 0.05f)) * 0.55f) < 0.1f && y < 0 && y > -0.5f;
      return stem || bowl || leg ? white : badge[i - 20];
    }
    default: return none;
  }
}

void Fill(std::vector<std::uint8_t>& pixels) {
  // Clearing first leaves the rows after the 24 used cells transparent, and sizes the vector
  // whatever it held before.
  pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  for (int cell = 0; cell < kStickerCells; ++cell) {
    const int cx = (cell % 8) * kCell, cy = (cell / 8) * kCell;
    for (int py = 0; py < kCell; ++py)
      for (int px = 0; px < kCell; ++px) {
        const float x = (static_cast<float>(px) + 0.5f) / kCell * 2 - 1;
        const float y = (static_cast<float>(py) + 0.5f) / kCell * 2 - 1;
        const Color c = Pixel(cell, x, y);
        // Rows are stored bottom first, matching y up. Cell 9 starts at pixel (64, 64), which is
        // byte (64 * 512 + 64) * 4 = 131328.
        std::uint8_t* p = &pixels[(static_cast<size_t>(cy + py) * kSize + static_cast<size_t>(cx + px)) * 4];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255);
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255);
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255);
        p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255);
      }
  }
}

}  // namespace

void RegisterStickerAtlas() {
  if (engine::Textures::Find(kStickerAtlas)) return;
  auto texture = std::make_shared<engine::Texture2D>(kStickerAtlas, kSize, kSize, Color{0, 0, 0, 0});
  Fill(texture->MutablePixels());
  texture->Apply();
  texture->Wrap = engine::WrapMode::Clamp;
  // Cells lie side by side with only a thin clear margin, so smaller mipmap levels would blend
  // neighbouring stickers.
  texture->Mipmaps = false;
  texture->Regenerate = Fill;
  engine::Textures::Register(texture);
}

}  // namespace content
