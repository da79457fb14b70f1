// The event interfaces a component implements to hear the event system, and the
// helpers that deliver events. A handler on an inactive object or a disabled
// component hears nothing. Execute calls every handler of the interface on one
// object; ExecuteHierarchy walks up from an object to the first one that has such a
// handler (a press on a button's label reaches the button). An exception thrown by a
// handler is caught and logged; the event goes on to the next handler.
#pragma once
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"

namespace engine {

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
// Before a possible drag: a drag threshold can be turned off here.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };
// Typed text and editing keys for the selected object (text fields).
struct ITextInputHandler {
  virtual ~ITextInputHandler() = default;
  virtual bool OnTextInput(std::string_view utf8) = 0;  // true when taken
  virtual bool OnEditKey(EditKey key) = 0;               // true when taken
  virtual bool WantsTextInput() const { return true; }
};

namespace detail {
void LogHandlerException(const char* what, const Ref<SceneObject>& obj);
}

struct ExecuteEvents {
  // The live handlers of interface I on obj, in component order.
  template <class I>
  static std::vector<I*> Handlers(const SceneObject* obj) {
    std::vector<I*> out;
    if (!obj || !obj->ActiveInHierarchy()) return out;
    for (auto& c : obj->Components()) {
      if (c->EngineState().destroyed || !c->Enabled()) continue;
      if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
    }
    return out;
  }
  template <class I>
  static bool CanHandle(const SceneObject* obj) {
    return !Handlers<I>(obj).empty();
  }
  // Calls fn(handler) for every handler of I on obj; true when there was one.
  // Handlers may destroy objects at once (outside a frame): every one is checked
  // before it is called.
  template <class I, class F>
  static bool Execute(SceneObject* obj, F&& fn) {
    if (!obj || !obj->ActiveInHierarchy()) return false;
    std::vector<std::pair<Ref<Component>, I*>> handlers;
    for (auto& c : obj->Components()) {
      if (c->EngineState().destroyed || !c->Enabled()) continue;
      if (auto* h = dynamic_cast<I*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
    }
    Ref<SceneObject> keep(obj);
    for (auto& [comp, h] : handlers) {
      if (!keep || !comp) continue;
      try {
        fn(*h);
      } catch (const std::exception& e) {
        detail::LogHandlerException(e.what(), keep);
      } catch (...) {
        detail::LogHandlerException("unknown exception", keep);
      }
    }
    return !handlers.empty();
  }
  // The first object from obj upwards with a handler of I.
  template <class I>
  static SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->Parent())
      if (CanHandle<I>(o)) return o;
    return nullptr;
  }
  // Executes on the first object from obj upwards that handles I; returns it.
  template <class I, class F>
  static SceneObject* ExecuteHierarchy(SceneObject* obj, F&& fn) {
    SceneObject* target = GetEventHandler<I>(obj);
    if (target) Execute<I>(target, fn);
    return target;
  }
};

}  // namespace engine
