// Physics layers. Every SceneObject sits on one of 32 layers (0..31); a layer mask is a
// 32-bit set of them. The layer names are fixed at start-up (the built-in ones below,
// more from data) and the collision matrix says which pairs of layers touch at all.
// Both are project settings: World::Reset puts them back to the defaults.
//
// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI", 6 "Road", 7 "Car", 8 "Player", 9 "Interactable", 10 "Bike", 11 "Rider",
// 12 "Cop", 13 "Sticker", 14 "Trigger", 15 "Building". The rest are free for data.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
  int Value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int value) : Value(value) {}
  constexpr operator int() const { return Value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Value >> layer) & 1; }

  static constexpr int Count = 32;
  // Layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
  static int GetMask(std::string_view first, Names... rest) {
    return GetMask({first, std::string_view(rest)...});
  }
  // Names a free layer (data-defined layers); false with a logged error when the
  // index is out of range or the name is taken by another layer.
  static bool SetLayerName(int layer, std::string_view name);
};

// The layer collision matrix: symmetric, all pairs collide by default.
class LayerCollisionMatrix {
 public:
  static void SetIgnore(int layerA, int layerB, bool ignore);
  static bool Ignores(int layerA, int layerB);
  // Layers that collide with a layer, as a mask.
  static int CollisionMask(int layer);
  // Bumped on every change, so the physics world can re-filter existing pairs.
  static unsigned Revision();
  // Back to the built-in names and an all-colliding matrix.
  static void ResetToDefaults();
};

}  // namespace engine
