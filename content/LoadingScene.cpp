/*
 * Builds the screen shown while a city loads, and the small scenes laid over that city. Build
 * makes a camera, a canvas with a bar and an icon, and a Loading component that receives pointers
 * to both along with the scene sets read from a resource table. Register ties each build function
 * to an index, path and name, so it has to run before those scenes are requested. The detail and
 * delivery builders place plain boxes by arithmetic from the avenue's centre and width.
 */
#include "content/LoadingScene.h"

#include "content/CityLevel.h"
#include "content/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/console/ConsoleLog.h"
#include "framework/startup/Loading.h"

namespace content {

namespace kit = content::ui;
using engine::Vec3;

namespace {

// The position given is the centre of the box, so a prop standing on the ground needs half its
// height as y: a lamp pole 6 high is placed at y 3. The material is shared between props, so
// changing it later recolours all that use it.
void Prop(const std::string& name, const Vec3& at, const Vec3& size, const std::shared_ptr<engine::Material>& m,
          engine::Transform& parent) {
  auto& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetPosition(at);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.SetMesh(engine::Mesh::Box(size));
  r.SetSharedMaterial(m);
}

void BuildBase(engine::Scene&) {
  engine::SceneObject::Create("City Base");
}

// Street lamps along both kerbs of the avenue.
void BuildDetailMid(engine::Scene&) {
  auto& root = engine::SceneObject::Create("City Detail Mid");
  auto pole = engine::Material::Create("Lamp Pole", {0.25f, 0.26f, 0.28f, 1});
  auto lamp = engine::Material::Create("Lamp", {1, 0.93f, 0.7f, 1});
  const float kerb = CityLevel::AvenueWidth / 2 + 1.2f;
  for (int i = 0; i < 24; ++i) {
    // Rows stand 100 apart from z 10 to z 2310, a pole on either side.
    const float z = 10.f + 100.f * static_cast<float>(i);
    for (float side : {-1.f, 1.f}) {
      const float x = CityLevel::AvenueX + side * kerb;
      Prop("Lamp Pole", {x, 3, z}, {0.18f, 6, 0.18f}, pole, root.GetTransform());
      // Subtracting side * 0.6 shifts the lamp head towards the road on both kerbs: with side 1 it
      // moves to smaller x, with side -1 to larger x.
      Prop("Lamp", {x - side * 0.6f, 6.05f, z}, {1.3f, 0.15f, 0.4f}, lamp, root.GetTransform());
    }
  }
}

// Trees on the pavements between the lamps.
void BuildDetailHigh(engine::Scene&) {
  auto& root = engine::SceneObject::Create("City Detail High");
  auto trunk = engine::Material::Create("Tree Trunk", {0.35f, 0.25f, 0.16f, 1});
  auto crown = engine::Material::Create("Tree Crown", {0.22f, 0.45f, 0.2f, 1});
  const float kerb = CityLevel::AvenueWidth / 2 + 2.4f;
  for (int i = 0; i < 24; ++i) {
    // Starting at 60 with the same spacing of 100 puts each tree row halfway between two lamp
    // rows, such as 60 between 10 and 110. Changing one spacing alone would make them drift
    // together.
    const float z = 60.f + 100.f * static_cast<float>(i);
    for (float side : {-1.f, 1.f}) {
      const float x = CityLevel::AvenueX + side * kerb;
      Prop("Tree Trunk", {x, 1.2f, z}, {0.35f, 2.4f, 0.35f}, trunk, root.GetTransform());
      Prop("Tree Crown", {x, 3.4f, z}, {2.4f, 2.2f, 2.4f}, crown, root.GetTransform());
    }
  }
}

void BuildDeliveries(const char* name, float zStart) {
  auto& root = engine::SceneObject::Create(name);
  auto box = engine::Material::Create("Parcel", {0.7f, 0.52f, 0.3f, 1});
  // Stacks are 220 apart, so a start of 120 gives z 120, 340, 560 and 780. The other variant
  // starts at 230, which falls midway between the first two.
  for (int i = 0; i < 4; ++i)
    Prop("Parcels", {CityLevel::AvenueX + CityLevel::AvenueWidth / 2 + 3.5f, 0.4f, zStart + 220.f * i},
         {1.2f, 0.8f, 1.2f}, box, root.GetTransform());
}

}  // namespace

void LoadingScene::Build(engine::Scene&) {
  auto& root = engine::SceneObject::Create("Loading");
  // Stays open until EndBuilding(root) at the end, by which time Loading has its pointers and
  // scene sets. An early return in between would leave the build unclosed.
  engine::World::Get().BeginBuilding(root);
  auto& cameraObject = engine::SceneObject::Create("Loading Camera", &root.GetTransform());
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.05f, 0.06f, 0.09f, 1};
  camera.Depth = -10;  // under the level's own cameras once they are in

  auto& canvas = kit::MakeCanvas("Loading Canvas", 50, &root.GetTransform());
  auto& cover = kit::Fill("Cover", canvas);
  cover.GetSceneObject().AddComponent<engine::Image>().SetColor({0.05f, 0.06f, 0.09f, 1});
  kit::Label("Title", canvas, {0.5f, 0.5f}, {0, 120}, {1200, 100}, "Carregando a cidade...", 60);
  auto& track = kit::Panel("Bar Back", canvas, {0.5f, 0.5f}, {0, -60}, {1200, 36}, {0.2f, 0.22f, 0.28f, 1});
  track.GetSceneObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
  // Same anchor, position, size and pivot as the track, so a full bar covers it exactly; change
  // both together.
  auto& fill = kit::Panel("Bar Fill", canvas, {0.5f, 0.5f}, {0, -60}, {1200, 36}, kit::kButtonColor);
  auto& fillRect = *fill.GetSceneObject().GetComponent<engine::RectTransform>();
  fillRect.SetPivot({0.5f, 0.5f});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  // The rectangle keeps its full width and the fill amount decides how much is drawn, so 0 shows
  // an empty bar.
  fill.SetFillAmount(0);
  // The icon rides on the bar: anchored at its centre, so its x runs xMin..xMax of the bar.
  auto& icon = kit::Panel("Bike Icon", fillRect, {0.5f, 0.5f}, {-600, 44}, {72, 40}, {1, 1, 1, 1});
  auto& iconRect = *icon.GetSceneObject().GetComponent<engine::RectTransform>();
  // With the pivot at the bottom centre, y 44 is the height of the icon's lower edge above the
  // bar's centre. The bar's top is at 18, which leaves a gap of 26.
  iconRect.SetPivot({0.5f, 0});

  auto& loading = root.AddComponent<Game::Controllers::Loading>();
  loading._barFillImage = &fill;
  loading._bikeIcon = &iconRect;
  // Without the table the screen is still built, but the three scene sets keep their defaults and
  // an error is logged.
  if (auto table = engine::Resources::Load<Game::Scriptables::SceneInfoTable>(Game::Scriptables::SceneInfoTable::kPath)) {
    loading.SceneInfos = table->SceneInfos;
    loading.RandomMissionSceneInfos = table->RandomMissionSceneInfos;
    loading.CopMissionSceneInfos = table->CopMissionSceneInfos;
  } else {
    taConsole::ConsoleLog::Log("[Loading] The scene sets did not load; the run cannot start",
                               taConsole::ConsoleLog::LogType::Error);
  }
  engine::World::Get().EndBuilding(root);
}

void LoadingScene::Register() {
  engine::SceneManager::Register(kLoadingScene, Path, Name, Build);
  engine::SceneManager::Register(60, "Scenes/City/Base", "City Base", BuildBase);
  engine::SceneManager::Register(61, "Scenes/City/Detail Mid", "City Detail Mid", BuildDetailMid);
  engine::SceneManager::Register(62, "Scenes/City/Detail High", "City Detail High", BuildDetailHigh);
  // The lambda fits BuildDeliveries to the one-argument build signature and fixes the variant's
  // name and starting z.
  engine::SceneManager::Register(63, "Scenes/City/Deliveries North", "City Deliveries North",
                                 [](engine::Scene&) { BuildDeliveries("City Deliveries North", 120); });
  engine::SceneManager::Register(64, "Scenes/City/Deliveries South", "City Deliveries South",
                                 [](engine::Scene&) { BuildDeliveries("City Deliveries South", 230); });
}

}  // namespace content
