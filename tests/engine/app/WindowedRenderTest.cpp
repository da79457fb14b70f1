// The windowed backend end to end: a small scene (ground, a box, sky) drawn by the
// OpenGL renderer into a real window, read back as a player would see it. These
// need a display; CTest runs them under xvfb-run with Mesa's software renderer and
// sets RIDECITY_REQUIRE_DISPLAY so a missing display fails instead of skipping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/app/Windowed.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 240;
const Color kSky{0.40f, 0.60f, 0.90f};
const Color kGround{0.35f, 0.55f, 0.30f};
const Color kRed{0.90f, 0.10f, 0.10f};

class WindowedRenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WindowOptions o;
    o.Width = kW;
    o.Height = kH;
    o.VSync = false;
    o.Resizable = false;
    auto start = StartWindowed(o, false);
    if (!start.Ok) {
      if (std::getenv("RIDECITY_REQUIRE_DISPLAY")) FAIL() << start.Error;
      GTEST_SKIP() << "no display: " << start.Error;
    }
    _backend = start.Backend;
    SceneManager::Register(900, "Tests/Render", "Render", [](Scene&) {});
    SceneManager::LoadScene("Render");
    Frames(1);
  }
  void TearDown() override {
    if (_backend) StopWindowed();
    SceneManager::ClearRegistry();
    EngineTest::TearDown();
  }

  // Camera behind and above the origin looking at the box; a ground plane; a red box.
  Camera& BuildScene() {
    auto& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 3, -8});
    cam.GetTransform().LookAt(Vec3{0, 1, 0});
    auto& c = cam.AddComponent<Camera>();
    c.ClearFlags = CameraClearFlags::SolidColor;
    c.BackgroundColor = kSky;
    c.FieldOfView = 60;

    auto& ground = SceneObject::Create("Ground");
    ground.AddComponent<MeshRenderer>(Mesh::Plane(100, 100), Material::Create("Ground", kGround));
    auto& box = SceneObject::Create("Box");
    box.GetTransform().SetPosition({0, 1, 0});
    box.AddComponent<MeshRenderer>(Mesh::Box({2, 2, 2}), Material::Create("Red", kRed));

    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({60, -90, 0});  // from the right (+x), 30 degrees off vertical
    sun.AddComponent<Light>().Intensity = 1.f;
    RenderSettings::AmbientLight = {0.35f, 0.35f, 0.35f};
    return c;
  }

  PixelImage Grab() {
    PixelImage img;
    _backend->GetRenderer().RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
    EXPECT_TRUE(_backend->GetRenderer().ReadPixels(img));
    return img;
  }
  // The pixel where a world point lands (PixelImage rows run from the top).
  static Color At(const PixelImage& img, const Camera& cam, const Vec3& world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return img.At(static_cast<int>(s.x), img.Height - 1 - static_cast<int>(s.y));
  }
  static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.f; }
  static bool Near(const Color& a, const Color& b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
  }

  SdlBackend* _backend = nullptr;
};

TEST_F(WindowedRenderTest, TestSceneShowsSkyGroundAndTheBoxAtTheCentre) {
  Camera& cam = BuildScene();
  Frames(3);
  PixelImage img = Grab();
  ASSERT_EQ(img.Width, kW);
  ASSERT_EQ(img.Height, kH);
  EXPECT_EQ(Screen::Width(), kW);

  Color sky = img.At(kW / 2, 2);
  Color ground = img.At(kW / 2, kH - 3);
  Color centre = img.At(kW / 2, kH / 2);
  EXPECT_TRUE(Near(sky, kSky)) << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(std::fabs(sky.b - ground.b) + std::fabs(sky.g - ground.g), 0.2f) << "sky and ground look the same";
  EXPECT_GT(ground.g, ground.r);
  // Lit red: red well above green and blue.
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_GT(centre.r, 2.f * centre.g);
  EXPECT_GT(centre.r, 2.f * centre.b);
  // The camera's own projection finds the box where the renderer drew it.
  Color top = At(img, cam, {0, 1.9f, -1});
  EXPECT_GT(top.r, 2.f * top.g);

  // Lambert: the top, facing the sun, is brighter than the front, which it grazes.
  Color lit = At(img, cam, {0, 2.01f, 0.3f});
  Color front = At(img, cam, {0, 0.8f, -1.01f});
  EXPECT_GT(lit.r, front.r + 0.2f) << lit.r << " vs " << front.r;
  EXPECT_NEAR(front.r, kRed.r * 0.35f, 0.03f);  // ambient only
}

TEST_F(WindowedRenderTest, ShadowsDarkenTheGroundBesideTheBoxOnlyWhenQualityAsks) {
  Camera& cam = BuildScene();
  const Vec3 shaded{-1.5f, 0, -0.4f}, open{1.6f, 0, -0.4f};  // left: in the box's shadow
  QualitySettings::SetQualityLevel(1);
  Frames(2);
  PixelImage withShadows = Grab();
  EXPECT_GT(_backend->GetRenderer().LastStats().ShadowDrawCalls, 0);
  EXPECT_LT(Brightness(At(withShadows, cam, shaded)), Brightness(At(withShadows, cam, open)) - 0.1f);

  QualitySettings::SetQualityLevel(0);
  Frames(2);
  PixelImage without = Grab();
  EXPECT_EQ(_backend->GetRenderer().LastStats().ShadowDrawCalls, 0);
  EXPECT_NEAR(Brightness(At(without, cam, shaded)), Brightness(At(without, cam, open)), 0.03f);
}

TEST_F(WindowedRenderTest, LinearFogHidesWhatLiesBeyondItsEnd) {
  BuildScene();
  RenderSettings::Fog = true;
  RenderSettings::FogColor = {0.8f, 0.8f, 0.8f};
  RenderSettings::FogStartDistance = 1;
  RenderSettings::FogEndDistance = 2;  // the box is about 8 m away
  Frames(2);
  PixelImage img = Grab();
  EXPECT_TRUE(Near(img.At(kW / 2, kH / 2), RenderSettings::FogColor, 0.02f));
  // The sky is the clear colour, not fogged geometry.
  EXPECT_TRUE(Near(img.At(kW / 2, 2), kSky));
}

TEST_F(WindowedRenderTest, EmissionLightsAnUnlitSurfaceAndIncandescenceScalesIt) {
  BuildScene();
  auto* box = World::Get().FindObjectByName("Box")->GetComponent<MeshRenderer>();
  Material& m = box->Material();
  m.BaseColor = Color::Black();
  m.Shader = ShaderKind::Unlit;
  m.EmissionColor = {1.f, 0.5f, 0.f};
  Frames(1);
  Color glow = Grab().At(kW / 2, kH / 2);
  EXPECT_TRUE(Near(glow, {1.f, 0.5f, 0.f}, 0.02f));
  m.SetFloat("_Incandescence", 0.f);
  Frames(1);
  EXPECT_LT(Brightness(Grab().At(kW / 2, kH / 2)), 0.02f);
}

TEST_F(WindowedRenderTest, InstancesOfOneBatchKeepTheirOwnColours) {
  Camera& cam = BuildScene();
  World::Get().FindObjectByName("Box")->SetActive(false);
  auto mesh = Mesh::Box({1, 1, 1});
  const Color colours[] = {{0.1f, 0.2f, 0.9f}, {0.9f, 0.8f, 0.1f}};
  for (int i = 0; i < 2; ++i) {
    auto& o = SceneObject::Create("Cube");
    o.GetTransform().SetPosition({i == 0 ? -1.5f : 1.5f, 0.5f, 0});
    o.AddComponent<MeshRenderer>(mesh, Material::Create("Cube", colours[i], ShaderKind::Unlit));
  }
  Frames(1);
  PixelImage img = Grab();
  EXPECT_TRUE(Near(At(img, cam, {-1.5f, 0.5f, -0.5f}), colours[0]));
  EXPECT_TRUE(Near(At(img, cam, {1.5f, 0.5f, -0.5f}), colours[1]));
  // Ground and both cubes: one batch each for the plane and the shared box mesh.
  EXPECT_EQ(_backend->GetRenderer().LastStats().DrawCalls - _backend->GetRenderer().LastStats().ShadowDrawCalls, 2);
}

TEST_F(WindowedRenderTest, RenderScaleDrawsTheSceneSmallerButFillsTheWindow) {
  BuildScene();
  QualitySettings::CurrentPipeline().RenderScale = 0.5f;
  Frames(1);
  PixelImage img = Grab();
  EXPECT_EQ(_backend->GetRenderer().LastStats().SceneWidth, kW / 2);
  EXPECT_EQ(_backend->GetRenderer().LastStats().SceneHeight, kH / 2);
  EXPECT_GT(img.At(kW / 2, kH / 2).r, 0.3f);
  EXPECT_TRUE(Near(img.At(2, 2), kSky));
  EXPECT_TRUE(Near(img.At(kW - 3, 2), kSky));
}

TEST_F(WindowedRenderTest, OverlaysDrawOnTopInScreenPixelsFromTheBottomLeft) {
  BuildScene();
  int id = _backend->GetRenderer().AddOverlay([](DrawList2D& list, int, int) {
    list.AddRect({0, 0, 40, 20}, {1, 0, 1, 1});                  // bottom-left corner
    list.AddRect({kW / 2.f - 5, kH / 2.f - 5, 10, 10}, {1, 1, 1, 0.5f});  // half-transparent over the box
  });
  Frames(1);
  PixelImage img = Grab();
  Color corner = img.At(5, kH - 5);
  EXPECT_TRUE(Near(corner, {1, 0, 1}, 0.01f)) << corner.r << " " << corner.g << " " << corner.b;
  EXPECT_TRUE(Near(img.At(5, 5), kSky));
  Color blended = img.At(kW / 2, kH / 2);
  EXPECT_GT(blended.g, 0.4f);  // white over red
  EXPECT_GT(blended.r, blended.g);
  _backend->GetRenderer().RemoveOverlay(id);
}

TEST_F(WindowedRenderTest, ScreenshotAfterFramesWritesThePictureAsPng) {
  BuildScene();
  testing_support::TempFolder folder("shot");
  auto path = folder.Path() / "shot.png";
  _backend->RequestScreenshot(path.string(), 3);
  Frames(2);
  EXPECT_FALSE(_backend->Screenshot().Done);
  Frames(1);
  ASSERT_TRUE(_backend->Screenshot().Ok) << _backend->Screenshot().Error;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  auto pixel = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
  };
  EXPECT_TRUE(Near(pixel(w / 2, 2), kSky));
  EXPECT_GT(pixel(w / 2, h / 2).r, 2.f * pixel(w / 2, h / 2).g);
  stbi_image_free(px);
  std::filesystem::remove(path);
}

TEST_F(WindowedRenderTest, ScreenshotToAnUnwritablePathReportsTheFailure) {
  BuildScene();
  _backend->RequestScreenshot("/nonexistent-dir/shot.png", 1);
  Frames(1);
  EXPECT_TRUE(_backend->Screenshot().Done);
  EXPECT_FALSE(_backend->Screenshot().Ok);
  EXPECT_TRUE(LogContains("Screenshot failed"));
}

TEST_F(WindowedRenderTest, AResizedWindowResizesTheScreenAndThePicture) {
  BuildScene();
  _backend->SetWindowSize(400, 300);
  for (int i = 0; i < 100 && Screen::Width() != 400; ++i) {
    SDL_Delay(10);
    Frames(1);
  }
  ASSERT_EQ(Screen::Width(), 400);
  EXPECT_EQ(Screen::Height(), 300);
  Frames(1);
  PixelImage img = Grab();
  EXPECT_EQ(img.Width, 400);
  EXPECT_EQ(img.Height, 300);
  EXPECT_GT(img.At(200, 150).r, 2.f * img.At(200, 150).g) << "the box is still in the middle";
}

TEST_F(WindowedRenderTest, TheTargetFrameRateHoldsFramesBack) {
  Application::Get().TargetFrameRate = 20;
  Frames(5);
  const auto& t = _backend->FrameTimes();
  ASSERT_GE(t.size(), 4u);
  // Never faster than 20 per second on average (slower is allowed: the machine may be
  // busy; a frame after a late one may be shorter, as the pacing keeps to its deadlines).
  double sum = 0;
  for (size_t i = t.size() - 3; i < t.size(); ++i) sum += t[i];
  EXPECT_GE(sum / 3, 0.045);
}

TEST_F(WindowedRenderTest, ClosingTheWindowAsksTheApplicationToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frames(1);
  EXPECT_TRUE(Application::Get().QuitRequested());
}

TEST_F(WindowedRenderTest, KeysAndPointerReachTheInputSinkWithPortableNames) {
  std::vector<InputEvent> got;
  _backend->SetInputSink(nullptr);  // the engine's own sink goes: events queue
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  Frames(1);
  // Pumped before a sink existed: queued, then handed over in order.
  _backend->SetInputSink([&](const InputEvent& e) {
    if (e.Type == InputEventType::KeyDown || e.Type == InputEventType::PointerDown) got.push_back(e);
  });
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 10;
  click.button.y = 30;  // from the top of the window
  SDL_PushEvent(&click);
  Frames(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Type, InputEventType::KeyDown);
  EXPECT_EQ(got[0].Control, "w");
  EXPECT_EQ(got[1].Type, InputEventType::PointerDown);
  EXPECT_EQ(got[1].Control, "left");
  EXPECT_FLOAT_EQ(got[1].Position.x, 10.f);
  EXPECT_FLOAT_EQ(got[1].Position.y, kH - 1 - 30.f);
}

TEST_F(WindowedRenderTest, AKeyPressedInTheWindowIsHeldOnTheEnginesKeyboard) {
  // Another test's window opening on the same display can take the focus, and a lost
  // focus lets go of every key: window events stay out of this check.
  SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
  struct Restore {
    ~Restore() { SDL_EventState(SDL_WINDOWEVENT, SDL_ENABLE); }
  } restore;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  Frames(1);
  ASSERT_NE(Keyboard::Current(), nullptr);
  EXPECT_TRUE(Keyboard::Current()->IsPressed("w"));
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  Frames(1);
  EXPECT_FALSE(Keyboard::Current()->IsPressed("w"));
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(WindowedRenderTest, AGpuOnlyMeshDropsItsArraysOnceDrawnAndStaysOnScreen) {
  Camera& cam = BuildScene();
  auto kept = World::Get().FindObjectByName("Box")->GetComponent<MeshRenderer>()->GetMesh();
  auto batch = std::make_shared<Mesh>("Batch");
  batch->SetGpuOnly(true);
  batch->Append(*Mesh::Box({1, 1, 1}), Mat4::Translate({-2.5f, 0.5f, 0}));
  const int triangles = batch->TriangleCount();
  auto& o = SceneObject::Create("Batch");
  o.AddComponent<MeshRenderer>(batch, Material::Create("Batch", {0.1f, 0.2f, 0.9f}, ShaderKind::Unlit));
  Frames(1);
  PixelImage first = Grab();
  EXPECT_TRUE(batch->Released());
  EXPECT_TRUE(batch->Positions().empty());
  EXPECT_EQ(batch->TriangleCount(), triangles);
  EXPECT_FALSE(kept->Released());  // not marked: colliders and decals may read it
  EXPECT_FALSE(kept->Positions().empty());
  // Drawn from the GPU's copy, frame after frame.
  Frames(2);
  PixelImage later = Grab();
  for (const PixelImage* img : {&first, &later})
    EXPECT_TRUE(Near(At(*img, cam, {-2.5f, 0.5f, -0.5f}), {0.1f, 0.2f, 0.9f}));
}

// The GPU keeps vertex colours in a byte a channel unless one lies outside 0..1, and
// indices in 16 bits unless the mesh has more vertices than that can name.
TEST_F(WindowedRenderTest, VertexColoursAndBigMeshesDrawAsBuilt) {
  Camera& cam = BuildScene();
  World::Get().FindObjectByName("Box")->SetActive(false);
  struct Case {
    const char* name;
    Vec3 at;
    Color vertex;
    int boxes;  // copies of the cube in the mesh
    Color seen;
  };
  const Case cases[] = {
      {"in range", {-2.5f, 0.5f, 0}, {0.2f, 0.6f, 0.4f}, 1, {0.2f, 0.6f, 0.4f}},
      {"bright", {0, 0.5f, 0}, {2.f, 0.25f, 0.25f}, 1, {0.8f, 0.1f, 0.1f}},
      {"70k vertices", {2.5f, 0.5f, 0}, {0.9f, 0.8f, 0.1f}, 2920, {0.9f, 0.8f, 0.1f}},
  };
  int most = 0;
  for (const Case& c : cases) {
    auto mesh = std::make_shared<Mesh>(c.name);
    // Only the last copy shows; the others lie out of sight under the ground.
    for (int i = 0; i < c.boxes; ++i)
      mesh->Append(*Mesh::Box({1, 1, 1}), Mat4::Translate(c.at - Vec3{0, i + 1 < c.boxes ? 100.f : 0.f, 0}), c.vertex);
    most = std::max(most, mesh->VertexCount());
    auto& o = SceneObject::Create(c.name);
    const Color tint = c.vertex.r > 1 ? Color{0.4f, 0.4f, 0.4f} : Color::White();
    o.AddComponent<MeshRenderer>(mesh, Material::Create(c.name, tint, ShaderKind::Unlit));
  }
  EXPECT_GT(most, 0x10000);
  Frames(1);
  PixelImage img = Grab();
  for (const Case& c : cases) {
    Color got = At(img, cam, c.at + Vec3{0, 0, -0.5f});
    EXPECT_TRUE(Near(got, c.seen, 0.02f)) << c.name << ": " << got.r << " " << got.g << " " << got.b;
  }
}

TEST(WindowedStartTest, NoDisplayGivesAMessageThatNamesHeadless) {
  {
    ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", "no-such-driver");
    auto start = StartWindowed({}, false);
    EXPECT_FALSE(start.Ok);
    EXPECT_NE(start.Error.find("--headless"), std::string::npos) << start.Error;
  }
  {
    // No display at all: SDL would fall back to drawing offscreen, which a player never sees.
    ScopedEnv env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    auto start = StartWindowed({}, false);
    if (start.Ok) {
      StopWindowed();
      GTEST_SKIP() << "this machine has a console display of its own";
    }
    EXPECT_NE(start.Error.find("no display available"), std::string::npos) << start.Error;
    EXPECT_NE(start.Error.find("--headless"), std::string::npos) << start.Error;
  }
  EXPECT_TRUE(Application::Get().IsHeadless());
}

}  // namespace
