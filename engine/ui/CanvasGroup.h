// A group over a UI subtree: its alpha multiplies the alpha of every graphic below;
// with Interactable off no widget below reacts; with BlocksRaycasts off nothing below
// is hit (pointers pass through to what lies underneath). Nested groups multiply and
// combine, unless a group ignores the ones above it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float a);  // clamped to 0..1
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v);
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v);
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v);

  // What the groups on obj and above say, combined.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const SceneObject& obj);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
