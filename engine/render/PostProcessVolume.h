// The scene's post-processing: while an enabled volume is active and the camera
// renders post-processing, the final picture gets the volume's grading. Its depth of
// field focus is kept for game code and not drawn.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

struct DepthOfFieldSettings {
  bool Active = false;
  float FocusDistance = 10.f;
};

class PostProcessVolume : public Cloneable<PostProcessVolume> {
 public:
  PostProcessVolume() = default;
  PostProcessVolume(const PostProcessVolume& o)
      : Cloneable<PostProcessVolume>(o), Saturation(o.Saturation), Contrast(o.Contrast), Vignette(o.Vignette),
        DepthOfField(o.DepthOfField) {}
  ~PostProcessVolume() override { RenderRegistry<PostProcessVolume>::Remove(*this); }

  float Saturation = 1.1f;  // 1 leaves colours as they are
  float Contrast = 1.05f;
  float Vignette = 0.25f;   // 0: none
  DepthOfFieldSettings DepthOfField;

  // The first active, enabled volume, or nullptr.
  static PostProcessVolume* Active() {
    auto& v = RenderRegistry<PostProcessVolume>::Items();
    PostProcessVolume* best = nullptr;
    for (auto* p : v)
      if (!best || p->InstanceId() < best->InstanceId()) best = p;
    return best;
  }

  void OnEnable() override { RenderRegistry<PostProcessVolume>::Add(*this); }
  void OnDisable() override { RenderRegistry<PostProcessVolume>::Remove(*this); }
  RegistrySlot& Slot() { return _slot; }

 private:
  RegistrySlot _slot;
};

}  // namespace engine
