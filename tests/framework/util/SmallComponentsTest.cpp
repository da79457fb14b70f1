/*
 * Drives small scene components and the touch helper through simulated frames. A test feeds the
 * virtual input device, lets at least one frame run, then checks what the component did. Several
 * components hold a reference that must be set by hand, and for some the moment of waking or first
 * enabling matters, so the order of the set-up lines is part of the test. Time scale and cursor
 * state are shared engine settings, not properties of one object.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Camera.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/util/MobileInput.h"
#include "framework/util/SmallComponents.h"
#include "tests/support/EngineTest.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class SmallComponentsTest : public testing_support::EngineTest {
 protected:
  static engine::VirtualInput& In() { return engine::InputSystem::Virtual(); }
};

TEST_F(SmallComponentsTest, MobileInputFollowsTheFirstFinger) {
  // With a touch screen present the helper reads fingers; the next test leaves it out and gets the
  // mouse instead.
  In().AddTouchscreen();
  Frames(1);
  EXPECT_EQ(MobileInput::TouchPosition(), Vec3{});
  EXPECT_EQ(MobileInput::TouchDelta(), Vec2{});
  EXPECT_FALSE(MobileInput::IsTouching());

  In().TouchDown(1, {100, 200});
  Frames(1);
  EXPECT_TRUE(MobileInput::TouchedThisFrame());
  EXPECT_TRUE(MobileInput::IsTouching());
  EXPECT_EQ(MobileInput::TouchPosition(), (Vec3{100, 200, 0}));

  In().TouchDown(2, {500, 500});  // a second finger changes nothing about the first
  In().TouchMove(1, {130, 190});
  Frames(1);
  // The second finger landed in this very frame, yet no new touch is reported, because only the
  // first finger counts.
  EXPECT_FALSE(MobileInput::TouchedThisFrame());
  // The movement since the last frame: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(MobileInput::TouchDelta(), (Vec2{30, -10}));
  EXPECT_EQ(MobileInput::TouchPosition(), (Vec3{130, 190, 0}));

  In().TouchUp(1);
  Frames(1);
  // Reported as soon as the first finger lifts, although the second is still down.
  EXPECT_TRUE(MobileInput::StoppedTouchingThisFrame());
  In().TouchUp(2);
  // Two frames, so the check comes after the frame that carries the release itself.
  Frames(2);
  EXPECT_FALSE(MobileInput::IsTouching());
  EXPECT_EQ(MobileInput::TouchPosition(), Vec3{});
}

// Game code can ask the same questions on both kinds of device: button down, pointer position and
// button up stand in for the touch.
TEST_F(SmallComponentsTest, WithoutATouchScreenTheMouseIsTheFinger) {
  In().MoveMouseTo({40, 50});
  In().PressMouseButton();
  Frames(1);
  EXPECT_TRUE(MobileInput::TouchedThisFrame());
  EXPECT_EQ(MobileInput::TouchPosition(), (Vec3{40, 50, 0}));
  In().ReleaseMouseButton();
  Frames(1);
  EXPECT_TRUE(MobileInput::StoppedTouchingThisFrame());
}

TEST_F(SmallComponentsTest, ATapShowsAClippedTextInFullForThreeSeconds) {
  auto& canvas = engine::SceneObject::Create("Canvas").AddComponent<engine::Canvas>();
  auto& object = engine::SceneObject::Create("Name", &canvas.GetTransform());
  object.AddComponent<engine::RectTransform>();
  auto& text = object.AddComponent<engine::Text>();
  text.SetOverflow(engine::TextOverflow::Ellipsis);
  auto& toggle = object.AddComponent<UIToggleOverflowOnClick>();
  toggle._text = &text;

  toggle.Toggle();
  EXPECT_EQ(text.Overflow(), engine::TextOverflow::Overflow);
  engine::Time::SetTimeScale(0);  // real time: a paused game still cuts it again
  // At 60 frames a second the 3 s last 180 frames. The checks fall at 120 + 55 = 175 frames, still
  // shown in full, and at 185, cut again. Had the second tap restarted the wait, it would have run
  // until frame 300 and the later check would fail.
  Frames(60 * 2);
  toggle.Toggle();  // a second tap within the 3 s does nothing
  Frames(60 * 1 - 5);
  EXPECT_TRUE(toggle.Toggled());
  Frames(10);
  EXPECT_FALSE(toggle.Toggled());
  EXPECT_EQ(text.Overflow(), engine::TextOverflow::Ellipsis);
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1);

  toggle.Toggle();
  // Hiding the object ends the wait at once. Otherwise the text could come back still unclipped,
  // and the next tap might be ignored.
  object.SetActive(false);  // hidden mid-way
  EXPECT_EQ(text.Overflow(), engine::TextOverflow::Ellipsis);
  object.SetActive(true);
  toggle.Toggle();
  EXPECT_TRUE(toggle.Toggled());
}

TEST_F(SmallComponentsTest, CubeTurnsTenDegreesASecond) {
  auto& cube = engine::SceneObject::Create("Cube").AddComponent<Cube>();
  Seconds(3);
  // 3 s at 10 degrees a second. The tolerance of 0.2 degrees allows for about one frame, which is
  // 10 / 60 = 0.17 degrees.
  EXPECT_NEAR(cube.GetTransform().EulerAngles().y, 30, 0.2f);
}

}  // namespace

#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/util/Flycam.h"

namespace {

TEST_F(SmallComponentsTest, FlycamFliesWithoutGravityAlongItsOwnAxes) {
  auto& object = engine::SceneObject::Create("Flycam");
  engine::World::Get().BeginBuilding(object);  // woken once its references are set
  object.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  auto& body = object.AddComponent<engine::RigidBody>();
  object.AddComponent<engine::SphereCollider>();
  auto& cam = object.AddComponent<taMapper::Flycam>();
  cam._rigidbody = &body;
  engine::World::Get().EndBuilding(object);
  // Waking the component turns gravity off on the body it refers to and captures the cursor, which
  // is why the body must be set before EndBuilding.
  EXPECT_FALSE(body.UseGravity());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::Visible());

  In().PressKey("w");
  Frames(1);
  // The object is turned 90 degrees, so its forward direction is world +x and "w" moves it there
  // at 10 units a second.
  EXPECT_NEAR(body.Velocity().x, 10, 1e-3f);
  In().PressKey("leftShift");
  In().PressKey("e");
  Frames(1);
  // "w" is still held from before. Shift triples the speed, 10 to 30, and "e" adds the same 30
  // upwards. The two directions are not scaled down together, so flying diagonally is faster.
  EXPECT_NEAR(body.Velocity().x, 30, 1e-3f);
  EXPECT_NEAR(body.Velocity().y, 30, 1e-3f);

  In().MoveMouseBy({50, 0});  // 5 degrees to the right
  Frames(1);
  // 50 units of mouse travel turn it 5 degrees, 0.1 each, from 90 to 95. The z angle must stay 0,
  // so looking around does not tilt the view.
  EXPECT_NEAR(object.GetTransform().EulerAngles().y, 95, 1e-2f);
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 0, 1e-3f);

  In().TapKey("escape");
  Frames(1);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::Visible());
}

TEST_F(SmallComponentsTest, AtlasLookupRendererShowsItsCellOfATwoByTwoAtlas) {
  struct Case {
    int index;
    engine::Vec2 offset;
  };
  // Cells run along x first, then y, each half the atlas wide: index 3 is column 1, row 1, so
  // {0.5, 0.5}. Indexes outside 0 to 3 show cell 0.
  const Case cases[] = {{0, {0, 0}}, {1, {0.5f, 0}}, {2, {0, 0.5f}}, {3, {0.5f, 0.5f}}, {4, {0, 0}}, {-1, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    auto& o = engine::SceneObject::Create("Sign");
    // Kept inactive while it is put together, so the first enable comes when both the renderer and
    // the index are set.
    o.SetActive(false);
    auto& r = o.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Create("Signs", engine::Color::White()));
    auto& lookup = o.AddComponent<AtlasLookupRenderer>();
    lookup._meshRenderer = &r;
    lookup.SetIndex(c.index);
    EXPECT_FALSE(r.HasPropertyBlock()) << "nothing before it is enabled";
    o.SetActive(true);
    engine::MaterialPropertyBlock b;
    r.GetPropertyBlock(b);
    engine::Vec4 off = b.GetVector("_Offset");
    EXPECT_EQ((engine::Vec2{off.x, off.y}), c.offset);
    // The size of one cell as a share of the atlas: half of it in a two by two layout.
    EXPECT_FLOAT_EQ(b.GetFloat("_AtlasSize"), 0.5f);
    // Index returns the number as it was set, even 4 or -1, although cell 0 is shown for those.
    EXPECT_EQ(lookup.Index(), c.index);
  }
}

TEST_F(SmallComponentsTest, AtlasLookupRendererWritesOnlyOnItsFirstEnable) {
  auto& o = engine::SceneObject::Create("Sign");
  auto& r = o.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::Create("Signs", engine::Color::White()));
  // Added to an object that is already active, unlike in the test above, so the first enable comes
  // before SetIndex(3).
  auto& lookup = o.AddComponent<AtlasLookupRenderer>();
  lookup._meshRenderer = &r;
  lookup.SetIndex(3);
  o.SetActive(false);
  o.SetActive(true);
  lookup.SetIndex(1);
  o.SetActive(false);
  o.SetActive(true);
  // Index 3 and index 1 both have an x offset of 0.5, so a 0 here proves that neither later enable
  // wrote again.
  EXPECT_EQ(r.PropertyBlock().GetVector("_Offset").x, 0.f) << "index 0 at the first enable, kept after";

  // The renderer reads the cell into the instance it draws.
  auto& cam = engine::SceneObject::Create("Camera");
  // Placed five units in front of the quad, which stands at the origin, so that the quad is in
  // view and gives the single opaque entry expected below.
  cam.GetTransform().SetPosition({0, 0, -5});
  cam.AddComponent<engine::Camera>();
  auto frame = engine::RenderQueue::Build({640, 480});
  ASSERT_EQ(frame.Views.size(), 1u);
  ASSERT_EQ(frame.Views[0].Opaque.size(), 1u);
  const engine::InstanceData& d = frame.Views[0].Opaque[0].Instances[0];
  // The instance carries the cell size in Pad and the cell offset in the first two Extra values,
  // the same numbers the property block holds.
  EXPECT_FLOAT_EQ(d.Pad, 0.5f);
  EXPECT_FLOAT_EQ(d.Extra[0], 0.f);
  EXPECT_FLOAT_EQ(d.Extra[1], 0.f);
}

}  // namespace
