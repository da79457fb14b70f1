// Helmet mounting on a rider model. HelmetPivot marks the mount point: its children are
// the mounted helmet. HideWhenUsingHelmets hides its own object (hair, cap) while the
// pivot holds a helmet; it checks when created and every time it is enabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Entities {

class HelmetPivot : public engine::Cloneable<HelmetPivot> {};

class HideWhenUsingHelmets : public engine::Cloneable<HideWhenUsingHelmets> {
 public:
  engine::Ref<HelmetPivot> _pivot;

  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  // Active exactly when the pivot has no children.
  void Refresh();
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Entities
