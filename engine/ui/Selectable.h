// Base of the widgets a player presses: it follows the pointer (over, pressed) and the
// selection, and shows its state by tinting its target graphic. A widget is
// interactable when it says so and every canvas group above allows it; a widget that
// is not still blocks pointers but does not react.
//
// Derived widgets hook into presses by overriding OnPointerDown / OnPointerUp and
// calling the base at the point where the ordinary handling should run.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color Normal{1, 1, 1, 1};
  Color Highlighted{0.96f, 0.96f, 0.96f, 1};
  Color Pressed{0.78f, 0.78f, 0.78f, 1};
  Color Selected{0.96f, 0.96f, 0.96f, 1};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float ColorMultiplier = 1;
};

class Selectable : public Cloneable<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v);
  // Interactable, enabled, and allowed by the canvas groups above.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g);
  SelectableTransition Transition() const { return _transition; }
  void SetTransition(SelectableTransition t);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& c);

  SelectionState CurrentState() const;
  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }
  // Makes this the selected object of the event system.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;
  // Re-tints the target graphic for the current state.
  void UpdateVisualState();
  // The refresh pass tells it whether the canvas groups above allow interaction.
  void SetGroupsAllowInteraction(bool allow);

 private:
  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  SelectableTransition _transition = SelectableTransition::ColorTint;
  ColorBlock _colors;
  bool _pointerInside = false, _pointerDown = false, _hasSelection = false;
  bool _groupsAllow = true;
};

}  // namespace engine
