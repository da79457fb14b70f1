// Binds functions to UI events of its object without writing a component: scenes
// use it for "pointer passes over", "pointer lifted here" and the like. Like any drag
// handler, it takes the drags that start on its object.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag,
  BeginDrag, Drag, EndDrag, Drop, Scroll, Select, Deselect, Submit, Cancel
};

class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public ISelectHandler, public IDeselectHandler, public ISubmitHandler,
                     public ICancelHandler {
 public:
  using Callback = std::function<void(BaseEventData&)>;
  EventTrigger() = default;
  // A copy has no callbacks: they belong to the trigger they were added to.
  EventTrigger(const EventTrigger& o) : Cloneable<EventTrigger>(o) {}

  int AddListener(EventTriggerType type, Callback fn);
  void RemoveListener(int id);
  void RemoveAllListeners();

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
  void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }
  void OnSubmit(BaseEventData& e) override { Fire(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Fire(EventTriggerType::Cancel, e); }

 private:
  struct Entry {
    int id;
    EventTriggerType type;
    Callback fn;
  };
  void Fire(EventTriggerType type, BaseEventData& e);
  std::vector<Entry> _entries;
  int _nextId = 0;
};

}  // namespace engine
