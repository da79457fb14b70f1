/*
 * Feeds presses, moves and releases into the EventSystem and checks which widgets hear them and in
 * what order. Scenes come from the uitest helpers; recorder components write what they hear into
 * one log shared by the fixture, so the order across widgets can be compared too. Each input goes
 * to the topmost hit object and from there up its parents to one that handles it. Calls on the
 * event system act at once, except for posted events and for hover changes caused by moving
 * widgets, which wait for a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using uitest::At;

namespace {

// Writes every pointer event its object hears as "name.Event".
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
  // Not owned: it points to the fixture's log, so several recorders write into one list and their
  // order relative to each other is kept.
  std::vector<std::string>* log;
  // Filled together in OnDrag, so the same index in both belongs to the same drag event.
  std::vector<Vec2> dragDeltas, dragPositions;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Rec(const char* what) { log->push_back(Name() + "." + what); }
  void OnPointerEnter(PointerEventData&) override { Rec("Enter"); }
  void OnPointerExit(PointerEventData&) override { Rec("Exit"); }
  void OnPointerDown(PointerEventData&) override { Rec("Down"); }
  void OnPointerUp(PointerEventData&) override { Rec("Up"); }
  void OnPointerClick(PointerEventData&) override { Rec("Click"); }
  void OnBeginDrag(PointerEventData&) override { Rec("BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    Rec("Drag");
    dragDeltas.push_back(e.Delta);
    dragPositions.push_back(e.Position);
  }
  void OnEndDrag(PointerEventData&) override { Rec("EndDrag"); }
  void OnDrop(PointerEventData&) override { Rec("Drop"); }
};

// Hears presses and hovering only (takes no drags).
struct PressRecorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                       IPointerClickHandler {
  std::vector<std::string>* log;
  explicit PressRecorder(std::vector<std::string>* l) : log(l) {}
  void Rec(const char* what) { log->push_back(Name() + "." + what); }
  void OnPointerEnter(PointerEventData&) override { Rec("Enter"); }
  void OnPointerExit(PointerEventData&) override { Rec("Exit"); }
  void OnPointerDown(PointerEventData&) override { Rec("Down"); }
  void OnPointerUp(PointerEventData&) override { Rec("Up"); }
  void OnPointerClick(PointerEventData&) override { Rec("Click"); }
};

// Put beside a button to show that an exception from one click handler does not keep the click
// from the others.
struct Thrower : Component, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

class EventSystemTest : public testing_support::EngineTest {
 protected:
  // Taken once when the fixture is built and used throughout, even by the test that resets the
  // world between its cases.
  EventSystem& es = EventSystem::Current();
  std::vector<std::string> log;
  // Returns the log entries that begin with the prefix, in order. A search with rfind from
  // position 0 can match only at the very start, so "List.Click" does not match in the middle of
  // an entry.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

}  // namespace

TEST_F(EventSystemTest, ButtonClickByPointerRunsTheListenerOnce) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Play", canvas);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });

  es.PointerDown(At({10, -20}));
  EXPECT_EQ(clicks, 0) << "a press alone is not a click";
  es.PointerUp(At({10, -20}));
  EXPECT_EQ(clicks, 1);

  EXPECT_TRUE(es.Click(button));
  EXPECT_EQ(clicks, 2);
  button.OnClick.RemoveAllListeners();
  // The return value tells that the click reached the button, not that anything listened: it stays
  // true with no listeners left.
  EXPECT_TRUE(es.Click(button));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ReleasingOutsideTheButtonIsNoClick) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Play", canvas);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  es.PointerDown(At({0, 0}));
  // The press began on the button, but the release finds another place under the pointer, and a
  // click needs both on the same widget.
  es.PointerMove(At({300, 0}));
  es.PointerUp(At({300, 0}));
  EXPECT_EQ(clicks, 0);
  // Sliding back over it before letting go still clicks.
  es.PointerDown(At({0, 0}), 3);
  // The number is the pointer's id and must be the same from press to release, as each pointer has
  // a press of its own.
  es.PointerMove(At({300, 0}), 3);
  es.PointerMove(At({5, 0}), 3);
  es.PointerUp(At({5, 0}), 3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressOnALabelReachesTheButtonUnderIt) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Play", canvas);
  auto& label = uitest::MakeRect("Label", button, {}, {80, 40}).GetSceneObject().AddComponent<Text>();
  label.SetText("Jogar");
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  // The label is what gets hit, but it handles no clicks, so the press climbs to its parent, the
  // button.
  EXPECT_EQ(es.ObjectAt(At({0, 0})), &label.GetSceneObject());
  EXPECT_TRUE(es.Click(label));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherATapReachesIt) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(Image& cover);
    bool reaches;
  };
  const Case cases[] = {
      {"opaque cover", [](Image&) {}, false},
      {"transparent cover still blocks", [](Image& c) { c.SetColor({1, 1, 1, 0}); }, false},
      {"cover not a raycast target", [](Image& c) { c.SetRaycastTarget(false); }, true},
      {"cover in a group that lets pointers through",
       [](Image& c) { c.GetSceneObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, true},
      {"cover inactive", [](Image& c) { c.GetSceneObject().SetActive(false); }, true},
      {"cover disabled", [](Image& c) { c.SetEnabled(false); }, true},
      {"cover moved aside", [](Image& c) { c.GetRectTransform().SetAnchoredPosition({400, 0}); }, true},
  };
  for (const Case& c : cases) {
    // Each case needs a scene of its own; the canvas and cover of the case before would otherwise
    // still lie over the new button.
    World::Get().Reset();
    auto& canvas = uitest::MakeCanvas();
    auto& button = uitest::MakeButton("Play", canvas);
    // Made after the button on the same canvas, so it lies on top, and at 300 by 300 it hides the
    // button's centre. Moved to x 400 it spans 250 to 550 and leaves the centre free.
    auto& cover = uitest::MakeImage("Cover", canvas, {}, {300, 300});
    c.setup(cover);
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(es.Click(button), c.reaches) << c.name;
    EXPECT_EQ(clicks, c.reaches ? 1 : 0) << c.name;
  }
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresTapsButStillBlocks) {
  auto& canvas = uitest::MakeCanvas();
  auto& behind = uitest::MakeButton("Behind", canvas);
  // The panel is a bare rect with nothing to hit; it is there to carry the group that is added
  // later.
  auto& panel = uitest::MakeRect("Panel", canvas, {}, {400, 400});
  auto& front = uitest::MakeButton("Front", panel);
  int behindClicks = 0, frontClicks = 0;
  behind.OnClick.AddListener([&] { ++behindClicks; });
  front.OnClick.AddListener([&] { ++frontClicks; });

  // A switched-off button still stops the pointer, so the tap is lost and does not fall through to
  // the button behind.
  front.SetInteractable(false);
  es.Click(front);
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(behindClicks, 0) << "a disabled widget still takes the hit";
  EXPECT_EQ(front.CurrentState(), SelectionState::Disabled);

  front.SetInteractable(true);
  auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
  // The button's own flag is on again here; the group above it is enough to make IsInteractable
  // false.
  group.SetInteractable(false);
  es.Click(front);
  EXPECT_EQ(frontClicks, 0) << "a group above can switch interaction off";
  EXPECT_FALSE(front.IsInteractable());
  group.SetInteractable(true);
  es.Click(front);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemTest, TopmostTargetWinsTheHit) {
  // Later siblings draw over earlier ones; canvases sort by order, then by creation.
  auto& back = uitest::MakeCanvas("Back", 0);
  auto& a = uitest::MakeImage("A", back);
  auto& b = uitest::MakeImage("B", back);
  EXPECT_EQ(es.ObjectAt(At({})), &b.GetSceneObject());
  a.GetTransform().SetAsLastSibling();
  EXPECT_EQ(es.ObjectAt(At({})), &a.GetSceneObject()) << "moving a sibling last brings it to the front";

  // Both canvases have order 0, so the one created later is in front, whatever the order of
  // siblings inside the first.
  auto& later = uitest::MakeCanvas("Later", 0);
  auto& c = uitest::MakeImage("C", later);
  EXPECT_EQ(es.ObjectAt(At({})), &c.GetSceneObject());

  back.SetSortingOrder(5);
  EXPECT_EQ(es.ObjectAt(At({})), &a.GetSceneObject()) << "a higher sorting order is on top";

  // A nested canvas with its own sorting is a layer of its own.
  auto& popup = uitest::MakeRect("Popup", later, {}, {200, 200});
  auto& popupCanvas = popup.GetSceneObject().AddComponent<Canvas>();
  // With its own sorting the nested canvas is ranked by its order 10 against all the others, ahead
  // of 5, although its parent canvas has order 0.
  popupCanvas.SetOverrideSorting(true);
  popupCanvas.SetSortingOrder(10);
  auto& d = uitest::MakeImage("D", popup);
  EXPECT_EQ(es.ObjectAt(At({})), &d.GetSceneObject());

  // The hits come front to back: D at order 10, then A and B at order 5 with A first since it
  // became the last sibling, then C at order 0.
  auto hits = UISystem::RaycastAll(At({}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].Object, &d.GetSceneObject());
  EXPECT_EQ(hits[1].Object, &a.GetSceneObject());
  EXPECT_EQ(hits[2].Object, &b.GetSceneObject());
  EXPECT_EQ(hits[3].Object, &c.GetSceneObject());
  EXPECT_GT(hits[0].Depth, hits[1].Depth);
}

TEST_F(EventSystemTest, RectMaskClipsHitsToItsPaddedRect) {
  auto& canvas = uitest::MakeCanvas();
  auto& viewport = uitest::MakeRect("Viewport", canvas, {}, {200, 100});
  auto& mask = viewport.GetSceneObject().AddComponent<RectMask2D>();
  auto& item = uitest::MakeImage("Item", viewport, {}, {600, 600});
  // The viewport reaches 100 to each side and 50 up and down, so (90, 40) is inside while x 150 is
  // not, although the item itself extends to 300.
  EXPECT_EQ(es.ObjectAt(At({90, 40})), &item.GetSceneObject());
  EXPECT_EQ(es.ObjectAt(At({150, 0})), nullptr) << "outside the mask the item is not there";
  // Padding of 50 on the right moves that edge from 100 to 50, so x 60 now misses and x 40 still
  // hits.
  mask.SetPadding({0, 0, 50, 0});  // right padding
  EXPECT_EQ(es.ObjectAt(At({60, 0})), nullptr);
  EXPECT_EQ(es.ObjectAt(At({40, 0})), &item.GetSceneObject());
  auto& draws = UISystem::DrawList();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(draws[0].Clipped);
  // In screen coordinates the centre is (960, 540): x runs from 960 - 100 = 860 to 960 + 100 - 50
  // = 1010, and y from 490 to 590.
  EXPECT_EQ(draws[0].Clip, Rect::MinMax(860, 490, 1010, 590));
}

TEST_F(EventSystemTest, AHeldPointerEntersAndExitsWidgetsItSlidesOver) {
  auto& canvas = uitest::MakeCanvas();
  auto& a = uitest::MakeImage("A", canvas, {-200, 0});
  auto& b = uitest::MakeImage("B", canvas, {200, 0});
  a.GetSceneObject().AddComponent<PressRecorder>(&log);
  b.GetSceneObject().AddComponent<PressRecorder>(&log);

  // Id 0 stands for a touch here, which has no hover before it lands: entering and pressing come
  // with the same call, and the release also ends the hover over B.
  es.PointerDown(At({-200, 0}), 0);
  es.PointerMove(At({0, 0}), 0);
  es.PointerMove(At({200, 0}), 0);
  es.PointerUp(At({200, 0}), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"}))
      << "the press stays with A: it gets the release, nobody gets a click, and a touch leaves on release";
}

TEST_F(EventSystemTest, EnterAndExitGoUpToTheCommonParentOnly) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeImage("Panel", canvas, {}, {800, 400});
  auto& left = uitest::MakeImage("Left", panel, {-200, 0});
  auto& right = uitest::MakeImage("Right", panel, {200, 0});
  for (Component* c : {static_cast<Component*>(&panel), static_cast<Component*>(&left), static_cast<Component*>(&right)})
    c->GetSceneObject().AddComponent<PressRecorder>(&log);
  // Going from Left to Right, the panel is parent to both and hears nothing. At (0, 150) the
  // pointer is over the panel alone, so just Right is left, and at (0, 500) it is outside the
  // panel, which reaches 200 up.
  es.PointerMove(At({-200, 0}));
  es.PointerMove(At({200, 0}));
  es.PointerMove(At({0, 150}));
  es.PointerMove(At({0, 500}));
  EXPECT_EQ(log, (std::vector<std::string>{"Left.Enter", "Panel.Enter", "Left.Exit", "Right.Enter", "Right.Exit",
                                           "Panel.Exit"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdReportsPositionsAndDeltas) {
  auto& canvas = uitest::MakeCanvas();
  auto& stick = uitest::MakeImage("Stick", canvas, {}, {400, 400});
  auto& rec = stick.GetSceneObject().AddComponent<Recorder>(&log);
  es.PointerDown(At({0, 0}), 0);
  // 4 is still inside the threshold, so there is no drag event, but the position is remembered:
  // the first delta below is counted from here, 30 - 4 = 26, and not from the press.
  es.PointerMove(At({4, 0}), 0);
  EXPECT_TRUE(Only("Stick.Drag").empty()) << "inside the drag threshold nothing drags yet";
  es.PointerMove(At({30, 10}), 0);
  es.PointerMove(At({50, 10}), 0);
  // The pressed widget is also the one that drags, and the release is over it, so it still gets
  // its click, between the release and the end of the drag.
  es.PointerUp(At({50, 10}), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Stick.Enter", "Stick.Down", "Stick.BeginDrag", "Stick.Drag", "Stick.Drag",
                                           "Stick.Up", "Stick.Click", "Stick.EndDrag", "Stick.Exit"}));
  ASSERT_EQ(rec.dragDeltas.size(), 2u);
  EXPECT_EQ(rec.dragDeltas[0], (Vec2{26, 10}));
  EXPECT_EQ(rec.dragDeltas[1], (Vec2{20, 0}));
  EXPECT_EQ(rec.dragPositions[1], At({50, 10}));
}

TEST_F(EventSystemTest, DraggingAParentCancelsThePressOfTheButtonUnderThePointer) {
  auto& canvas = uitest::MakeCanvas();
  auto& list = uitest::MakeImage("List", canvas, {}, {600, 600});
  // The list takes drags and the button does not, so a drag that begins on the button belongs to
  // the list.
  list.GetSceneObject().AddComponent<Recorder>(&log);
  auto& button = uitest::MakeButton("Item", list);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  // Once the drag starts on another object than the pressed one, the press is ended early. That is
  // why the release, though it may still be over the button, clicks neither the button nor the
  // list.
  es.Drag(At({0, 0}), At({0, 40}), 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsPointerDown()) << "the button was told the press ended";
  EXPECT_EQ(Only("List.BeginDrag").size(), 1u);
  EXPECT_EQ(Only("List.EndDrag").size(), 1u);
  EXPECT_TRUE(Only("List.Click").empty());
}

TEST_F(EventSystemTest, DropGoesToWhatIsUnderTheReleasedDrag) {
  auto& canvas = uitest::MakeCanvas();
  auto& sticker = uitest::MakeImage("Sticker", canvas, {-200, 0});
  auto& slot = uitest::MakeImage("Slot", canvas, {200, 0});
  sticker.GetSceneObject().AddComponent<Recorder>(&log);
  slot.GetSceneObject().AddComponent<Recorder>(&log);
  es.Drag(At({-200, 0}), At({200, 0}), 3);
  // The drop goes to the widget under the pointer at release, not to the one being dragged.
  // Sticker gets no click either, as the release is not over it.
  EXPECT_EQ(Only("Slot.Drop").size(), 1u);
  EXPECT_TRUE(Only("Sticker.Click").empty());
}

TEST_F(EventSystemTest, PressingSelectsAndPressingElsewhereDeselects) {
  auto& canvas = uitest::MakeCanvas();
  auto& a = uitest::MakeButton("A", canvas, {-200, 0});
  auto& b = uitest::MakeButton("B", canvas, {200, 0});
  bool selectingDuringDeselect = false;
  auto& trigger = a.GetSceneObject().AddComponent<EventTrigger>();
  // The flag is read from inside the Deselect event, the one moment when the change of selection
  // can be seen under way.
  trigger.AddListener(EventTriggerType::Deselect, [&](BaseEventData&) { selectingDuringDeselect = es.AlreadySelecting(); });

  es.Click(a);
  EXPECT_EQ(es.CurrentSelected(), &a.GetSceneObject());
  EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
  // Selecting B first takes the selection from A, and A's Deselect handler runs during that
  // change.
  es.Click(b);
  EXPECT_EQ(es.CurrentSelected(), &b.GetSceneObject());
  EXPECT_TRUE(selectingDuringDeselect) << "deselect runs while the selection is changing";
  EXPECT_FALSE(es.AlreadySelecting());
  // No widget is at (0, 400), and a press that finds nothing to select leaves nothing selected.
  es.Tap(At({0, 400}));
  EXPECT_EQ(es.CurrentSelected(), nullptr) << "a tap on nothing clears the selection";
}

TEST_F(EventSystemTest, PostedEventsWaitForTheFramesUiPhase) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Play", canvas);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  // Post only queues the event. The press and the release wait together and are handled in the
  // order they were posted when the next frame runs.
  es.Post({PointerAction::Down, At({}), 0, PointerButton::Left, {}});
  es.Post({PointerAction::Up, At({}), 0, PointerButton::Left, {}});
  EXPECT_EQ(clicks, 0);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AStillMouseEntersAWidgetThatMovesUnderIt) {
  auto& canvas = uitest::MakeCanvas();
  auto& w = uitest::MakeImage("W", canvas, {400, 0});
  w.GetSceneObject().AddComponent<PressRecorder>(&log);
  es.PointerMove(At({0, 0}));
  Frames(1);
  EXPECT_TRUE(log.empty());
  // The pointer gets no new event here; the hover has to be worked out again in the frame because
  // the widget moved.
  w.GetRectTransform().SetAnchoredPosition({0, 0});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"W.Enter"}));
  EXPECT_TRUE(es.IsPointerOverUI());
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Play", canvas);
  // It sits on the same object as the button, so one click calls both handlers and one of them
  // throws.
  button.GetSceneObject().AddComponent<Thrower>();
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  es.Click(button);
  EXPECT_TRUE(LogContains("handler failed"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AClickThatClosesItsPanelLeavesNothingDangling) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeRect("Panel", canvas, {}, {400, 400});
  auto& close = uitest::MakeButton("Close", panel);
  // The listener destroys the panel that holds the very button whose click is still being
  // delivered.
  close.OnClick.AddListener([&] { Destroy(panel.GetSceneObject()); });
  es.Click(close);
  Frames(1);
  EXPECT_EQ(es.ObjectAt(At({})), nullptr);
  // The press, hover and selection all involved the destroyed button, so another tap and move, and
  // one more frame, would show any reference kept to it.
  es.Tap(At({}));
  es.PointerMove(At({10, 10}));
  Frames(1);
}

TEST_F(EventSystemTest, CancelledTouchEndsItsPressWithoutAClick) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Hold", canvas);
  button.GetSceneObject().AddComponent<PressRecorder>(&log);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  es.PointerDown(At({}), 2);
  EXPECT_TRUE(button.IsPointerDown());
  // Cancelling ends the press and the hover of pointer 2 without a click, which sets it apart from
  // a release over the same button.
  es.CancelPointer(2);
  EXPECT_FALSE(button.IsPointerDown());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.back(), "Hold.Exit");
}
