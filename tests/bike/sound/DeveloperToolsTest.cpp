// The frame-rate label and the "mipLimit" console command.
#include <gtest/gtest.h>

#include "bike/effects/DeveloperTools.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/console/TaConsole.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

using Plugins::VelkoBike::Helpers::FPSGUI;
using Plugins::VelkoBike::Helpers::RandomColor;
using Plugins::VelkoBike::Helpers::RealtimeTextureQuality;
using Plugins::VelkoBike::Helpers::TweenSequence;

// Checks small helper components by adding them to plain scene objects, stepping frames and
// reading the result. The frame counter and the console command share one object, the colour
// painter is tried on a shared mesh and on an empty one, and the tween player is given callbacks
// that write to local variables. The components do their work on a frame step, so each test steps
// before it checks them.
class DeveloperToolsTest : public bike_test::BikeRuleTest {};

TEST_F(DeveloperToolsTest, TheFpsLabelCountsQuarterSecondsAndTheMipLimitCommandSetsTheLimit) {
  auto& o = engine::SceneObject::Create("Dev");
  auto& fps = o.AddComponent<FPSGUI>();
  o.AddComponent<RealtimeTextureQuality>();
  // Thirty frames are 0.6 s, enough for two full quarter-second windows. One window holds 12 or 13
  // frames, which times 4 is 48 or 52, hence the tolerance of 4.
  Steps(30);  // 50 frames a second here
  EXPECT_NEAR(fps.Fps(), 50, 4) << "the frames of the last quarter second, times 4";
  EXPECT_EQ(fps.Label(), nullptr) << "hidden until asked";
  fps.ShowFps();
  EXPECT_TRUE(LogContains("[FPSGUI] Fps is now True."));
  // The label is looked for only after a frame, so ShowFps itself need not build it.
  Steps(1);
  ASSERT_NE(fps.Label(), nullptr);
  EXPECT_EQ(fps.Label()->GetText(), std::to_string(fps.Fps()));

  // The limit is global and would leak into later tests. EXPECT does not leave the function on
  // failure, so the restore at the end is still reached.
  int before = engine::QualitySettings::GlobalTextureMipmapLimit;
  taConsole::TaConsole::Instance()->SubmitCommand("mipLimit 2");
  EXPECT_EQ(engine::QualitySettings::GlobalTextureMipmapLimit, 2);
  engine::QualitySettings::GlobalTextureMipmapLimit = before;
}

TEST_F(DeveloperToolsTest, RandomColorPaintsItsOwnCopyOfTheMeshInOneColour) {
  auto shared = std::make_shared<engine::Mesh>();
  shared->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  shared->SetIndices({0, 1, 2});
  auto& a = engine::SceneObject::Create("Painted");
  auto& painted = a.AddComponent<engine::MeshRenderer>(shared, nullptr);
  a.AddComponent<RandomColor>();
  auto& b = engine::SceneObject::Create("Plain");
  // A second user of the same mesh: painting in place would colour this object too.
  b.AddComponent<engine::MeshRenderer>(shared, nullptr);
  auto& empty = engine::SceneObject::Create("Empty");
  auto& none = empty.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(), nullptr);
  empty.AddComponent<RandomColor>();
  Steps(1);
  // Compares pointers: the painter must have swapped in a new mesh, not changed the shared one.
  ASSERT_NE(painted.GetMesh(), shared) << "a shared mesh keeps its colours";
  const auto& colors = painted.GetMesh()->Colors();
  // Stops the test here if the count is wrong, since the next lines index one colour per vertex.
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors[0], colors[1]);
  EXPECT_EQ(colors[1], colors[2]);
  EXPECT_TRUE(shared->Colors().empty());
  EXPECT_TRUE(none.GetMesh()->Colors().empty()) << "no vertex data: left alone";
}

TEST_F(DeveloperToolsTest, TweenSequencePlaysTheFirstItemAndRaisesItsCompletion) {
  auto& o = engine::SceneObject::Create("Sequence");
  auto& sequence = o.AddComponent<TweenSequence>();
  sequence.Play();  // no items: nothing
  float value = 0;
  int firstDone = 0, secondStarted = 0;
  sequence.Items.resize(2);
  // Animation is a factory that builds the tween when called. It captures the locals by reference,
  // so they have to outlive the frames stepped below.
  sequence.Items[0].Animation = [&] { return engine::Tweens::Float(0, 1, 0.2f, [&](float v) { value = v; }); };
  sequence.Items[0].OnComplete.Add([&] { ++firstDone; });
  sequence.Items[1].Animation = [&] {
    // Counted inside the factory, so even building the second tween without playing it would show.
    ++secondStarted;
    return engine::Tweens::Float(0, 1, 0.2f, [](float) {});
  };
  sequence.Play();
  // The tween takes 0.2 s, or ten frames. Twenty leave enough time for a chained second item to
  // start, which is what the last check rules out.
  Steps(20);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondStarted, 0) << "only the first item plays";
}

}  // namespace
