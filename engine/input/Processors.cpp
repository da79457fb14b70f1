#include "engine/input/Processors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/input/InputText.h"

namespace engine {
namespace {

using input_text::EqualsNoCase;
using input_text::Trim;

struct Known {
  std::string_view name;
  InputProcessor::Kind kind;
  std::string_view params[2];  // parameter names, in positional order ("" = none)
  float defaults[2];
};

constexpr Known kKnown[] = {
    {"Scale", InputProcessor::Kind::Scale, {"factor", ""}, {1, 0}},
    {"Invert", InputProcessor::Kind::Invert, {"", ""}, {0, 0}},
    {"Normalize", InputProcessor::Kind::Normalize, {"min", "max"}, {0, 1}},
    {"Clamp", InputProcessor::Kind::Clamp, {"min", "max"}, {0, 1}},
    {"AxisDeadzone", InputProcessor::Kind::AxisDeadzone, {"min", "max"}, {0.125f, 1}},
};

// Splits at commas that are not inside parentheses.
std::vector<std::string_view> SplitTop(std::string_view s) {
  std::vector<std::string_view> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || (s[i] == ',' && depth == 0)) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    } else if (s[i] == '(') {
      ++depth;
    } else if (s[i] == ')') {
      --depth;
    }
  }
  return out;
}

std::string Fmt(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

}  // namespace

float InputProcessor::Apply(float v) const {
  switch (kind) {
    case Kind::Scale: return v * a;
    case Kind::Invert: return -v;
    case Kind::Normalize: return (v - a) / (b - a);
    case Kind::Clamp: return std::clamp(v, a, b);
    case Kind::AxisDeadzone: {
      float m = std::fabs(v);
      if (m < a) return 0.f;
      float t = std::min(1.f, (m - a) / (b - a));
      return v < 0 ? -t : t;
    }
  }
  return v;
}

Vec2 InputProcessor::Apply(Vec2 v) const {
  if (kind == Kind::AxisDeadzone) {
    float m = v.Magnitude();
    if (m < a) return {};
    float t = std::min(1.f, (m - a) / (b - a));
    return v * (t / m);
  }
  return {Apply(v.x), Apply(v.y)};
}

std::string InputProcessor::ToString() const {
  for (const Known& s : kKnown) {
    if (s.kind != kind) continue;
    std::string out(s.name);
    if (s.params[0].empty()) return out;
    out += std::string("(").append(s.params[0]) + "=" + Fmt(a);
    if (!s.params[1].empty()) out += std::string(",").append(s.params[1]) + "=" + Fmt(b);
    return out + ")";
  }
  return "?";
}

std::vector<InputProcessor> ParseProcessors(std::string_view text, std::vector<std::string>* errors) {
  std::vector<InputProcessor> out;
  auto fail = [&](std::string_view entry, const std::string& why) {
    if (errors) errors->push_back(std::string("processor '").append(entry) + "': " + why);
  };
  if (Trim(text).empty()) return out;
  for (std::string_view raw : SplitTop(text)) {
    std::string_view entry = Trim(raw);
    if (entry.empty()) {
      fail(raw, "empty entry in the list");
      continue;
    }
    std::string_view name = entry, args;
    size_t open = entry.find('(');
    if (open != std::string_view::npos) {
      if (entry.back() != ')') {
        fail(entry, "missing ')'");
        continue;
      }
      name = Trim(entry.substr(0, open));
      args = entry.substr(open + 1, entry.size() - open - 2);
    }
    const Known* known = nullptr;
    for (const Known& s : kKnown)
      if (EqualsNoCase(s.name, name)) known = &s;
    if (!known) {
      fail(entry, "unknown processor (Scale, Invert, Normalize, Clamp, AxisDeadzone)");
      continue;
    }
    float values[2] = {known->defaults[0], known->defaults[1]};
    bool ok = true;
    int position = 0;
    if (!Trim(args).empty()) {
      for (std::string_view arg : SplitTop(args)) {
        arg = Trim(arg);
        std::string_view key, value = arg;
        size_t eq = arg.find('=');
        if (eq != std::string_view::npos) {
          key = Trim(arg.substr(0, eq));
          value = arg.substr(eq + 1);
        }
        int slot = -1;
        if (key.empty()) {
          slot = position < 2 && !known->params[position].empty() ? position : -1;
          ++position;
        } else {
          for (int i = 0; i < 2; ++i)
            if (!known->params[i].empty() && EqualsNoCase(known->params[i], key)) slot = i;
        }
        if (slot < 0) {
          fail(entry, key.empty() ? "too many parameters" : std::string("unknown parameter '").append(key) + "'");
          ok = false;
          break;
        }
        auto v = input_text::ParseNumber(value);
        if (!v) {
          fail(entry, std::string("'").append(Trim(value)) + "' is not a number");
          ok = false;
          break;
        }
        values[slot] = *v;
      }
    }
    if (!ok) continue;
    InputProcessor p{known->kind, values[0], values[1]};
    if ((p.kind == InputProcessor::Kind::Normalize || p.kind == InputProcessor::Kind::AxisDeadzone) && !(p.b > p.a)) {
      fail(entry, "max must be greater than min");
      continue;
    }
    if (p.kind == InputProcessor::Kind::Clamp && p.b < p.a) {
      fail(entry, "max must not be less than min");
      continue;
    }
    out.push_back(p);
  }
  return out;
}

float ApplyAll(const std::vector<InputProcessor>& list, float v) {
  for (auto& p : list) v = p.Apply(v);
  return v;
}

Vec2 ApplyAll(const std::vector<InputProcessor>& list, Vec2 v) {
  for (auto& p : list) v = p.Apply(v);
  return v;
}

}  // namespace engine
