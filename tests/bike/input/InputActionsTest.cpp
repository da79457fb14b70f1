/*
 * Scripted key, button, trigger, stick and mouse input is pushed into the engine's virtual
 * devices, and the riding and walking readers must turn it into the right fields. In the table
 * tests each row presses one control, steps a frame, reads into a fresh struct, then releases
 * everything and reads again. The order matters: input reaches the actions only when a frame runs,
 * and a control left pressed would spill into the next row. The remaining tests cover repeated
 * presses, the action list, enabling and disposing, a document that can't be read, and telling
 * real gamepads from virtual ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bike/input/InputActionReaders.h"
#include "bike/input/InputActions.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using engine::GamepadButton;
using engine::GamepadStick;
using engine::Vec2;
using engine::VirtualInput;
using VelkoBike::Input::ReadRidingActions;
using VelkoBike::Input::ReadWalkingActions;

namespace {

using Step = std::function<void(VirtualInput&)>;

// Only the pointer is captured, so the name must outlive the step. The tables pass string
// literals, which do.
Step Key(const char* name) {
  return [name](VirtualInput& in) { in.PressKey(name); };
}
Step Button(GamepadButton b) {
  return [b](VirtualInput& in) { in.PressGamepadButton(b); };
}
Step Trigger(GamepadStick side, float v) {
  return [side, v](VirtualInput& in) { in.SetGamepadTrigger(side, v); };
}
// Sets both axes at once, so a row that tilts one axis also centres the other.
Step Stick(GamepadStick stick, Vec2 v) {
  return [stick, v](VirtualInput& in) { in.SetGamepadStick(stick, v); };
}
// A movement rather than a held state: ReleaseAll has nothing to undo for it, and it is gone after
// the frames that Settle runs.
Step Mouse(Vec2 delta) {
  return [delta](VirtualInput& in) { in.MoveMouseBy(delta); };
}

// Lets go of everything the cases touch.
void ReleaseAll(VirtualInput& in) {
  // Must name every key the tables press, as the next list must for buttons. A new row with a
  // control missing here would leave it held for the rows after it.
  for (const char* k : {"w", "s", "a", "d", "c", "q", "e", "f", "upArrow", "downArrow", "leftArrow", "rightArrow",
                        "leftCtrl", "leftShift"})
    in.ReleaseKey(k);
  for (auto b : {GamepadButton::South, GamepadButton::East, GamepadButton::West, GamepadButton::LeftShoulder})
    in.ReleaseGamepadButton(b);
  in.SetGamepadTrigger(GamepadStick::Left, 0);
  in.SetGamepadTrigger(GamepadStick::Right, 0);
  in.SetGamepadStick(GamepadStick::Left, {});
  in.SetGamepadStick(GamepadStick::Right, {});
}

class InputActionsTest : public testing_support::EngineTest {
 protected:
  // The gamepad is connected and the actions enabled a frame before any test presses something, so
  // no press coincides with the setup.
  void SetUp() override {
    EngineTest::SetUp();
    In().AddGamepad("Wireless Controller", "Pad Pro");
    actions.Enable();
    Frames(1);
  }
  static VirtualInput& In() { return engine::InputSystem::Virtual(); }
  // Releases everything and runs frames, so that the next read finds neither a held control nor
  // leftover mouse movement.
  void Settle() {
    ReleaseAll(In());
    Frames(2);
  }
  // Built with the fixture, before SetUp runs, and so before the gamepad exists. It reads nothing
  // until SetUp enables it.
  InputActions actions;
};

struct FloatCase {
  const char* control;
  Step press;
  // A pointer to member lets a single loop check whichever field the row names.
  float BikeInput::*field;
  float expected;
};

// Keys give a full 1 or -1, while triggers and sticks arrive unscaled: a stick 0.25 to the right
// reads 0.25. Each field has both a keyboard and a gamepad source.
TEST_F(InputActionsTest, EachRidingValueBindingFillsItsBikeInputField) {
  const std::vector<FloatCase> cases = {
      {"<Keyboard>/w", Key("w"), &BikeInput::Throttle, 1},
      {"<Gamepad>/rightTrigger", Trigger(GamepadStick::Right, 0.7f), &BikeInput::Throttle, 0.7f},
      {"<Keyboard>/s", Key("s"), &BikeInput::Brake, 1},
      {"<Gamepad>/leftTrigger", Trigger(GamepadStick::Left, 0.4f), &BikeInput::Brake, 0.4f},
      {"<Keyboard>/a", Key("a"), &BikeInput::Horizontal, -1},
      {"<Keyboard>/d", Key("d"), &BikeInput::Horizontal, 1},
      {"<Gamepad>/leftStick/left", Stick(GamepadStick::Left, {-0.5f, 0}), &BikeInput::Horizontal, -0.5f},
      {"<Gamepad>/leftStick/right", Stick(GamepadStick::Left, {0.25f, 0}), &BikeInput::Horizontal, 0.25f},
      {"<Keyboard>/upArrow", Key("upArrow"), &BikeInput::Vertical, 1},
      {"<Keyboard>/downArrow", Key("downArrow"), &BikeInput::Vertical, -1},
      {"<Gamepad>/leftStick/up", Stick(GamepadStick::Left, {0, 0.6f}), &BikeInput::Vertical, 0.6f},
      {"<Gamepad>/leftStick/down", Stick(GamepadStick::Left, {0, -0.3f}), &BikeInput::Vertical, -0.3f},
      {"<Keyboard>/leftArrow", Key("leftArrow"), &BikeInput::HorizontalAim, -1},
      {"<Keyboard>/rightArrow", Key("rightArrow"), &BikeInput::HorizontalAim, 1},
      {"<Gamepad>/rightStick/left", Stick(GamepadStick::Right, {-1, 0}), &BikeInput::HorizontalAim, -1},
      {"<Gamepad>/RightStick/right", Stick(GamepadStick::Right, {0.6f, 0}), &BikeInput::HorizontalAim, 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    BikeInput input;
    c.press(In());
    Frames(1);
    ReadRidingActions(actions, input);
    EXPECT_NEAR(input.*c.field, c.expected, 1e-5f);
    Settle();
    // Read into the same struct that still holds the pressed value, so the reader has to write the
    // 0 and not merely skip idle actions.
    ReadRidingActions(actions, input);
    EXPECT_EQ(input.*c.field, 0.f);
  }
}

// Rows for on/off controls, which need to say how long the flag lasts as well as which one it is.
struct BoolCase {
  const char* control;
  Step press;
  bool BikeInput::*field;
  bool held;  // true while held; else only in the frame of the press
};

// Three reads per row: in the frame of the press, one frame later with the control still down, and
// after release. C gives true, true, false for the clutch; E gives true, false, false for a gear
// change.
TEST_F(InputActionsTest, EachRidingButtonBindingFillsItsBikeInputFlag) {
  const std::vector<BoolCase> cases = {
      {"<Keyboard>/c", Key("c"), &BikeInput::Clutch, true},
      {"<Gamepad>/leftShoulder", Button(GamepadButton::LeftShoulder), &BikeInput::Clutch, true},
      {"<Keyboard>/e", Key("e"), &BikeInput::GearUp, false},
      {"<Gamepad>/buttonEast", Button(GamepadButton::East), &BikeInput::GearUp, false},
      {"<Keyboard>/q", Key("q"), &BikeInput::GearDown, false},
      {"<Gamepad>/buttonWest", Button(GamepadButton::West), &BikeInput::GearDown, false},
      {"<Keyboard>/f", Key("f"), &BikeInput::Action, false},
      {"<Gamepad>/buttonSouth", Button(GamepadButton::South), &BikeInput::Action, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    BikeInput input;
    c.press(In());
    Frames(1);
    ReadRidingActions(actions, input);
    EXPECT_TRUE(input.*c.field);
    Frames(1);
    ReadRidingActions(actions, input);
    EXPECT_EQ(input.*c.field, c.held);
    Settle();
    ReadRidingActions(actions, input);
    EXPECT_FALSE(input.*c.field);
  }
}

struct WalkFloatCase {
  const char* control;
  Step press;
  float HumanoidInput::*field;
  float expected;
};

// Walking maps the same controls differently: W moves forward here but is the throttle when
// riding. The right stick is multiplied by 15, so 0.5 reads 7.5 and -0.2 reads -3, while mouse
// movement passes unscaled, 4 as 4.
TEST_F(InputActionsTest, EachWalkingValueBindingFillsItsHumanoidInputField) {
  const std::vector<WalkFloatCase> cases = {
      {"<Keyboard>/a", Key("a"), &HumanoidInput::Horizontal, -1},
      {"<Gamepad>/leftStick/right", Stick(GamepadStick::Left, {0.75f, 0}), &HumanoidInput::Horizontal, 0.75f},
      {"<Keyboard>/w", Key("w"), &HumanoidInput::Vertical, 1},
      {"<Keyboard>/s", Key("s"), &HumanoidInput::Vertical, -1},
      {"<Gamepad>/leftStick/up", Stick(GamepadStick::Left, {0, 0.8f}), &HumanoidInput::Vertical, 0.8f},
      {"<Gamepad>/leftStick/down", Stick(GamepadStick::Left, {0, -1}), &HumanoidInput::Vertical, -1},
      {"<Gamepad>/rightStick/right x15", Stick(GamepadStick::Right, {0.5f, 0}), &HumanoidInput::HorizontalAim, 7.5f},
      {"<Gamepad>/rightStick/left x15", Stick(GamepadStick::Right, {-0.2f, 0}), &HumanoidInput::HorizontalAim, -3},
      {"<Mouse>/delta/right", Mouse({4, 0}), &HumanoidInput::HorizontalAim, 4},
      {"<Mouse>/delta/left", Mouse({-3, 0}), &HumanoidInput::HorizontalAim, -3},
      {"<Gamepad>/rightStick/up x15", Stick(GamepadStick::Right, {0, 0.4f}), &HumanoidInput::VerticalAim, 6},
      {"<Gamepad>/rightStick/down x15", Stick(GamepadStick::Right, {0, -0.2f}), &HumanoidInput::VerticalAim, -3},
      {"<Mouse>/delta/up", Mouse({0, 2}), &HumanoidInput::VerticalAim, 2},
      {"<Mouse>/delta/down", Mouse({0, -5}), &HumanoidInput::VerticalAim, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    HumanoidInput input;
    c.press(In());
    Frames(1);
    ReadWalkingActions(actions, input);
    // Looser than in the riding test, to leave room for rounding in the values scaled by 15.
    EXPECT_NEAR(input.*c.field, c.expected, 1e-4f);
    Settle();
    ReadWalkingActions(actions, input);
    EXPECT_EQ(input.*c.field, 0.f);
  }
}

struct WalkBoolCase {
  const char* control;
  Step press;
  bool HumanoidInput::*field;
  // Same meaning as in the riding table: true lasts while the control is down, false only for the
  // frame of the press.
  bool held;
};

// Sprint lasts while held and also accepts either trigger, an analogue control read as a button.
// Crouch and Action fire once per press. The left trigger and West button serve as brake and gear
// down when riding.
TEST_F(InputActionsTest, EachWalkingButtonBindingFillsItsHumanoidInputFlag) {
  const std::vector<WalkBoolCase> cases = {
      {"<Keyboard>/ctrl", Key("leftCtrl"), &HumanoidInput::Crouch, false},
      {"<Gamepad>/buttonWest", Button(GamepadButton::West), &HumanoidInput::Crouch, false},
      {"<Keyboard>/shift", Key("leftShift"), &HumanoidInput::Sprint, true},
      {"<Gamepad>/leftTrigger", Trigger(GamepadStick::Left, 1), &HumanoidInput::Sprint, true},
      {"<Gamepad>/rightTrigger", Trigger(GamepadStick::Right, 1), &HumanoidInput::Sprint, true},
      {"<Keyboard>/f", Key("f"), &HumanoidInput::Action, false},
      {"<Gamepad>/buttonSouth", Button(GamepadButton::South), &HumanoidInput::Action, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    HumanoidInput input;
    c.press(In());
    Frames(1);
    ReadWalkingActions(actions, input);
    EXPECT_TRUE(input.*c.field);
    Frames(1);
    ReadWalkingActions(actions, input);
    EXPECT_EQ(input.*c.field, c.held);
    Settle();
    ReadWalkingActions(actions, input);
    EXPECT_FALSE(input.*c.field);
  }
}

TEST_F(InputActionsTest, TwoGearPressesAreTwoRequestsAndHoldingIsOne) {
  BikeInput input;
  int requests = 0;
  auto frame = [&] {
    Frames(1);
    ReadRidingActions(actions, input);
    // The flag adds 1 in each frame where it is set, so a flag that stayed on while held would be
    // counted again.
    requests += input.GearUp;
  };
  In().PressGamepadButton(GamepadButton::East);
  frame();
  In().ReleaseGamepadButton(GamepadButton::East);
  frame();
  In().PressGamepadButton(GamepadButton::East);
  frame();
  EXPECT_EQ(requests, 2);
  // The button is still down from the second press, so these five frames test holding and must add
  // nothing to the 2.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(requests, 2);
}

TEST_F(InputActionsTest, TheMapHoldsEverySixteenActionsInOrder) {
  std::vector<std::string> names;
  for (auto* a : actions.GetEnumerator()) names.push_back(a->Name());
  // Compared as an ordered list, so adding, renaming or moving an action in the document fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"Throttle", "Brake", "Clutch", "GearDown", "GearUp", "Horizontal",
                                             "Vertical", "Horizontal1", "Vertical1", "CameraHorizontal", "Crouch",
                                             "Sprint", "Action", "HorizontalAim", "VerticalAim", "VerticalMove"}));
  EXPECT_TRUE(actions.asset().LoadErrors().empty());
  EXPECT_TRUE(actions.asset().FindAction("PlayerActions/Horizontal1")->Enabled());
  EXPECT_TRUE(actions.asset().FindAction("PlayerActions/Vertical1")->Enabled());
  EXPECT_EQ(actions.PlayerActions().CameraHorizontal()->Type(), engine::InputActionType::Button);
  // The initial state check decides whether a control already held when the action is enabled
  // counts. Throttle has it; this button does not.
  EXPECT_FALSE(actions.PlayerActions().CameraHorizontal()->InitialStateCheck());
  EXPECT_TRUE(actions.PlayerActions().Throttle()->InitialStateCheck());
}

TEST_F(InputActionsTest, ANewInstanceStartsDisabledAndDisposeLeavesInertHandles) {
  InputActions other;
  EXPECT_FALSE(other.PlayerActions().enabled());
  // Pressed while the new instance is disabled and never released. The same held key then reads 0
  // before Enable, 1 after it and 0 again after Dispose, with the action handles still usable.
  In().PressKey("w");
  Frames(1);
  EXPECT_EQ(other.PlayerActions().Throttle()->ReadValue<float>(), 0.f);
  other.Enable();
  Frames(1);
  EXPECT_EQ(other.PlayerActions().Throttle()->ReadValue<float>(), 1.f);
  other.Dispose();
  Frames(1);
  EXPECT_EQ(other.PlayerActions().Throttle()->ReadValue<float>(), 0.f);
}

TEST_F(InputActionsTest, AMissingDocumentLogsAndReadsNothing) {
  testing_support::TempFolder empty("no-assets");
  // The document is looked up while the constructor runs, so the root is moved to an empty folder
  // just for that line and set back before anything is checked.
  engine::Resources::SetRoot(empty.String());
  InputActions missing;
  engine::Resources::SetRoot("");
  EXPECT_TRUE(LogContains("[Input Actions] The document 'Input Actions' could not be read"));
  // An instance without its document can still be enabled and read. The throttle stays 0 even with
  // W held.
  missing.Enable();
  In().PressKey("w");
  Frames(1);
  BikeInput input;
  ReadRidingActions(missing, input);
  EXPECT_EQ(input.Throttle, 0.f);
}

// Either name can rule a pad out, and the word may stand anywhere in it, as in "virtual uinput
// pad". Case matters, so "UINPUT" still counts as real, and so does a pad with no names at all.
TEST_F(InputActionsTest, AGamepadNamedUinputIsNotARealOne) {
  struct Case {
    const char* display;
    const char* product;
    bool real;
  };
  const std::vector<Case> cases = {
      {"Wireless Controller", "Pad Pro", true}, {"uinput-fpc", "", false}, {"Gamepad", "uinput-goodix", false},
      {"", "", true},                            {"UINPUT", "Pad", true},  {"virtual uinput pad", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " / " + c.product);
    // Takes away the pad from SetUp or from the previous row, so the answer is about this row's
    // pad alone.
    In().RemoveGamepad();
    In().AddGamepad(c.display, c.product);
    Frames(1);
    EXPECT_EQ(VelkoBike::Input::HasRealGamepad(), c.real);
  }
  // With no pad connected the answer is false, even though a pad with empty names counts as real.
  In().RemoveGamepad();
  Frames(1);
  EXPECT_FALSE(VelkoBike::Input::HasRealGamepad());
}

}  // namespace
