// Small scene components shared by many screens.
//   GetBundleCode            writes the application's version into its label
//   UIToggleOverflowOnClick  a tap shows a clipped text in full for 3 s
//   Cube                     turns about its up axis, 10 degrees per second (a test prop)
//   FPS                      a marker with no behaviour
//   AtlasLookupRenderer      shows cell Index of a 2 x 2 texture atlas on its mesh renderer
#pragma once
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

class GetBundleCode : public engine::Cloneable<GetBundleCode> {
 public:
  engine::Ref<engine::Text> _text;
  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }

 private:
  bool _written = false;
};

class UIToggleOverflowOnClick : public engine::Cloneable<UIToggleOverflowOnClick> {
 public:
  static constexpr float kShowSeconds = 3;
  engine::Ref<engine::Text> _text;
  // Bound to a tap on the text; does nothing while the text is already shown in full.
  void Toggle();
  bool Toggled() const { return _toggled; }
  // Hidden mid-way: the text is cut again, so the next tap works.
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }

 private:
  engine::Routine ShowInFull();
  bool _toggled = false;
};

class Cube : public engine::Cloneable<Cube> {
 public:
  void Update() override;
};

class FPS : public engine::Cloneable<FPS> {};

// When first enabled, writes the cell of _index in a 2 x 2 atlas into its mesh
// renderer's property block: "_Offset" 1 -> (0.5, 0), 2 -> (0, 0.5), 3 -> (0.5, 0.5),
// any other -> (0, 0), and "_AtlasSize" 0.5.
class AtlasLookupRenderer : public engine::Cloneable<AtlasLookupRenderer> {
 public:
  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }
  engine::Ref<engine::MeshRenderer> _meshRenderer;

  static engine::Vec2 CellOffset(int index);
  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_meshRenderer); }

 private:
  void Apply();
  int _index = 0;
  bool _applied = false;
};
