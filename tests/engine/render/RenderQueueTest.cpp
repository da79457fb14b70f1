// What the renderer is asked to draw, checked without a GPU: culling, batching,
// cameras in depth order, shadows and post-processing as the quality settings say.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

const Vec2 kScreen{1280, 720};

class RenderQueueTest : public testing_support::EngineTest {
 protected:
  // As the scene's builder is empty, what a frame holds is exactly what the test itself has made.
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register(911, "Tests/Queue", "Queue", [](Scene&) {});
    SceneManager::LoadScene("Queue");
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    EngineTest::TearDown();
  }
  // The transform is left alone, so the camera stands at the origin looking along +z and an
  // object's z is its depth. The culling cases count on the far plane at 250.
  Camera& MakeCamera(float depth = 0) {
    auto& o = SceneObject::Create("Camera");
    o.SetTag("MainCamera");
    auto& c = o.AddComponent<Camera>();
    c.Depth = depth;
    c.FarClipPlane = 250;
    return c;
  }
  MeshRenderer& MakeBox(const Vec3& at, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> mat) {
    auto& o = SceneObject::Create("Box");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(mesh, std::move(mat));
  }
  // Adds up objects across batches. Tests use it where the grouping does not matter, or next to
  // the number of batches to show how many were shared.
  int Instances(const std::vector<Batch>& batches) {
    int n = 0;
    for (auto& b : batches) n += static_cast<int>(b.Instances.size());
    return n;
  }
};

TEST_F(RenderQueueTest, ManyBoxesOfManyColoursShareOneBatch) {
  MakeCamera();
  auto mesh = Mesh::Box();
  for (int i = 0; i < 500; ++i) {
    Color c{(i % 7) / 7.f, (i % 3) / 3.f, 0.5f};
    // Each box gets a Material of its own, so a single batch is possible only if neither the
    // material's identity nor its colour splits batches.
    MakeBox({static_cast<float>(i % 25) - 12, static_cast<float>(i / 25) * 0.5f, 40}, mesh, Material::Create("m", c));
  }
  FrameDescription f = RenderQueue::Build(kScreen);
  ASSERT_EQ(f.Views.size(), 1u);
  ASSERT_EQ(f.Views[0].Opaque.size(), 1u);
  const Batch& b = f.Views[0].Opaque[0];
  ASSERT_EQ(b.Instances.size(), 500u);
  // Each instance keeps its own colour and placement (box 8 stands at x = -4, y = 0).
  const InstanceData* eighth = nullptr;
  // Batches reorder their instances, so the box is found by its place. Model keeps the translation
  // in elements 12 to 14; these are whole numbers that a float holds exactly, so == will do.
  for (const auto& d : b.Instances)
    if (d.Model[12] == -4.f && d.Model[13] == 0.f) eighth = &d;
  ASSERT_NE(eighth, nullptr);
  // Box 8 has 8 % 7 = 1 and 8 % 3 = 2, hence 1/7 and 2/3.
  EXPECT_FLOAT_EQ(eighth->Tint[0], 1 / 7.f);
  EXPECT_FLOAT_EQ(eighth->Tint[1], 2 / 3.f);
  EXPECT_FLOAT_EQ(eighth->Model[14], 40.f);
}

TEST_F(RenderQueueTest, OpaqueInstancesAndBatchesRunNearToFar) {
  MakeCamera();
  auto box = Mesh::Box(), ball = Mesh::Sphere();
  // The depths are out of order on purpose; creation order would fail the loop below.
  for (float z : {60.f, 20.f, 90.f, 40.f}) MakeBox({0, 0, z}, box, Material::Create("m", Color::White()));
  MakeBox({1, 0, 10}, ball, Material::Create("m", Color::White()));
  FrameDescription f = RenderQueue::Build(kScreen);
  ASSERT_EQ(f.Views.size(), 1u);
  const auto& opaque = f.Views[0].Opaque;
  ASSERT_EQ(opaque.size(), 2u);
  // The ball was made last but stands at 10, nearer than the nearest box at 20.
  EXPECT_EQ(opaque[0].Mesh, ball) << "the batch with the nearest object first";
  ASSERT_EQ(opaque[1].Instances.size(), 4u);
  float last = 0;
  for (const auto& d : opaque[1].Instances) {
    EXPECT_GT(d.Model[14], last);
    last = d.Model[14];
  }
}

TEST_F(RenderQueueTest, BatchesSplitByMeshTextureShaderAndHandedness) {
  MakeCamera();
  auto box = Mesh::Box(), ball = Mesh::Sphere();
  auto plain = Material::Create("plain", Color::White());
  auto textured = Material::Create("textured", Color::White());
  textured->TextureName = "checker";
  auto unlit = Material::Create("unlit", Color::White(), ShaderKind::Unlit);
  auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, ShaderKind::Transparent);
  MakeBox({0, 0, 10}, box, plain);
  MakeBox({1, 0, 10}, box, plain);
  MakeBox({2, 0, 10}, ball, plain);
  MakeBox({3, 0, 10}, box, textured);
  MakeBox({4, 0, 10}, box, unlit);
  // A negative scale turns the winding round, so this box cannot share a draw with the others when
  // back faces are culled, although mesh and material are the same.
  MakeBox({-3, 0, 10}, box, plain).GetTransform().SetLocalScale({-1, 1, 1});
  MakeBox({0, 1, 20}, box, glass);
  MakeBox({0, 1, 12}, box, glass);
  MakeBox({0, 1, 30}, ball, glass);
  FrameDescription f = RenderQueue::Build(kScreen);
  const CameraView& v = f.Views[0];
  EXPECT_EQ(v.Opaque.size(), 5u);  // box, ball, textured box, unlit box, mirrored box
  // Six objects in five batches: the two plain boxes share one.
  EXPECT_EQ(Instances(v.Opaque), 6);
  int mirrored = 0;
  for (auto& b : v.Opaque) mirrored += b.Mirrored;
  EXPECT_EQ(mirrored, 1);
  // Transparent batches and their instances come far to near.
  ASSERT_EQ(v.Transparent.size(), 2u);
  // Blending needs the farthest first. The ball at 30 was made last and still comes before the
  // boxes at 20 and 12.
  EXPECT_EQ(v.Transparent[0].Mesh, ball);
  ASSERT_EQ(v.Transparent[1].Instances.size(), 2u);
  EXPECT_FLOAT_EQ(v.Transparent[1].Instances[0].Model[14], 20.f);
  EXPECT_FLOAT_EQ(v.Transparent[1].Instances[1].Model[14], 12.f);
}

TEST_F(RenderQueueTest, OnlyWhatTheCameraCanSeeIsDrawn) {
  Camera& cam = MakeCamera();
  auto mesh = Mesh::Box();
  auto mat = Material::Create("m", Color::White());
  struct Case {
    const char* what;
    Vec3 at;
    bool drawn;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"far off to the side", {200, 0, 10}, false},
      {"just inside the far clip", {0, 0, 249}, true},
      {"past the far clip", {0, 0, 260}, false},
      {"straddling the edge of the view", {10, 0, 10}, true},
  };
  for (const Case& k : cases) {
    auto& r = MakeBox(k.at, mesh, mat);
    FrameDescription f = RenderQueue::Build(kScreen);
    EXPECT_EQ(Instances(f.Views[0].Opaque), k.drawn ? 1 : 0) << k.what;
    // Removed at once, so that the next case counts its own box and nothing else.
    World::Get().DestroyImmediate(r.GetSceneObject());
  }

  auto& r = MakeBox({0, 0, 10}, mesh, mat);
  r.GetSceneObject().SetLayer(5);
  // The mask has one bit per layer, so clearing bit 5 hides layer 5 and leaves the rest.
  cam.CullingMask = ~(1u << 5);
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 0) << "layer masked out";
  // Each switch is put back before the next is tried, so that every 0 has a single cause.
  cam.CullingMask = ~0u;
  r.SetEnabled(false);
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 0) << "renderer disabled";
  r.SetEnabled(true);
  r.GetSceneObject().SetActive(false);
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 0) << "object inactive";
  r.GetSceneObject().SetActive(true);
  // The renderer is still active and enabled here, so Build has to check for the missing mesh
  // itself.
  r.SetMesh(nullptr);
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 0) << "no mesh";
}

TEST_F(RenderQueueTest, LodCullDistanceScalesWithTheLodBias) {
  MakeCamera();
  auto& r = MakeBox({0, 0, 60}, Mesh::Box(), Material::Create("m", Color::White()));
  r.LodCullDistance = 40;
  // LodBias is a global setting, so it is set here and not left to a default. The limit is 40 x 1
  // = 40, and the box at 60 is dropped.
  QualitySettings::LodBias = 1.f;
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 0);
  QualitySettings::LodBias = 2.f;  // "lodBias" 1
  // The limit is now 40 x 2 = 80, which takes in the box at 60.
  EXPECT_EQ(Instances(RenderQueue::Build(kScreen).Views[0].Opaque), 1);
}

TEST_F(RenderQueueTest, AMeshWithALodDrawsItBeyondItsDistanceTimesTheBias) {
  MakeCamera();
  auto detailed = Mesh::Sphere(1, 24, 16), simple = Mesh::Box();
  auto& r = MakeBox({0, 0, 60}, detailed, Material::Create("m", Color::White()));
  r.LodMesh = simple;
  r.LodDistance = 40;
  QualitySettings::LodBias = 1.f;
  // Builds a new frame on every call, so changes made in between show up. at(0) throws if nothing
  // was drawn, where [] would read past the end.
  auto drawn = [&] { return RenderQueue::Build(kScreen).Views[0].Opaque.at(0).Mesh; };
  // 60 is beyond 40 x 1, so the simple mesh is drawn; with a bias of 2 the switch moves out to 80
  // and the detailed one returns.
  EXPECT_EQ(drawn(), simple);
  QualitySettings::LodBias = 2.f;
  EXPECT_EQ(drawn(), detailed);
  QualitySettings::LodBias = 1.f;
  r.GetSceneObject().GetTransform().SetPosition({0, 0, 30});
  EXPECT_EQ(drawn(), detailed);
  r.LodMesh = nullptr;  // no LOD: the mesh at any distance
  // Far past LodDistance, which is still 40, but inside the far plane at 250, so the object is not
  // culled.
  r.GetSceneObject().GetTransform().SetPosition({0, 0, 200});
  EXPECT_EQ(drawn(), detailed);
}

TEST_F(RenderQueueTest, StaticBatchesMergeAChunksStillMeshesByLookAndCellKeepingTheirColours) {
  MakeCamera();
  auto& root = SceneObject::Create("Chunk");
  auto red = Material::Create("red", {1, 0, 0}), blue = Material::Create("blue", {0, 0, 1});
  // Its base colour equals red's; the emission alone makes it a different look. Base colour does
  // not separate looks, as red and blue are merged.
  auto glow = Material::Create("glow", {1, 0, 0});
  glow->EmissionColor = {1, 1, 0};
  auto box = Mesh::Box();
  for (int i = 0; i < 20; ++i) {
    auto& o = SceneObject::Create("Box", &root.GetTransform());
    // The x positions run from 1 to 9 and z from 20 to 26, all within one 125 m cell.
    o.GetTransform().SetPosition({static_cast<float>(i % 5) * 2 + 1, 0, 20 + static_cast<float>(i / 5) * 2});
    o.AddComponent<MeshRenderer>(box, i % 2 ? red : blue);
  }
  for (int i = 0; i < 2; ++i) {  // another look: a batch of its own, its own material kept
    auto& o = SceneObject::Create("Lamp", &root.GetTransform());
    // The lamp at x = 0 reaches across the cell line at 0 but still merges with the one at x = 2:
    // an object goes into one cell whole.
    o.GetTransform().SetPosition({static_cast<float>(i) * 2, 3, 22});
    o.AddComponent<MeshRenderer>(box, glow);
  }
  auto& far = SceneObject::Create("Far Box", &root.GetTransform());  // another cell
  // 200 / 125 puts it in the second cell along z, where it has nothing to merge with and keeps its
  // own renderer.
  far.GetTransform().SetPosition({2, 0, 200});
  far.AddComponent<MeshRenderer>(box, red);
  auto& moving = SceneObject::Create("Crate", &root.GetTransform());  // under a body: left alone
  moving.GetTransform().SetPosition({2, 0, 25});
  moving.AddComponent<MeshRenderer>(box, red);
  // The body is what marks the crate as movable. Merged into a fixed mesh it could no longer move
  // by itself.
  moving.AddComponent<RigidBody>();
  int before = Instances(RenderQueue::Build(kScreen).Views[0].Opaque);
  // 20 boxes, 2 lamps, the far box and the crate.
  EXPECT_EQ(before, 24);
  EXPECT_EQ(StaticBatching::Combine(root, 125), 2);  // red and blue near, the lamps; the far one alone
  FrameDescription f = RenderQueue::Build(kScreen);
  EXPECT_EQ(Instances(f.Views[0].Opaque), 4);  // two batches, the far box, the crate
  long long triangles = 0;
  for (auto& b : f.Views[0].Opaque) triangles += static_cast<long long>(b.Mesh->TriangleCount()) * static_cast<long long>(b.Instances.size());
  // The same total as 24 separate boxes: the merged meshes replace the originals, and nothing is
  // lost or drawn twice.
  EXPECT_EQ(triangles, 24LL * box->TriangleCount());
  bool sawBoxes = false, sawLamps = false;
  for (auto& b : f.Views[0].Opaque) {
    const auto& tint = b.Instances[0].Tint;
    if (b.Mesh->TriangleCount() == 20 * box->TriangleCount()) {
      // The twenty boxes in white, each box's colour in its corners.
      sawBoxes = true;
      // From the box centred at 1 to the one at 9 is 8 m, plus half a box at each end.
      EXPECT_NEAR(b.Mesh->GetBounds().Size().x, 9, 1e-4f);
      EXPECT_EQ((Color{tint[0], tint[1], tint[2], tint[3]}), Color::White());
      int reds = 0, blues = 0;
      for (const Color& c : b.Mesh->Colors()) {
        // The comparison binds tighter than +=, so each matching corner adds one.
        reds += c == Color{1, 0, 0};
        blues += c == Color{0, 0, 1};
      }
      // Half of the twenty boxes are of each colour, and no corner may be blended or left white.
      EXPECT_EQ(reds, 10 * box->VertexCount());
      EXPECT_EQ(blues, 10 * box->VertexCount());
    } else if (b.Mesh->TriangleCount() == 2 * box->TriangleCount()) {
      sawLamps = true;
      // The lamps share one material, so their colour stays in the tint and the emission goes with
      // it.
      EXPECT_EQ((Color{tint[0], tint[1], tint[2], tint[3]}), glow->BaseColor);
      EXPECT_FLOAT_EQ(b.Instances[0].Emission[1], 1);
    }
  }
  // The checks above sit inside branches. Without these flags a missing batch would skip them and
  // the test would still pass.
  EXPECT_TRUE(sawBoxes);
  EXPECT_TRUE(sawLamps);
}

TEST_F(RenderQueueTest, CamerasDrawInDepthOrderAndSkyboxCamerasClearToTheSky) {
  Camera& top = MakeCamera(5);
  // The camera made first has the highest depth, so creation order would give the wrong result.
  top.ClearFlags = CameraClearFlags::DepthOnly;
  Camera& base = MakeCamera(-1);
  base.ClearFlags = CameraClearFlags::Skybox;
  RenderSettings::SkyboxColor = {0.1f, 0.2f, 0.3f};
  Camera& off = MakeCamera(0);
  off.SetEnabled(false);
  FrameDescription f = RenderQueue::Build(kScreen);
  // The disabled camera gets no view at all, not an empty one.
  ASSERT_EQ(f.Views.size(), 2u);
  EXPECT_EQ(f.Views[0].Camera, &base);
  EXPECT_EQ(f.Views[0].ClearColor, RenderSettings::SkyboxColor);
  EXPECT_EQ(f.Views[1].Camera, &top);
}

TEST_F(RenderQueueTest, ShadowsNeedQualityALightThatCastsThemAndCasters) {
  MakeCamera();
  auto& caster = MakeBox({0, 0, 10}, Mesh::Box(), Material::Create("m", Color::White()));
  auto& ghost = MakeBox({2, 0, 10}, Mesh::Sphere(), Material::Create("m", Color::White()));
  // A sphere, so that a ghost wrongly taken as a caster would show by its mesh as well as in the
  // count.
  ghost.ShadowCasting = false;
  EXPECT_FALSE(RenderQueue::Build(kScreen).Shadows.Enabled) << "no light";

  auto& sunObj = SceneObject::Create("Sun");
  sunObj.GetTransform().SetEulerAngles({50, 30, 0});
  auto& sun = sunObj.AddComponent<Light>();
  // Level 1 has shadows and level 0 has none. With the light and the caster in place, this was the
  // last condition to meet.
  QualitySettings::SetQualityLevel(1);
  FrameDescription f = RenderQueue::Build(kScreen);
  ASSERT_TRUE(f.Shadows.Enabled);
  ASSERT_EQ(f.Shadows.Casters.size(), 1u);
  EXPECT_EQ(f.Shadows.Casters[0].Mesh, caster.GetMesh());
  EXPECT_TRUE(f.Lighting.HasSun);
  // SunDirection is the way the light travels, the light's forward axis, not the direction towards
  // the sun.
  EXPECT_NEAR(Vec3::Dot(f.Lighting.SunDirection, sunObj.GetTransform().Forward()), 1.f, 1e-5f);
  // The caster lands inside the shadow map.
  Vec3 p = f.Shadows.LightViewProjection.MultiplyPoint({0, 0, 10});
  // The light's projection covers -1 to 1 in x and y; a caster outside that would leave no shadow
  // in the map.
  EXPECT_LT(std::fabs(p.x), 1.f);
  EXPECT_LT(std::fabs(p.y), 1.f);

  QualitySettings::SetQualityLevel(0);
  EXPECT_FALSE(RenderQueue::Build(kScreen).Shadows.Enabled) << "quality level 0";
  // Back to level 1 first, so that the next result can come only from the light's own setting.
  QualitySettings::SetQualityLevel(1);
  sun.Shadows = LightShadows::None;
  EXPECT_FALSE(RenderQueue::Build(kScreen).Shadows.Enabled) << "light without shadows";
}

TEST_F(RenderQueueTest, PostProcessingFollowsTheSceneVolumeAndTheCamera) {
  Camera& cam = MakeCamera();
  // A camera alone is not enough: the scene needs an enabled volume, and the camera has to allow
  // the effect.
  EXPECT_FALSE(RenderQueue::Build(kScreen).PostProcess.Enabled);
  auto& vol = SceneObject::Create("Volume").AddComponent<PostProcessVolume>();
  EXPECT_TRUE(RenderQueue::Build(kScreen).PostProcess.Enabled);
  vol.SetEnabled(false);  // "postProcessing" 0
  EXPECT_FALSE(RenderQueue::Build(kScreen).PostProcess.Enabled);
  vol.SetEnabled(true);
  cam.RenderPostProcessing = false;
  EXPECT_FALSE(RenderQueue::Build(kScreen).PostProcess.Enabled);
}

TEST_F(RenderQueueTest, QualitySettingsClampAndComeBackAfterAReset) {
  QualitySettings::SetQualityLevel(7);
  // Levels run from 0 to 1, and a value outside goes to the nearer end.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::ShadowsEnabled());
  // Unlike SetQualityLevel, the lookup does not clamp: an index past the end gives null, so
  // callers have to check.
  EXPECT_EQ(QualitySettings::GetRenderPipelineAsset(2), nullptr);
  // Level 0 is current after the clamp above, so this asset is the one Build reads. The scale is
  // reported even though the scene has no camera.
  QualitySettings::GetRenderPipelineAsset(0)->RenderScale = 0.25f;
  EXPECT_FLOAT_EQ(RenderQueue::Build(kScreen).RenderScale, 0.25f);
  QualitySettings::GetRenderPipelineAsset(0)->RenderScale = 0.f;
  // Build's result never falls to 0, which would leave a render target without pixels; 0.1 is the
  // floor this case meets.
  EXPECT_FLOAT_EQ(RenderQueue::Build(kScreen).RenderScale, 0.1f);
  RenderSettings::Fog = true;
  QualitySettings::LodBias = 8;

  Application::Get().Reset();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // The asset of level 0 is restored too, although level 1 is the current one again.
  EXPECT_FLOAT_EQ(QualitySettings::GetRenderPipelineAsset(0)->RenderScale, 1.f);
  EXPECT_FLOAT_EQ(QualitySettings::LodBias, 1.f);
  EXPECT_FALSE(RenderSettings::Fog);
}

TEST(RenderSettingsTest, LinearFogVisibility) {
  // This test has no fixture and changes global settings, so it restores them itself at the end.
  RenderSettings::Fog = true;
  RenderSettings::FogStartDistance = 60;
  RenderSettings::FogEndDistance = 150;
  // Halfway through the span: (150 - 105) / (150 - 60) = 0.5. Before the start and past the end
  // the value stays at 1 and 0.
  const std::pair<float, float> cases[] = {{0, 1}, {60, 1}, {105, 0.5f}, {150, 0}, {400, 0}};
  for (auto [d, v] : cases) EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(d), v) << d;
  // With start and end equal, the linear formula would divide by zero. The test looks just before
  // and just after the distance, not at it.
  RenderSettings::FogEndDistance = 60;  // no span: a wall at the end
  EXPECT_EQ(RenderSettings::FogVisibility(59), 1.f);
  EXPECT_EQ(RenderSettings::FogVisibility(61), 0.f);
  RenderSettings::Fog = false;
  EXPECT_EQ(RenderSettings::FogVisibility(1000), 1.f);
  RenderSettings::ResetToDefaults();
}

TEST(DrawList2DTest, CommandsMergeByTextureAndClip) {
  DrawList2D list;
  list.AddRect({0, 0, 10, 10}, Color::White());
  // A different colour does not start a new command, since colour is stored with each vertex.
  list.AddRect({10, 0, 10, 10}, Color::Red());
  list.AddRect({0, 10, 10, 10}, Color::White(), "atlas");
  list.PushClip({0, 0, 100, 100});
  // Clips nest by intersection: 50..150 cut to 0..100 leaves 50..100, a width of 50.
  list.PushClip({50, 50, 100, 100});
  // The texture is the same as in the command before, so the clip alone forces a new one.
  list.AddRect({60, 60, 5, 5}, Color::White(), "atlas");
  list.PopClip();
  list.PopClip();
  // Both clips are off again, so this goes into a fourth, unclipped command.
  list.AddTriangles({{{0, 0}, {}, Color::White()}, {{1, 0}, {}, Color::White()}, {{0, 1}, {}, Color::White()}},
                    {0, 1, 2, 0, 1, 9});  // the second triangle names a vertex that does not exist
  const auto& c = list.Commands();
  // An ASSERT, as the lines below index the commands directly.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].FirstIndex, 0u);
  // A rectangle is two triangles, six indices, and the first two share this command.
  EXPECT_EQ(c[0].IndexCount, 12u);
  EXPECT_EQ(c[1].Texture, "atlas");
  EXPECT_EQ(c[1].FirstIndex, 12u);
  EXPECT_TRUE(c[2].Clip);
  EXPECT_FLOAT_EQ(c[2].ClipRect.X, 50);
  EXPECT_FLOAT_EQ(c[2].ClipRect.Width, 50);  // the inner clip stays inside the outer one
  EXPECT_FALSE(c[3].Clip);
  // The bad triangle is left out whole, and the good one in the same call is kept.
  EXPECT_EQ(c[3].IndexCount, 3u);
  // 12 + 6 + 6 + 3, with nothing left over from the dropped triangle.
  EXPECT_EQ(list.Indices().size(), 27u);
  for (auto i : list.Indices()) EXPECT_LT(i, list.Vertices().size());
}

}  // namespace

namespace {

// A decal lands on the meshes of its parent only, in a box of its own size in metres
// whatever the parent's scale, centred PivotDistance ahead of it.
TEST_F(RenderQueueTest, ADecalIsDrawnOnItsParentsMeshesInABoxOfItsOwnSize) {
  MakeCamera();
  auto mesh = Mesh::Box();
  auto& panel = MakeBox({0, 0, 10}, mesh, Material::Create("panel", Color::White()));
  // The sticker is a child of this panel and inherits its uneven scale, which must not stretch the
  // decal's box.
  panel.GetTransform().SetLocalScale({2, 0.5f, 0.2f});  // a thin, stretched panel
  MakeBox({0.3f, 0, 10}, mesh, Material::Create("neighbour", Color::White()));  // inside the box, not its parent
  auto& sticker = SceneObject::Create("Sticker", &panel.GetTransform());
  // A world position: 0.1 m in front of the panel's near face, which is at 10 - 0.2 / 2 = 9.9.
  // PivotDistance then puts the centre of the box right on that face.
  sticker.GetTransform().SetPosition({0.1f, 0.05f, 9.8f});
  sticker.GetTransform().SetRotation(Quat::LookRotation({0, 0, 1}));
  auto& decal = sticker.AddComponent<DecalProjector>();
  decal.Material = Material::Create("atlas", {1, 0.5f, 0.25f, 1});
  decal.Material->SetTexture("_MainTexture", "stickers/atlas");
  decal.Size = {0.12f, 0.12f, 0.1f};
  decal.PivotDistance = 0.1f;
  // An eighth of the texture each way. The bias of {0.25, 0.125} starts at the third such step in
  // u and the second in v.
  decal.UvScale = {0.125f, 0.125f};
  decal.UvBias = {0.25f, 0.125f};

  FrameDescription f = RenderQueue::Build(kScreen);
  ASSERT_EQ(f.Views.size(), 1u);
  ASSERT_EQ(f.Views[0].Decals.size(), 1u) << "the parent's mesh only";
  const DecalDraw& d = f.Views[0].Decals[0];
  EXPECT_EQ(d.Mesh, mesh);
  // The name set on the material's _MainTexture slot is what reaches the draw.
  EXPECT_EQ(d.Texture, "stickers/atlas");
  EXPECT_EQ(d.UvBias, (Vec2{0.25f, 0.125f}));
  // The target's matrix keeps the panel's own scale of 2 in x. It is the decal's box that must be
  // free of it.
  EXPECT_FLOAT_EQ(d.Target.Model[0], 2.f) << "drawn where the panel is";
  EXPECT_NEAR(d.Forward.z, 1.f, 1e-5f);
  // The box: centred 0.1 m ahead of the sticker, 0.12 m wide, 0.1 m deep.
  auto inBox = [&](const Vec3& world) { return d.WorldToDecal.MultiplyPoint(world); };
  const Vec3 centre = inBox({0.1f, 0.05f, 9.9f});
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  // Inside the box, coordinates run from -0.5 to 0.5 whatever its size: 0.06 m from the centre
  // over a width of 0.12 is 0.5. Had the panel's scale crept in, this would differ.
  EXPECT_NEAR(inBox({0.16f, 0.05f, 9.9f}).x, 0.5f, 1e-4f) << "half the width to the edge";
  // The same along the depth: 0.05 / 0.1 = 0.5.
  EXPECT_NEAR(inBox({0.1f, 0.05f, 9.95f}).z, 0.5f, 1e-4f) << "half the depth to the far face";

  sticker.SetActive(false);
  EXPECT_TRUE(RenderQueue::Build(kScreen).Views[0].Decals.empty()) << "a hidden decal draws nothing";
}

}  // namespace
