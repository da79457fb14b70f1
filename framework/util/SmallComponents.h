// Small scene components shared by many screens.
//   GetBundleCode            writes the application's version into its label
//   UIToggleOverflowOnClick  a tap shows a clipped text in full for 3 s
//   Cube                     turns about its up axis, 10 degrees per second (a test prop)
//   FPS                      a marker with no behaviour
#pragma once
#include "engine/core/Component.h"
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
