/*
 * Keeps the 32 layer names and the collision matrix in one shared LayerSettings, which the static
 * methods reach through Settings(). Names become indices by a scan of the table, and indices
 * become mask bits; the matrix is one 32-bit row per layer. Matrix changes and resets raise a
 * revision number that a reader can compare with the last one it saw.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerSettings {
  std::array<std::string, 32> names;
  std::array<unsigned, 32> collides;  // row i: bit j set when i and j collide
  unsigned revision = 1;
  LayerSettings() { Reset(); }
  void Reset() {
    names = {};
    const char* builtIn[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Road", "Car",
                             "Player", "Interactable", "Bike", "Rider", "Cop", "Sticker", "Trigger", "Building"};
    for (int i = 0; i < 16; ++i) names[i] = builtIn[i];
    collides.fill(~0u);
    // Raised, not set back to 1, so a reset also shows as a change to whoever kept an older
    // number.
    ++revision;
  }
};

LayerSettings& Settings() {
  static LayerSettings s;
  return s;
}

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this an empty name could match one of them,
  // such as layer 3.
  if (name.empty()) return -1;
  auto& s = Settings();
  for (int i = 0; i < 32; ++i)
    if (s.names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return InRange(layer) ? Settings().names[layer] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l < 0)
      Log::Error("[Physics] Unknown layer name '" + std::string(n) + "' in a layer mask");
    else
      mask |= 1 << l;
  }
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (auto& n : names) mask |= GetMask({std::string_view(n)});
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (!InRange(layer)) {
    Log::Error("[Physics] Layer index " + std::to_string(layer) + " is out of range 0..31");
    return false;
  }
  // An empty name gives -1 here, so it passes and clears the layer's name; giving a layer its own
  // name again passes too.
  int other = NameToLayer(name);
  if (other >= 0 && other != layer) {
    Log::Error("[Physics] Layer name '" + std::string(name) + "' is already layer " + std::to_string(other));
    return false;
  }
  Settings().names[layer] = std::string(name);
  return true;
}

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) {
    Log::Error("[Physics] Layer collision pair (" + std::to_string(a) + ", " + std::to_string(b) + ") is out of range");
    return;
  }
  auto& s = Settings();
  if (ignore) {
    // Both rows are written because Ignores reads only row a: for layers 7 and 12, row 7 loses bit
    // 12 and row 12 loses bit 7.
    s.collides[a] &= ~(1u << b);
    s.collides[b] &= ~(1u << a);
  } else {
    s.collides[a] |= 1u << b;
    s.collides[b] |= 1u << a;
  }
  ++s.revision;
}

bool LayerCollisionMatrix::Ignores(int a, int b) {
  if (!InRange(a) || !InRange(b)) return true;
  return !((Settings().collides[a] >> b) & 1u);
}

int LayerCollisionMatrix::CollisionMask(int layer) {
  return InRange(layer) ? static_cast<int>(Settings().collides[layer]) : 0;
}

unsigned LayerCollisionMatrix::Revision() { return Settings().revision; }

void LayerCollisionMatrix::ResetToDefaults() { Settings().Reset(); }

}  // namespace engine
