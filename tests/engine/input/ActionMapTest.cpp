// Action maps read from JSON and driven through the virtual devices, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// A riding-and-walking map in our format, with the features a game map leans on:
// composites with parts in either order, a scaled composite, mouse deltas, controls
// shared by two actions, mixed-case paths and a button action read through an axis.
constexpr const char* kRideMap = R"json({
  "name": "Test Actions",
  "maps": [
    {
      "name": "Ride",
      "id": "8a1d3c1e-0000-4000-8000-000000000001",
      "actions": [
        { "name": "Throttle", "id": "a-1", "type": "Value", "expectedControlType": "Analog", "initialStateCheck": true,
          "bindings": [ { "path": "<Keyboard>/w", "id": "b-1" }, { "path": "<Gamepad>/rightTrigger", "id": "b-2" } ] },
        { "name": "GearUp", "type": "Value", "bindings": [ { "path": "<Keyboard>/e" }, { "path": "<Gamepad>/buttonEast" } ] },
        { "name": "Steer", "type": "Value", "expectedControlType": "Axis",
          "bindings": [
            { "composite": "1DAxis", "name": "Keyboard",
              "parts": [ { "part": "negative", "path": "<Keyboard>/a", "id": "p-1" },
                         { "part": "positive", "path": "<Keyboard>/d", "id": "p-2" } ] },
            { "composite": "1DAxis", "name": "Controller",
              "parts": [ { "part": "negative", "path": "<Gamepad>/leftStick/left" },
                         { "part": "positive", "path": "<Gamepad>/leftStick/right" } ] } ] },
        { "name": "Pitch", "type": "Value", "expectedControlType": "Axis",
          "bindings": [
            { "composite": "1DAxis", "name": "Keyboard",
              "parts": [ { "part": "positive", "path": "<Keyboard>/upArrow" },
                         { "part": "negative", "path": "<Keyboard>/downArrow" } ] } ] },
        { "name": "Look", "type": "Button", "expectedControlType": "Button", "initialStateCheck": false,
          "bindings": [
            { "composite": "1DAxis", "name": "Keyboard",
              "parts": [ { "part": "negative", "path": "<Keyboard>/leftArrow" },
                         { "part": "positive", "path": "<Keyboard>/rightArrow" } ] },
            { "composite": "1DAxis", "name": "Controller",
              "parts": [ { "part": "negative", "path": "<Gamepad>/rightStick/left" },
                         { "part": "positive", "path": "<Gamepad>/RightStick/right" } ] } ] },
        { "name": "Sprint", "type": "Button", "expectedControlType": "Button",
          "bindings": [ { "path": "<Keyboard>/shift" }, { "path": "<Gamepad>/leftTrigger" }, { "path": "<Gamepad>/rightTrigger" } ] },
        { "name": "Aim", "type": "Value", "expectedControlType": "Axis",
          "bindings": [
            { "composite": "1DAxis", "name": "Controller", "processors": "Scale(factor=15)",
              "parts": [ { "part": "negative", "path": "<Gamepad>/rightStick/left" },
                         { "part": "positive", "path": "<Gamepad>/rightStick/right" } ] },
            { "composite": "1DAxis", "name": "Mouse",
              "parts": [ { "part": "positive", "path": "<Mouse>/delta/right" },
                         { "part": "negative", "path": "<Mouse>/delta/left" } ] } ] },
        { "name": "Move", "type": "Value", "expectedControlType": "Vector2",
          "bindings": [
            { "composite": "2DVector", "name": "WASD",
              "parts": [ { "part": "up", "path": "<Keyboard>/w" }, { "part": "down", "path": "<Keyboard>/s" },
                         { "part": "left", "path": "<Keyboard>/a" }, { "part": "right", "path": "<Keyboard>/d" } ] },
            { "path": "<Gamepad>/leftStick" } ] }
      ]
    }
  ]
})json";

// Loads the ride map and enables it before each test. A test sets device state through in, steps a
// frame so that the actions take it up, and then reads them by name.
class ActionMapTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    asset = InputActionAsset::FromJson(kRideMap, "test.json");
    // gtest evaluates the streamed part when the assertion fails, so element 0 is not touched
    // while the list is empty.
    ASSERT_TRUE(asset.LoadErrors().empty()) << asset.LoadErrors()[0];
    asset.Enable();
  }
  // Looks up an action that must exist in the map. It uses EXPECT because the ASSERT macros return
  // without a value and do not compile in a function that returns a reference.
  InputAction& A(const char* name) {
    InputAction* a = asset.FindAction(name);
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
  float Read(const char* name) { return A(name).ReadValue<float>(); }

  // Bound while the fixture is constructed, which is before SetUp runs.
  VirtualInput& in = InputSystem::Virtual();
  InputActionAsset asset;
};

TEST_F(ActionMapTest, ReadsTheDocumentAsWritten) {
  // Map names are matched without regard to case: "ride" finds "Ride", and Name() still returns
  // the spelling in the file.
  InputActionMap* ride = asset.FindActionMap("ride");
  ASSERT_NE(ride, nullptr);
  EXPECT_EQ(ride->Name(), "Ride");
  EXPECT_EQ(ride->Id(), "8a1d3c1e-0000-4000-8000-000000000001");
  std::vector<std::string> names;
  for (InputAction* a : ride->Actions()) names.push_back(a->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Throttle", "GearUp", "Steer", "Pitch", "Look", "Sprint", "Aim", "Move"}));

  InputAction& throttle = A("Throttle");
  EXPECT_EQ(throttle.Id(), "a-1");
  EXPECT_EQ(throttle.Type(), InputActionType::Value);
  EXPECT_EQ(throttle.ExpectedControlType(), "Analog");
  ASSERT_EQ(throttle.Bindings().size(), 2u);
  EXPECT_EQ(throttle.Bindings()[1].Path, "<Gamepad>/rightTrigger");
  EXPECT_EQ(throttle.Bindings()[1].Id, "b-2");

  InputAction& look = A("Look");
  EXPECT_EQ(look.Type(), InputActionType::Button);
  // Look spells this out as false in the map, unlike GearUp and Sprint, which leave the field out
  // and get a default by type.
  EXPECT_FALSE(look.InitialStateCheck());
  EXPECT_TRUE(A("GearUp").InitialStateCheck()) << "on by default for value actions";
  EXPECT_FALSE(A("Sprint").InitialStateCheck()) << "off by default for buttons";

  const InputBinding& pitch = A("Pitch").Bindings()[0];
  EXPECT_EQ(pitch.Composite, "1DAxis");
  EXPECT_EQ(pitch.Name, "Keyboard");
  ASSERT_EQ(pitch.Parts.size(), 2u);
  EXPECT_EQ(pitch.Parts[0].Part, "positive") << "parts keep the order written";
  EXPECT_EQ(pitch.Parts[1].Path, "<Keyboard>/downArrow");
  EXPECT_EQ(A("Aim").Bindings()[0].Processors, "Scale(factor=15)");
  EXPECT_EQ(A("Look").Bindings()[1].Parts[1].Path, "<Gamepad>/RightStick/right") << "paths kept as written";

  // A slash limits the search to one map, and the action name ignores case too.
  EXPECT_EQ(asset.FindAction("Ride/steer"), &A("Steer"));
  // Steer exists, but not in a map called Other, so the lookup does not fall back to the bare
  // name.
  EXPECT_EQ(asset.FindAction("Other/Steer"), nullptr);
  EXPECT_EQ(asset.Actions().size(), 8u);
}

TEST_F(ActionMapTest, OneDimensionalCompositeGivesMinusOneZeroPlusOne) {
  struct Case {
    bool a, d;
    float steer;
  };
  // The value is the positive part minus the negative one, so both keys held together give 1 - 1 =
  // 0.
  const Case cases[] = {{false, false, 0}, {true, false, -1}, {false, true, 1}, {true, true, 0}};
  for (const Case& c : cases) {
    // Both keys are set in each round because device state carries over: the third case has to
    // release the a that the second one pressed.
    c.a ? in.PressKey("a") : in.ReleaseKey("a");
    c.d ? in.PressKey("d") : in.ReleaseKey("d");
    Frames(1);
    EXPECT_FLOAT_EQ(Read("Steer"), c.steer) << "a " << c.a << " d " << c.d;
  }
  // Positive part listed first reads the same way round.
  in.PressKey("upArrow");
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Pitch"), 1);
  in.ReleaseKey("upArrow");
  in.PressKey("downArrow");
  Frames(1);
  // With the parts listed the other way round, down must still give -1, so the sign follows the
  // part's name and not its position.
  EXPECT_FLOAT_EQ(Read("Pitch"), -1);
}

TEST_F(ActionMapTest, CompositeFollowsAnalogStickParts) {
  in.AddGamepad("Pad", "Pad");
  // Steer is bound to the stick's left and right halves, so the large y of 0.9 must not show up in
  // the result.
  in.SetGamepadStick(GamepadStick::Left, {-0.4f, 0.9f});
  Frames(1);
  // The left half reads 0.4 and counts as the negative part, which gives -0.4; an analog value is
  // not rounded to a full -1.
  EXPECT_FLOAT_EQ(Read("Steer"), -0.4f);
  in.SetGamepadStick(GamepadStick::Left, {0.7f, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Steer"), 0.7f);
}

TEST_F(ActionMapTest, PressedThisFrameIsTrueForExactlyOneFrame) {
  InputAction& gear = A("GearUp");
  in.PressKey("e");
  Frames(1);
  EXPECT_TRUE(gear.IsPressed());
  EXPECT_TRUE(gear.WasPressedThisFrame());
  EXPECT_TRUE(gear.Triggered());
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_TRUE(gear.IsPressed());
    // The key is still down, but the press edge belongs to the frame in which it went down.
    EXPECT_FALSE(gear.WasPressedThisFrame()) << "holding is one request, frame " << i;
  }
  in.ReleaseKey("e");
  Frames(1);
  EXPECT_FALSE(gear.IsPressed());
  EXPECT_TRUE(gear.WasReleasedThisFrame());
  Frames(1);
  EXPECT_FALSE(gear.WasReleasedThisFrame());
}

TEST_F(ActionMapTest, PressesInConsecutiveFramesAreSeparate) {
  InputAction& gear = A("GearUp");
  in.AddGamepad("Pad", "");
  int presses = 0;
  for (int i = 0; i < 4; ++i) {
    // Even rounds press and odd rounds release, so the four frames hold two presses, in rounds 0
    // and 2, with a single frame between them.
    i % 2 == 0 ? in.PressGamepadButton(GamepadButton::East) : in.ReleaseGamepadButton(GamepadButton::East);
    Frames(1);
    // The bool adds 1 in a frame that reports a new press.
    presses += gear.WasPressedThisFrame();
  }
  EXPECT_EQ(presses, 2);
}

TEST_F(ActionMapTest, TapWithinOneFrameStillPresses) {
  InputAction& gear = A("GearUp");
  // The key goes down and up again with no frame in between. Both edges must be reported in the
  // next frame although the key already reads as up, or quick taps would be lost.
  in.TapKey("e");
  Frames(1);
  EXPECT_TRUE(gear.WasPressedThisFrame());
  EXPECT_TRUE(gear.WasReleasedThisFrame());
  EXPECT_FALSE(gear.IsPressed());
  Frames(1);
  EXPECT_FALSE(gear.WasPressedThisFrame());
}

TEST_F(ActionMapTest, LargestMagnitudeWins) {
  in.AddGamepad("Pad", "");
  // The GamepadStick enum also picks the side for triggers, so Right here means the right trigger.
  in.SetGamepadTrigger(GamepadStick::Right, 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Throttle"), 0.3f);
  EXPECT_FALSE(A("Throttle").IsPressed()) << "below the 0.5 press point";
  in.PressKey("w");
  Frames(1);
  // The key gives 1 and the trigger 0.3. The larger one is taken and the two are not added, which
  // would give 1.3.
  EXPECT_FLOAT_EQ(Read("Throttle"), 1.f) << "the key beats the half-pulled trigger";
  EXPECT_TRUE(A("Throttle").IsPressed());
  in.ReleaseKey("w");
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Throttle"), 0.3f);

  // Keyboard says left, the stick says a little right: the keyboard is stronger.
  in.PressKey("a");
  in.SetGamepadStick(GamepadStick::Left, {0.2f, 0});
  Frames(1);
  // Magnitudes are compared and the winner keeps its sign: 1 beats 0.2, so the result is -1. A
  // plain maximum would have picked 0.2.
  EXPECT_FLOAT_EQ(Read("Steer"), -1.f);
}

TEST_F(ActionMapTest, ScaleProcessorAndMouseDelta) {
  in.AddGamepad("Pad", "");
  in.SetGamepadStick(GamepadStick::Right, {-0.5f, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Aim"), -7.5f) << "Scale(factor=15) on the stick composite";
  // The stick is centred first; left at -0.5 it would still give -7.5 and outweigh the mouse's 4.
  in.SetGamepadStick(GamepadStick::Right, {0, 0});
  in.MoveMouseBy({4, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Aim"), 4.f) << "mouse delta in pixels, unscaled";
  // Aim uses the left and right parts of the delta, so the vertical 2 plays no part. A move to the
  // left comes out negative.
  in.MoveMouseBy({-30, 2});
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Aim"), -30.f);
  // A delta lasts for the frame that takes it up, so without new movement the next frame reads 0
  // where a stick would hold its value.
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Aim"), 0.f) << "no movement, no aim";
}

TEST_F(ActionMapTest, ButtonActionReadThroughAnAxisGivesItsSign) {
  InputAction& look = A("Look");
  in.PressKey("leftArrow");
  Frames(1);
  // The action is of type Button, but its binding is an axis composite, so the value keeps the
  // direction of the negative part.
  EXPECT_FLOAT_EQ(look.ReadValue<float>(), -1.f);
  // The press test goes by size and not by sign: -1 counts as pressed just as 1 would.
  EXPECT_TRUE(look.IsPressed());
  EXPECT_TRUE(look.WasPressedThisFrame());
  // Released so that the key's -1 does not outweigh the stick's 0.8 in the next read.
  in.ReleaseKey("leftArrow");
  in.AddGamepad("Pad", "");
  in.SetGamepadStick(GamepadStick::Right, {0.8f, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(look.ReadValue<float>(), 0.8f) << "the mixed-case path reads the stick";
}

TEST_F(ActionMapTest, SharedControlsDriveBothActions) {
  in.AddGamepad("Pad", "");
  in.SetGamepadTrigger(GamepadStick::Right, 1.f);
  in.PressKey("w");
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Throttle"), 1.f);
  // Shift is up, so this press comes from the right trigger, which drives Throttle as well. One
  // action reading a control does not use it up for another.
  EXPECT_TRUE(A("Sprint").IsPressed());
  // W is shared in the same way: it is a Throttle binding and also the up part of Move, which
  // gives (0, 1).
  EXPECT_EQ(A("Move").ReadValue<Vec2>(), (Vec2{0, 1}));
}

TEST_F(ActionMapTest, TwoDimensionalCompositeIsNormalized) {
  in.PressKey("w");
  in.PressKey("d");
  Frames(1);
  Vec2 v = A("Move").ReadValue<Vec2>();
  // Up and right together make (1, 1), of length 1.414. Divided by that length each part is
  // 0.7071, so a diagonal is no stronger than a straight move.
  EXPECT_NEAR(v.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(v.y, 0.70710678f, 1e-5f);
  EXPECT_TRUE(A("Move").IsVector());
}

TEST_F(ActionMapTest, DisabledActionsReadNothing) {
  in.PressKey("w");
  Frames(1);
  asset.FindActionMap("Ride")->Disable();
  EXPECT_FALSE(asset.FindActionMap("Ride")->Enabled());
  // Read without a frame in between, to show that disabling takes effect at once although W is
  // still held.
  EXPECT_FLOAT_EQ(Read("Throttle"), 0.f);
  EXPECT_FALSE(A("Throttle").IsPressed());
  // A further frame with W down must not bring the value back while the map is disabled.
  Frames(1);
  EXPECT_FLOAT_EQ(Read("Throttle"), 0.f);

  // Enabled again with W still held: the value action reads it at once.
  asset.Enable();
  // No frame has passed since Enable. Throttle has its initial state check on, so it takes the
  // held key right away; the next test shows the opposite case.
  EXPECT_FLOAT_EQ(Read("Throttle"), 1.f);
  EXPECT_TRUE(A("Throttle").IsPressed());
}

TEST_F(ActionMapTest, ButtonWithoutStateCheckIgnoresAKeyHeldWhenEnabled) {
  InputAction& sprint = A("Sprint");
  // Switches off this one action while the rest of its map stays enabled.
  sprint.Disable();
  in.PressKey("shift");
  Frames(1);
  sprint.Enable();
  // Two frames, to show that the held key is not picked up late either.
  Frames(2);
  EXPECT_FALSE(sprint.IsPressed()) << "held before the action came on";
  // The key has to come up and go down again before it counts, which makes the press after the
  // release a new one.
  in.ReleaseKey("shift");
  Frames(1);
  in.PressKey("shift");
  Frames(1);
  EXPECT_TRUE(sprint.WasPressedThisFrame());
}

TEST_F(ActionMapTest, ReadingTheWrongKindLogsOnce) {
  in.PressKey("w");
  Frames(1);
  EXPECT_EQ(A("Move").ReadValue<float>(), 0.f);
  // A repeat of the same wrong read, which must not log again.
  EXPECT_EQ(A("Move").ReadValue<float>(), 0.f);
  EXPECT_EQ(A("Throttle").ReadValue<Vec2>(), Vec2{});
  // Three wrong reads, but two errors: one for Move read as a float and one for Throttle read as a
  // vector. Without this limit, a read in a frame loop would flood the log.
  EXPECT_EQ(CountLogged(LogType::Error), 2);
}

TEST_F(ActionMapTest, DestroyedAssetLeavesTheFrameAlone) {
  {
    // A second asset listens to the same keys and is destroyed at the closing brace while still
    // enabled and with W held. The frames after it must run without it and leave the fixture's
    // asset working.
    InputActionAsset other = InputActionAsset::FromJson(kRideMap, "other.json");
    other.Enable();
    in.PressKey("w");
    Frames(1);
    EXPECT_TRUE(other.FindAction("Throttle")->IsPressed());
  }
  Frames(2);
  EXPECT_TRUE(A("Throttle").IsPressed());
}

TEST_F(ActionMapTest, WritesTheSameFormatBack) {
  std::string text = asset.ToJson();
  InputActionAsset again = InputActionAsset::FromJson(text, "again.json");
  EXPECT_TRUE(again.LoadErrors().empty());
  // Compared with the first written text and not with kRideMap, whose spacing is laid out by hand.
  // Writing, reading and writing again must change nothing.
  EXPECT_EQ(again.ToJson(), text);
  // Checked before the lookups below, which dereference what they find.
  ASSERT_EQ(again.Actions().size(), asset.Actions().size());
  const InputBinding& look = again.FindAction("Look")->Bindings()[1];
  EXPECT_EQ(look.Name, "Controller");
  EXPECT_EQ(look.Parts[1].Path, "<Gamepad>/RightStick/right");
  EXPECT_FALSE(again.FindAction("Look")->InitialStateCheck());
  // Optional ids survive the round trip down to the parts of a composite.
  EXPECT_EQ(again.FindAction("Steer")->Bindings()[0].Parts[0].Id, "p-1");
}

// ---- bad map files ----------------------------------------------------------------

class MapFileTest : public testing_support::EngineTest {
 protected:
  // Puts the text into the test's own folder and returns the full path, which the error checks
  // search for. The temporary stream closes before the return, so the file is complete.
  std::string Write(const std::string& name, const std::string& text) {
    auto path = _folder.Path() / name;
    std::ofstream(path) << text;
    return path.string();
  }
  // Both strings must occur in the same error entry. A right reason logged against another file
  // therefore does not pass.
  bool ErrorMentions(const std::string& a, const std::string& b) const {
    for (auto& l : Logged())
      if (l.type == LogType::Error && l.message.find(a) != std::string::npos && l.message.find(b) != std::string::npos)
        return true;
    return false;
  }
  testing_support::TempFolder _folder{"input"};
};

TEST_F(MapFileTest, LoadsAFile) {
  std::string path = Write("good.json", kRideMap);
  InputActionAsset asset = InputActionAsset::LoadFile(path);
  EXPECT_EQ(asset.Name(), "Test Actions");
  EXPECT_EQ(asset.Actions().size(), 8u);
  EXPECT_EQ(CountLogged(LogType::Error), 0);
}

TEST_F(MapFileTest, MalformedFileGivesAnEmptyAssetAndAnErrorNamingIt) {
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated.json", "{ \"maps\": [ { \"name\": \"Ride\", ", "not a valid map file"},
      {"list.json", "[1, 2]", "must hold an object"},
      {"nomaps.json", "{ \"name\": \"x\" }", "\"maps\" must be a list"},
      {"empty.json", "", "not a valid map file"},
      // A number beyond a double is not a syntax error but must be refused the same way.
      {"overflow.json", "{ \"maps\": [ { \"name\": \"Ride\", \"x\": 1e400 } ] }", "number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    // Each file starts with an empty log, so an entry left by the one before cannot satisfy the
    // check.
    ClearLog();
    std::string path = Write(c.file, c.text);
    InputActionAsset asset = InputActionAsset::LoadFile(path);
    EXPECT_TRUE(asset.Empty()) << c.file;
    EXPECT_EQ(asset.FindActionMap("Ride"), nullptr) << c.file;
    EXPECT_TRUE(ErrorMentions(path, c.reason)) << c.file;
    asset.Enable();  // harmless on an empty asset
    Frames(1);
  }
  ClearLog();
  InputActionAsset missing = InputActionAsset::LoadFile("/nonexistent/Input Actions.json");
  EXPECT_TRUE(missing.Empty());
  EXPECT_TRUE(ErrorMentions("/nonexistent/Input Actions.json", "cannot open"));
}

TEST_F(MapFileTest, SyntaxErrorSaysWhere) {
  // The newlines put the stray word oops on the third line, which is the line the error has to
  // name.
  std::string path = Write("syntax.json", "{\n  \"maps\": [\n    { \"name\": \"Ride\" oops }\n  ]\n}\n");
  InputActionAsset asset = InputActionAsset::LoadFile(path);
  EXPECT_TRUE(asset.Empty());
  EXPECT_TRUE(ErrorMentions(path, "line 3"));
}

TEST_F(MapFileTest, BadEntriesAreReportedAndTheRestLoads) {
  const char* text = R"json({
    "maps": [ { "name": "Ride", "actions": [
      { "name": "Good", "bindings": [ { "path": "<Keyboard>/w" } ] },
      { "name": "BadPath", "bindings": [ { "path": "<Keyboard>/ww" }, { "path": "<Keyboard>/q" } ] },
      { "name": "BadProcessor", "processors": "Wobble", "bindings": [ { "path": "<Keyboard>/e", "processors": "Scale(factor=2),Warp" } ] },
      { "bindings": [] },
      { "name": "Good", "bindings": [] },
      { "name": "BadType", "type": "Toggle", "bindings": [] },
      { "name": "BadComposite", "bindings": [ { "composite": "3DCube", "parts": [] } ] },
      { "name": "BadPart", "expectedControlType": "Axis", "bindings": [ { "composite": "1DAxis",
          "parts": [ { "part": "upward", "path": "<Keyboard>/u" }, { "part": "positive", "path": "<Gamepad>/leftStick" },
                     { "part": "negative", "path": "<Keyboard>/j" } ] } ] },
      { "name": "WrongKind", "expectedControlType": "Axis", "bindings": [ { "path": "<Gamepad>/leftStick" } ] },
      { "name": "Typo", "bindngs": [] }
    ] } ]
  })json";
  std::string path = Write("partial.json", text);
  InputActionAsset asset = InputActionAsset::LoadFile(path);
  ASSERT_NE(asset.FindActionMap("Ride"), nullptr);
  std::vector<std::string> names;
  for (InputAction* a : asset.Actions()) names.push_back(a->Name());
  // Of the ten entries eight remain: the one without a name and the second Good are dropped. A bad
  // type, path, composite, part or field is reported, but its action stays.
  EXPECT_EQ(names, (std::vector<std::string>{"Good", "BadPath", "BadProcessor", "BadType", "BadComposite", "BadPart",
                                             "WrongKind", "Typo"}));
  // Bindings are counted from 1 in messages, so this is the first path of BadPath and not the
  // second.
  EXPECT_TRUE(ErrorMentions(path, "action 'BadPath' binding 1: control path \"<Keyboard>/ww\""));
  EXPECT_TRUE(ErrorMentions(path, "processor 'Wobble'"));
  EXPECT_TRUE(ErrorMentions(path, "processor 'Warp'"));
  // With no name to show, the message gives the position instead, also counted from 1.
  EXPECT_TRUE(ErrorMentions(path, "action 4: an action needs a \"name\""));
  EXPECT_TRUE(ErrorMentions(path, "a second action with this name"));
  EXPECT_TRUE(ErrorMentions(path, "unknown type \"Toggle\""));
  EXPECT_TRUE(ErrorMentions(path, "unknown composite \"3DCube\""));
  EXPECT_TRUE(ErrorMentions(path, "\"upward\" is not a part"));
  EXPECT_TRUE(ErrorMentions(path, "is a vector"));
  EXPECT_TRUE(ErrorMentions(path, "action 'WrongKind' binding 1"));
  EXPECT_TRUE(ErrorMentions(path, "unknown field \"bindngs\""));
  // An error kept in the asset is also logged, once, so the two counts must agree.
  EXPECT_EQ(static_cast<int>(asset.LoadErrors().size()), CountLogged(LogType::Error));

  // What survived still works.
  asset.Enable();
  auto& in = InputSystem::Virtual();
  in.PressKey("q");
  in.PressKey("e");
  in.PressKey("j");
  in.AddGamepad("Pad", "");
  // Full deflection, so that a refused leftStick binding would show if it were still active: it
  // would cancel BadPart's -1 and give WrongKind a value other than 0.
  in.SetGamepadStick(GamepadStick::Left, {1, 1});
  Frames(1);
  EXPECT_FLOAT_EQ(asset.FindAction("BadPath")->ReadValue<float>(), 1.f) << "the good binding still reads";
  // The key gives 1 and Scale(factor=2) doubles it; the unknown Warp behind it and the action's
  // own Wobble are skipped.
  EXPECT_FLOAT_EQ(asset.FindAction("BadProcessor")->ReadValue<float>(), 2.f) << "the good processor still applies";
  // The J key feeds the negative part, the one part of three that was accepted.
  EXPECT_FLOAT_EQ(asset.FindAction("BadPart")->ReadValue<float>(), -1.f) << "the good part still reads";
  EXPECT_FLOAT_EQ(asset.FindAction("WrongKind")->ReadValue<float>(), 0.f);
}

}  // namespace
