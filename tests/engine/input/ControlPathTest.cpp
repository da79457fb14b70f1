// Control paths and processors: the small parsers behind the map files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ControlPath.h"
#include "engine/input/Processors.h"

using namespace engine;

namespace {

// Each row checks that a spelling parses and prints back in one fixed form, so device, control and
// part names may come in any case. Short names fold into the full one: "<Gamepad>/a" prints as
// "<Gamepad>/buttonSouth". The mouse scroll row shows that blanks around a path are dropped.
TEST(ControlPathTest, ParsesWithoutRegardToCase) {
  struct Case {
    const char* path;
    const char* canonical;
  };
  const Case cases[] = {
      {"<Keyboard>/w", "<Keyboard>/w"},
      {"<keyboard>/W", "<Keyboard>/w"},
      {"<KEYBOARD>/UpArrow", "<Keyboard>/upArrow"},
      {"<Keyboard>/ctrl", "<Keyboard>/ctrl"},
      {"<Keyboard>/F12", "<Keyboard>/f12"},
      {"<Keyboard>/1", "<Keyboard>/1"},
      {"<Gamepad>/rightTrigger", "<Gamepad>/rightTrigger"},
      {"<gamepad>/RIGHTTRIGGER", "<Gamepad>/rightTrigger"},
      {"<Gamepad>/leftStick/left", "<Gamepad>/leftStick/left"},
      {"<Gamepad>/RightStick/right", "<Gamepad>/rightStick/right"},
      {"<Gamepad>/buttonSouth", "<Gamepad>/buttonSouth"},
      {"<Gamepad>/a", "<Gamepad>/buttonSouth"},
      {"<Gamepad>/dpad/up", "<Gamepad>/dpad/up"},
      {"<Gamepad>/dpad/x", "<Gamepad>/dpad/x"},
      {"<Gamepad>/leftStick", "<Gamepad>/leftStick"},
      {"<Mouse>/delta/right", "<Mouse>/delta/right"},
      {"<mouse>/Delta/Up", "<Mouse>/delta/up"},
      {"<Mouse>/leftButton", "<Mouse>/leftButton"},
      {"  <Mouse>/scroll/y ", "<Mouse>/scroll/y"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto ref = ParseControlPath(c.path, &error);
    // This has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(ref.has_value()) << c.path << ": " << error;
    EXPECT_EQ(ref->ToString(), c.canonical) << c.path;
  }
  // Compares the parsed values themselves, so differences in spelling must not survive inside the
  // result, not just in its printed form.
  EXPECT_EQ(ParseControlPath("<Gamepad>/leftStick/LEFT"), ParseControlPath("<gamepad>/leftstick/left"));
  // A whole stick reads as a vector. Naming a part, such as x, narrows it to a single number.
  EXPECT_TRUE(ParseControlPath("<Gamepad>/leftStick")->ReadsVector());
  EXPECT_FALSE(ParseControlPath("<Gamepad>/leftStick/x")->ReadsVector());
}

// Reasons are matched as fragments, so the rest of a message may change but these words may not. A
// key has no parts, so "w/x" fails differently from a stick with an unknown part. Names are quoted
// as they were typed.
TEST(ControlPathTest, RejectsBadPathsWithAReason) {
  struct Case {
    const char* path;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"", "angle brackets"},
      {"Keyboard/w", "angle brackets"},
      {"<Keyboard/w", "closing"},
      {"<Keyboard>", "no control"},
      {"<Keyboard>/", "no control"},
      {"<Keyboard>/ww", "unknown key 'ww'"},
      {"<Keyboard>/w/x", "not a part"},
      {"<Gamepad>/leftStick/sideways", "unknown part"},
      {"<Gamepad>/leftStick/left/more", "too many"},
      {"<Gamepad>/buttonMiddle", "unknown gamepad control"},
      {"<Mouse>/wheel", "unknown mouse control"},
      {"<Joystick>/trigger", "unknown device 'Joystick'"},
      {"<Keyboard>//w", "empty name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseControlPath(c.path, &error).has_value()) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << " gave: " << error;
  }
}

// X and Y keep their sign, while the four directions give only the amount pointing their way,
// never a negative. With x = -0.5, Left reads 0.5 and Right reads 0.
TEST(ControlPathTest, PartsOfAVector) {
  Vec2 v{-0.5f, 0.25f};
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::X), -0.5f);
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::Y), 0.25f);
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::Left), 0.5f);
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::Right), 0.f);
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::Up), 0.25f);
  EXPECT_FLOAT_EQ(ExtractPart(v, ControlPart::Down), 0.f);
  EXPECT_FLOAT_EQ(ExtractPart({30, 0}, ControlPart::Right), 30.f) << "not clamped: mouse deltas are pixels";
}

// Arguments may be given by name, in any case, or by position, and a bare "Scale" leaves the value
// alone. AxisDeadzone rescales what lies beyond min and restores the sign: -0.6 gives (0.6 - 0.2)
// / (1 - 0.2) = 0.5, so -0.5. Order matters: 0.75 scaled by 2 is 1.5, then clamped to 1, whereas
// clamping first would give 1.5.
TEST(ProcessorsTest, ApplyInOrder) {
  struct Case {
    const char* text;
    float in, out;
  };
  const Case cases[] = {
      {"Scale(factor=15)", 0.5f, 7.5f},
      {"scale(FACTOR=2)", -1.f, -2.f},
      {"Scale(3)", 1.f, 3.f},
      {"Scale", 0.7f, 0.7f},
      {"Invert", 0.4f, -0.4f},
      {"Invert()", 0.4f, -0.4f},
      {"Normalize(min=0,max=2)", 1.f, 0.5f},
      {"Normalize(-1,1)", 0.f, 0.5f},
      {"Clamp(min=-1,max=1)", 3.f, 1.f},
      {"Clamp(0,1)", -0.2f, 0.f},
      {"AxisDeadzone(min=0.2,max=1)", 0.1f, 0.f},
      {"AxisDeadzone(min=0.2,max=1)", -0.6f, -0.5f},
      {"Invert, Scale(factor=2)", 1.f, -2.f},
      {"Scale(factor=2),Clamp(0,1)", 0.75f, 1.f},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto list = ParseProcessors(c.text, &errors);
    EXPECT_TRUE(errors.empty()) << c.text << ": " << (errors.empty() ? "" : errors[0]);
    EXPECT_NEAR(ApplyAll(list, c.in), c.out, 1e-6f) << c.text;
  }
  // The error list is optional. On a vector the chain runs on both axes: (1, -0.5) is scaled to
  // (2, -1), then inverted to (-2, 1).
  auto vec = ParseProcessors("Scale(factor=2),Invert");
  EXPECT_EQ(ApplyAll(vec, Vec2{1, -0.5f}), (Vec2{-2, 1}));
}

// An entry that fails gives no processor at all, rather than one with default values. Normalize
// refuses min equal to max, a range of zero width that would mean dividing by zero. "nan" counts
// as no number, although C's float parsing accepts it.
TEST(ProcessorsTest, BadEntriesAreLeftOutAndExplained) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"Wobble", "unknown processor"},
      {"Scale(factor=fast)", "not a number"},
      {"Scale(speed=2)", "unknown parameter 'speed'"},
      {"Scale(1,2)", "too many"},
      {"Scale(factor=2", "missing ')'"},
      {"Normalize(min=1,max=1)", "greater than min"},
      {"Clamp(min=1,max=0)", "not be less"},
      {"Scale(factor=nan)", "not a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto list = ParseProcessors(c.text, &errors);
    EXPECT_TRUE(list.empty()) << c.text;
    // One bad entry gives exactly one message, and errors[0] is read only once that is known.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.text << " gave: " << errors[0];
  }
  std::vector<std::string> errors;
  // The bad entry comes first here, so parsing must carry on past it.
  auto list = ParseProcessors("Wobble,Scale(factor=4)", &errors);
  ASSERT_EQ(list.size(), 1u) << "the good entries still apply";
  EXPECT_FLOAT_EQ(ApplyAll(list, 1.f), 4.f);
  EXPECT_EQ(list[0].ToString(), "Scale(factor=4)");
}

}  // namespace
