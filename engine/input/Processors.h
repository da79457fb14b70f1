// Processors change a binding's or an action's value after it is read, written as a
// comma-separated list: "Scale(factor=15)", "Invert,Clamp(min=-1,max=1)". Parameters
// are named or, in the order listed below, positional ("Normalize(0,1)").
//
//   Scale(factor=1)                 v * factor
//   Invert                          -v
//   Normalize(min=0, max=1)         (v - min) / (max - min)
//   Clamp(min=0, max=1)             v held inside min..max
//   AxisDeadzone(min=0.125, max=1)  0 inside min, then rescaled so max reads 1 (sign kept)
//
// On a vector each applies per component, except AxisDeadzone, which works on the length.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct InputProcessor {
  enum class Kind { Scale, Invert, Normalize, Clamp, AxisDeadzone };
  Kind kind = Kind::Scale;
  float a = 1, b = 0;  // factor; or min, max

  float Apply(float v) const;
  Vec2 Apply(Vec2 v) const;
  std::string ToString() const;
};

// Parses a processor list. Entries that cannot be used are left out, each with a line
// added to errors (when given) saying why; the rest still apply.
std::vector<InputProcessor> ParseProcessors(std::string_view text, std::vector<std::string>* errors = nullptr);

float ApplyAll(const std::vector<InputProcessor>& list, float v);
Vec2 ApplyAll(const std::vector<InputProcessor>& list, Vec2 v);

}  // namespace engine
