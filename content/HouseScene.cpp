/*
 * Builds the hub's house in code: the room, the menu camera and its two poses, the canvas with its
 * panels, the garage and the walkable part. Build makes the MainMenuController early, because most
 * buttons call it, and fills in its fields panel by panel as the widgets come into being. A tap
 * runs a controller method through OnClick, or goes straight to the panel or presenter concerned.
 * Lists are set up with a hidden row as template. The closed panels are hidden before building
 * ends, and the scene's sound follows after that.
 */
#include "content/HouseScene.h"

#include <nlohmann/json.hpp>

#include "content/BootScene.h"
#include "content/DailyPanel.h"
#include "content/GameServices.h"
#include "content/GarageContent.h"
#include "content/SettingsView.h"
#include "city/dailies/UIDailyMissionPresenter.h"
#include "city/missions/MissionAssets.h"
#include "content/UiKit.h"
#include "content/WalkableHouse.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "content/WorldMapScreen.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/boot/UISavePanel.h"
#include "framework/console/ConsoleLog.h"
#include "framework/startup/AccountViews.h"
#include "framework/startup/UIBootLoginPresenter.h"
#include "menus/menu/MainMenuConsoleMethods.h"
#include "menus/menu/MainMenuController.h"
#include "menus/menu/MainMenuPanels.h"
#include "menus/settings/SettingsPanel.h"

namespace content {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Game::Menus::MainMenuController;
namespace kit = content::ui;

namespace {

// Binds a button to a controller method that takes no arguments. The Ref is tested at the tap, so
// a button that outlives the menu does nothing. The method pointer isn't tested: passing nullptr
// would fail when the button is tapped, which is why entries without a method are left out by the
// caller.
void OnClick(engine::Button& button, MainMenuController& menu, void (MainMenuController::*method)()) {
  button.OnClick.AddListener([ref = Ref<MainMenuController>(&menu), method] {
    if (ref) (ref.Get()->*method)();
  });
}

// The box mesh is centred on its object, so center is the middle of the block: the floor at y
// -0.05 with height 0.1 has its top at exactly 0. The material is shared, so changing it recolours
// the other blocks that use it.
engine::SceneObject& Block(const std::string& name, const Vec3& center, const Vec3& size,
                           const std::shared_ptr<engine::Material>& material, engine::Transform* parent) {
  auto& o = engine::SceneObject::Create(name, parent);
  o.GetTransform().SetPosition(center);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::Mesh::Box(size));
  renderer.SetSharedMaterial(material);
  return o;
}

// Each house of the catalogue has its own colours.
struct HouseLook {
  engine::Color Floor, Wall, Accent;
};
// Indexed by the house's place in the catalogue, so the rows have to follow the catalogue's order.
constexpr HouseLook kHouseLooks[] = {
    {{0.42f, 0.36f, 0.3f, 1}, {0.82f, 0.78f, 0.7f, 1}, {0.2f, 0.45f, 0.55f, 1}},   // Barracão
    {{0.5f, 0.3f, 0.22f, 1}, {0.93f, 0.86f, 0.62f, 1}, {0.55f, 0.2f, 0.2f, 1}},    // Sobrado
    {{0.25f, 0.25f, 0.28f, 1}, {0.9f, 0.9f, 0.92f, 1}, {0.15f, 0.2f, 0.35f, 1}},   // Cobertura
    {{0.55f, 0.45f, 0.3f, 1}, {0.7f, 0.85f, 0.75f, 1}, {0.85f, 0.55f, 0.2f, 1}},   // Casa de Vila
};
// Handed to WalkableHouse as the size of the room. BuildRoom writes the same 12, 4 and 10 into its
// floor and walls, so a new size has to be entered in both places.
constexpr Vec3 kRoomSize{12, 4, 10};

// The house of the catalogue whose scene this is (0 when none matches).
int HouseIndexOf(const engine::Scene& scene) {
  // The scene's path is compared with each house's scene reference, and the first match wins. A
  // catalogue that doesn't load ends in 0 as well, so the room still gets the first look.
  if (auto houses = Code::Housing::PlayerHouseCatalogue::Load())
    for (size_t i = 0; i < houses->Houses.size(); ++i)
      if (houses->Houses[i].SceneReference == scene.Path()) return static_cast<int>(i);
  return 0;
}

// The room: floor, three walls, the garage's platform, a shelf and a workbench.
void BuildRoom(engine::SceneObject& root, const HouseLook& look) {
  auto* parent = &root.GetTransform();
  auto floor = engine::Material::Create("House Floor", look.Floor);
  auto wall = engine::Material::Create("House Wall", look.Wall);
  auto accent = engine::Material::Create("House Accent", look.Accent);
  auto metal = engine::Material::Create("Garage Metal", {0.3f, 0.3f, 0.33f, 1});
  Block("Floor", {0, -0.05f, 0}, {12, 0.1f, 10}, floor, parent);
  // There is no wall on the -z side, the side the main camera pose looks in from. The inner face
  // of this wall is at z 4.9, where the shelf's back edge (4.6 + 0.3) meets it.
  Block("Back Wall", {0, 2, 5}, {12, 4, 0.2f}, wall, parent);
  Block("Left Wall", {-6, 2, 0}, {0.2f, 4, 10}, wall, parent);
  Block("Right Wall", {6, 2, 0}, {0.2f, 4, 10}, accent, parent);
  // The top of the platform is at 0.04, the height at which the garage's first parking spot
  // stands. Its edges, x 0.2 to 6 and z -1.6 to 2.2, have to keep enclosing the row of spots.
  Block("Garage Spot", {3.1f, 0.02f, 0.3f}, {5.8f, 0.04f, 3.8f}, metal, parent);
  Block("Shelf", {-4.5f, 1.6f, 4.6f}, {2.4f, 0.1f, 0.6f}, metal, parent);
  Block("Workbench", {-4.2f, 0.45f, 3.8f}, {2.6f, 0.9f, 1.2f}, accent, parent);
  auto& light = engine::SceneObject::Create("House Light", parent);
  light.AddComponent<engine::Light>().Intensity = 1.0f;
  light.GetTransform().SetEulerAngles({50, -30, 0});
  // Ambient light and fog are static settings and not part of an object under root, so both are
  // set outright here and don't depend on what they held before.
  engine::RenderSettings::AmbientLight = {0.55f, 0.53f, 0.5f};
  engine::RenderSettings::Fog = false;
}

// A vertical list in a masked scroll view; returns the rows' parent.
engine::RectTransform& ScrollList(const std::string& name, engine::Component& parent, Vec2 position, Vec2 size) {
  auto& view = kit::Panel(name, parent, {0.5f, 0.5f}, position, size, {0, 0, 0, 0.35f});
  auto& viewRect = *view.GetSceneObject().GetComponent<engine::RectTransform>();
  // With the pivot in the middle, position is the offset of the list's centre from its parent's
  // centre.
  viewRect.SetPivot({0.5f, 0.5f});
  view.GetSceneObject().AddComponent<engine::RectMask2D>();
  auto& content = engine::SceneObject::Create("Content", &viewRect.GetTransform()).AddComponent<engine::RectTransform>();
  // Stretched across the top edge with the pivot on top, so the first row stays where it is and
  // more rows extend the content downwards. The starting height equals the view's; StackRows later
  // lets the rows decide it.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, size.y});
  auto& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  return content;
}

// Rows made from a template are stacked by a vertical layout; the content grows with them.
void StackRows(engine::RectTransform& content, float spacing) {
  // The padding of 20 on both sides explains the templates' widths: 820 - 40 = 780 in the mission
  // and delivery lists, 920 - 40 = 880 in the save list.
  auto& layout = content.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.SetSpacing(spacing);
  layout.SetPadding({20, 20, 16, 16});
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandHeight(false);
  // The height follows the rows: five missions of 110 need 550 + 4 * 12 + 32 = 630, more than the
  // 560 of their view, so the list scrolls; four need 508 and fit.
  content.GetSceneObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
}

void RowHeight(engine::Component& row, float height) {
  // The layout controls the height of its rows, so a height set on the rect alone would not last.
  // The preferred height is what the layout reads, and it stays with the row when the row serves
  // as a template.
  row.GetSceneObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(height);
}

// The story chooser's view of the mission loader's sets, in list order.
std::vector<Game::Menus::MissionChoice> StoryMissionChoices() {
  // Copies just the fields the chooser needs into the menu's own type, so the menu code doesn't
  // have to know the mission loader.
  std::vector<Game::Menus::MissionChoice> out;
  auto loader = Game::Missions::MissionLoader::Load(HouseScene::kMissionSets);
  for (const auto& set : loader->MissionSets) {
    Game::Menus::MissionChoice c;
    c.Chapter = set.Chapter;
    c.MissionSetId = set.MissionSetId;
    c.MissionName = set.MissionName;
    c.Repeatable = set.Repeatable;
    c.HideMission = set.HideMission;
    // Goes from one enum to the other by number, so both must keep the same values in the same
    // places. A tag added to one alone would show as the wrong tag, or as none the menu knows.
    c.EventTag = static_cast<Game::Menus::EventTagType>(static_cast<int>(set.EventTag));
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

// The order matters in several places: the controller comes before the buttons that call it, the
// mission sets before the chapter tabs, the bike select panel before the garage that fills it, and
// the garage before the walkable house, which receives its first parking spot.
void HouseScene::Build(engine::Scene& scene) {
  auto& root = engine::SceneObject::Create("House");
  engine::World::Get().BeginBuilding(root);
  const int houseIndex = HouseIndexOf(scene);
  // A catalogue with more houses than looks starts over: index 5 with four looks gives 5 % 4 = 1,
  // the second row.
  BuildRoom(root, kHouseLooks[static_cast<size_t>(houseIndex) % std::size(kHouseLooks)]);

  // The menu camera and its two poses.
  auto& mainPose = engine::SceneObject::Create("Main Camera Pose", &root.GetTransform());
  // Seen from here the first parking spot is 3 to the right and 5.3 ahead, a bearing of about 29.5
  // degrees, close to the yaw of 28 below. If the row moves, this pose should move with it.
  mainPose.GetTransform().SetPosition({-1.5f, 2.0f, -4.2f});
  mainPose.GetTransform().SetEulerAngles({14, 28, 0});
  auto& bikePose = engine::SceneObject::Create("Select Bike Camera Pose", &root.GetTransform());
  // The closer view: it stands low and on the far side of the first spot, 2.1 beyond it in x, and
  // looks back across the row.
  bikePose.GetTransform().SetPosition({3.6f, 1.4f, -0.6f});
  bikePose.GetTransform().SetEulerAngles({12, -40, 0});
  // Made without a parent, so unlike the poses the camera isn't part of the house's tree.
  auto& cameraObject = engine::SceneObject::Create("Menu Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // The room has no ceiling and no front wall; where nothing is drawn, this colour is seen.
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.12f, 0.12f, 0.14f, 1};
  auto& cameraController = cameraObject.AddComponent<Game::Menus::MainMenuCameraController>();
  cameraController._mainCameraPosition = &mainPose;
  cameraController._selectBikeCameraPosition = &bikePose;

  // Sits on the root, which stays active while panels come and go. Its pointers are filled in
  // along the way below, so a new panel has to be assigned here in Build as well as created.
  auto& menu = root.AddComponent<MainMenuController>();
  menu._mainMenuCameraController = &cameraController;
  root.AddComponent<Game::Menus::MainMenuConsoleMethods>()._mainMenuController = &menu;
  auto& canvas = kit::MakeCanvas("Menu Canvas", 10, &root.GetTransform());

  // Top bar: the player's name and the two currencies.
  auto& bar = kit::Panel("Top Bar", canvas, {0.5f, 1}, {0, 0}, {1920, 110}, {0.05f, 0.06f, 0.09f, 0.85f});
  // Rect and image are two components of one object; children are placed under the rect, so it is
  // fetched again after most panels made here.
  auto& barRect = *bar.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& playerName = kit::Label("Player Name", barRect, {0, 0.5f}, {40, 0}, {600, 70}, "", 38,
                                engine::TextAnchor::MiddleLeft);
  playerName.GetSceneObject().AddComponent<Game::Presenters::FillPlayerName>()._text = &playerName;
  kit::Panel("Money Icon", barRect, {1, 0.5f}, {-600, 0}, {56, 56}, {0.35f, 0.8f, 0.35f, 1});
  // The label's right edge is at -340 and it is 240 wide, so it begins at -580, 20 to the right of
  // the money icon.
  menu._softCurrencyAmount = &kit::Label("Money", barRect, {1, 0.5f}, {-340, 0}, {240, 70}, "0", 40,
                                         engine::TextAnchor::MiddleLeft);
  kit::Panel("Diamond Icon", barRect, {1, 0.5f}, {-250, 0}, {56, 56}, {0.4f, 0.75f, 1, 1});
  menu._hardCurrencyAmount = &kit::Label("Diamonds", barRect, {1, 0.5f}, {-30, 0}, {180, 70}, "0", 40,
                                         engine::TextAnchor::MiddleLeft);

  // The main panel: play, then the hub's other places and screens.
  auto& mainPanel = kit::Rect("Main Panel", canvas, {0, 0}, {0, 0}, {1920, 970});
  // The main panel is 970 high and starts at the bottom, which leaves the top 110 of a 1080 high
  // canvas to the bar.
  menu._mainPanel = &mainPanel.GetSceneObject().AddComponent<Game::Menus::MainMenuPanel>();
  auto& play = kit::PushButton("Play", mainPanel, {1, 0}, {-60, 60}, {520, 150}, "JOGAR", kit::kButtonColor, 64);
  OnClick(play, menu, &MainMenuController::ShowGameModes);
  // The name becomes the object's name, by which the code below and the garage's console commands
  // find the button; the caption is just the text shown. A null method means the button gets its
  // listener separately further down.
  struct Entry {
    const char* name;
    const char* caption;
    void (MainMenuController::*method)();
  };
  const Entry entries[] = {
      {"Garage", "Garagem", &MainMenuController::LoadGarage},
      {"Dealership", "Concessionária", &MainMenuController::LoadDealership},
      {"Store", "Loja", nullptr},
      {"Rider", "Piloto", &MainMenuController::LoadCharacterChooser},
      {"World Map", "Mapa", &MainMenuController::ShowWorldMap},
      {"Dailies", "Desafios", nullptr},
      {"Settings", "Configurações", &MainMenuController::OpenSettings},
      {"Updates", "Novidades", &MainMenuController::OpenUpdates},
      {"Saves", "Salvos", &MainMenuController::ShowSaves},
      {"Quit", "Sair", &MainMenuController::OpenQuitPanel},
  };
  // Buttons are 76 high with 12 between them, hence the step of 88. The tenth starts at -40 - 9 *
  // 88 = -832 and ends at -908, inside the panel's 970; an eleventh would run past the bottom.
  float y = -40;
  for (const auto& e : entries) {
    auto& b = kit::PushButton(e.name, mainPanel, {0, 1}, {40, y}, {420, 76}, e.caption, kit::kQuietButtonColor, 32);
    // Store and Dailies have no method here: one needs an argument and the other opens a panel the
    // controller doesn't hold, and OnClick must not be given null.
    if (e.method) OnClick(b, menu, e.method);
    y -= 88;
  }
  // The store opens on its default tab with no bike chosen.
  if (auto* store = mainPanel.GetSceneObject().GetTransform().Find("Store"))
    if (auto* b = store->GetSceneObject().GetComponent<engine::Button>())
      b->OnClick.AddListener([ref = Ref<MainMenuController>(&menu)] {
        if (ref) ref->LoadInAppStore("");
      });
  // Dailies: the day's challenges, drawn the first time their panel shows.
  auto& dailyPanel = content::BuildDailyPanel(canvas.GetSceneObject().GetTransform());
  dailyPanel.GetSceneObject().SetActive(false);
  // Looked up by the name in the table above. If the two names drift apart, no listener is added
  // and the button stays dead without any message.
  if (auto* dailies = mainPanel.GetSceneObject().GetTransform().Find("Dailies"))
    if (auto* b = dailies->GetSceneObject().GetComponent<engine::Button>())
      b->OnClick.AddListener([panel = Ref<engine::SceneObject>(&dailyPanel.GetSceneObject())] {
        // Shows the panel directly, without passing through the menu controller. The Ref covers
        // the case that the panel is gone by then.
        if (panel) panel->SetActive(true);
      });

  // The world map, over the main panel.
  menu._WorldMapPanel = &BuildWorldMap(canvas, menu);

  // As high as the main panel, so the top bar stays in view while a bike is chosen.
  auto& bikeSelect = kit::Rect("Bike Select Panel", canvas, {0, 0}, {0, 0}, {1920, 970});
  menu._bikeSelectPanel = &bikeSelect.GetSceneObject().AddComponent<Game::Menus::MainMenuPanel>();
  // The garage's "row" console command taps this button by its path, so its name and parent
  // matter. It is made before BuildGarage, so the sell confirmation's shade draws over it.
  auto& bikesBack = kit::PushButton("Back", bikeSelect, {0, 0}, {40, 40}, {300, 90}, "Voltar", kit::kQuietButtonColor);
  OnClick(bikesBack, menu, &MainMenuController::HideBikes);
  // The selected bike's parking spot is the one the walker rides out on.
  auto& garageBike = BuildGarage(root, bikeSelect);
  // Placed just above Play, which ends at 60 + 150 = 210; this button starts at 230.
  auto& bikes = kit::PushButton("Bikes", mainPanel, {1, 0}, {-60, 230}, {520, 110}, "MOTOS", kit::kQuietButtonColor, 48);
  OnClick(bikes, menu, &MainMenuController::ShowBikes);

  // Game modes.
  auto& modes = kit::Fill("Game Modes", canvas);
  auto& modesContent = kit::Panel("Content", modes, {0.5f, 0.5f}, {0, -40}, {700, 900});
  auto& modesRect = *modesContent.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& gamemodes = modes.GetSceneObject().AddComponent<Game::Menus::GamemodePanel>();
  gamemodes._content = &modesRect;
  menu._gamemodes = &gamemodes;
  kit::Label("Title", modesRect, {0.5f, 1}, {0, -30}, {640, 70}, "Modos de jogo", 50);
  // Unlike in the main list, each entry needs a method, because the loop below binds them without
  // a test.
  const Entry modeEntries[] = {
      {"Free Ride", "Passeio livre", &MainMenuController::LoadFreePlay},
      {"Story", "História", &MainMenuController::ShowMissionPanel},
      {"Next Mission", "Próxima entrega", &MainMenuController::LoadNextMission},
      {"Deliveries", "Entregas do dia", &MainMenuController::ShowRandomsPanel},
      {"Quick Play", "Jogo rápido", &MainMenuController::QuickPlayGame},
      {"Cop Chase", "Fuga da polícia", &MainMenuController::LoadCopMission},
      {"Back", "Voltar", &MainMenuController::HideGameModes},
  };
  // The seven buttons step down by 108, 96 of height and 12 of gap. The last starts at -130 - 6 *
  // 108 = -778 and ends at -874, just inside the 900 high box, so another mode needs a taller one.
  y = -130;
  for (const auto& e : modeEntries) {
    // Made into a string because comparing two char pointers with == would compare addresses, not
    // letters.
    auto& b = kit::PushButton(e.name, modesRect, {0.5f, 1}, {0, y}, {600, 96}, e.caption,
                              std::string(e.name) == "Back" ? kit::kQuietButtonColor : kit::kButtonColor, 38);
    OnClick(b, menu, e.method);
    y -= 108;
  }

  // Story missions of a chapter.
  auto& missionsObject = kit::Fill("Missions", canvas);
  auto& missionsContent = kit::Panel("Content", missionsObject, {0.5f, 0.5f}, {0, -40}, {900, 900});
  auto& missionsRect = *missionsContent.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& missions = missionsObject.GetSceneObject().AddComponent<Game::Menus::MissionChooserPanel>();
  missions._content = &missionsRect;
  // Has to be set before the tabs are made further down, since they are read from
  // missions.Chapters().
  missions._missionSets = StoryMissionChoices();
  menu._missions = &missions;
  kit::Label("Title", missionsRect, {0.5f, 1}, {0, -30}, {840, 70}, "História", 50);
  auto& missionList = ScrollList("List", missionsRect, {0, -70}, {820, 560});
  StackRows(missionList, 12);
  auto& missionTemplate = kit::PushButton("Mission Button", missionList, {0.5f, 1}, {0, 0}, {780, 110}, "",
                                          kit::kQuietButtonColor);
  // Copies of the row need their height from the LayoutElement, as the list's layout overrides the
  // 110 given to the button.
  RowHeight(missionTemplate, 110);
  auto& missionButton = missionTemplate.GetSceneObject().AddComponent<Game::Menus::MissionChooserButton>();
  missionButton._button = &missionTemplate;
  auto& templateRect = *missionTemplate.GetSceneObject().GetComponent<engine::RectTransform>();
  // The id sits 18 above the row's middle and the name 22 below it, which makes two lines of text
  // in one button.
  missionButton._missionId = &kit::Label("Id", templateRect, {0, 0.5f}, {24, 18}, {300, 44}, "", 28,
                                         engine::TextAnchor::MiddleLeft);
  missionButton._missionName = &kit::Label("Name", templateRect, {0, 0.5f}, {24, -22}, {620, 50}, "", 36,
                                           engine::TextAnchor::MiddleLeft);
  auto& unique = kit::Panel("Unique Tag", templateRect, {1, 0.5f}, {-20, 0}, {110, 44}, {0.95f, 0.8f, 0.2f, 1});
  kit::Label("Text", unique, {0.5f, 0.5f}, {0, 0}, {110, 44}, "ÚNICA", 22);
  missionButton._uniqueTag = &unique.GetSceneObject();
  // The unique tag covers 20 to 130 from the right edge, so this one, starting at 150, leaves a
  // gap of 20 and both can show at once.
  auto& eventTag = kit::Panel("Event Tag", templateRect, {1, 0.5f}, {-150, 0}, {44, 44}, {1, 1, 1, 1});
  auto& tag = eventTag.GetSceneObject().AddComponent<Game::Menus::EventTag>();
  tag._lip = &eventTag;
  tag._icon = &kit::Panel("Icon", eventTag, {0.5f, 0.5f}, {0, 0}, {28, 28}, {1, 1, 1, 1});
  eventTag.GetSceneObject().SetActive(false);
  missionButton._eventTag = &tag;
  // PushButton makes a caption of its own; this row uses the id and name labels instead, so the
  // caption is switched off. The delivery rows below do the opposite and use the caption for their
  // text.
  if (auto* caption = kit::Caption(missionTemplate)) caption->GetSceneObject().SetActive(false);
  missions._contentParent = &missionList.GetSceneObject();
  missions._loadMissionButton = &missionTemplate.GetSceneObject();
  // The template is a child of the list itself. Being inactive keeps it from showing and from
  // taking up a row in the layout.
  missionTemplate.GetSceneObject().SetActive(false);
  // One tab per chapter.
  float tabX = -300;
  // Tabs are 280 wide and 300 apart, from -300 on. Three chapters stand at -300, 0 and 300 and
  // fill the 900 wide box from -440 to 440; a fourth would begin at 460, outside it.
  for (const auto& chapter : missions.Chapters()) {
    auto& tab = kit::PushButton("Tab " + chapter, missionsRect, {0.5f, 1}, {tabX, -120}, {280, 64}, chapter,
                                kit::kQuietButtonColor, 26);
    // The chapter is copied into the listener, since the loop variable is a reference that doesn't
    // last until the tap.
    tab.OnClick.AddListener([ref = Ref<Game::Menus::MissionChooserPanel>(&missions), chapter] {
      if (ref) ref->SelectTab(chapter);
    });
    tabX += 300;
  }
  auto& missionsBack = kit::PushButton("Back", missionsRect, {0.5f, 0}, {0, 30}, {600, 90}, "Voltar",
                                       kit::kQuietButtonColor);
  OnClick(missionsBack, menu, &MainMenuController::HideMissionPanel);

  // Random deliveries.
  auto& randomsObject = kit::Fill("Randoms", canvas);
  auto& randomsContent = kit::Panel("Content", randomsObject, {0.5f, 0.5f}, {0, -40}, {900, 900});
  auto& randomsRect = *randomsContent.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& randoms = randomsObject.GetSceneObject().AddComponent<Game::Menus::RandomChooserPanel>();
  randoms._content = &randomsRect;
  menu._randoms = &randoms;
  kit::Label("Title", randomsRect, {0.5f, 1}, {0, -30}, {840, 70}, "Entregas do dia", 50);
  auto& randomList = ScrollList("List", randomsRect, {0, 20}, {820, 660});
  // Six rows need 6 * 96 + 5 * 10 + 32 = 658 and just fit in the view's 660; a seventh makes the
  // list scroll.
  StackRows(randomList, 10);
  auto& randomTemplate = kit::PushButton("Random Button", randomList, {0.5f, 1}, {0, 0}, {780, 96}, "",
                                         kit::kQuietButtonColor);
  RowHeight(randomTemplate, 96);
  auto& randomButton = randomTemplate.GetSceneObject().AddComponent<Game::Menus::RandomMissionChooserButton>();
  randomButton._button = &randomTemplate;
  // The button's own caption carries the row's text, so it stays visible and no extra label is
  // made.
  randomButton._missionId = kit::Caption(randomTemplate);
  auto& randomRect = *randomTemplate.GetSceneObject().GetComponent<engine::RectTransform>();
  randomButton._target = &kit::Panel("Icon", randomRect, {0, 0.5f}, {20, 0}, {64, 64}, {1, 1, 1, 1});
  randomButton._icons = {"Mission/Aleatorio", "Mission/Lanche", "Mission/Acai", "Mission/Agua", "Mission/Gas",
                         "Mission/Criminal"};
  randoms._contentParent = &randomList.GetSceneObject();
  randoms._loadMissionButton = &randomTemplate.GetSceneObject();
  // Hidden inside its own list, like the mission template, so that only rows for real deliveries
  // take up space.
  randomTemplate.GetSceneObject().SetActive(false);
  auto& randomsBack = kit::PushButton("Back", randomsRect, {0.5f, 0}, {0, 30}, {600, 90}, "Voltar",
                                      kit::kQuietButtonColor);
  OnClick(randomsBack, menu, &MainMenuController::HideRandomsPanel);

  // News of this version.
  auto& updates = kit::Panel("Updates", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 640});
  auto& updatesRect = *updates.GetSceneObject().GetComponent<engine::RectTransform>();
  updatesRect.SetPivot({0.5f, 0.5f});
  menu._updatesPanel = &updates.GetSceneObject().AddComponent<Game::Menus::UpdatesPanel>();
  kit::Label("Title", updatesRect, {0.5f, 1}, {0, -30}, {900, 70}, "Novidades", 50);
  kit::Label("Text", updatesRect, {0.5f, 0.5f}, {0, 20}, {880, 340},
             "Entre com a sua conta ou jogue como convidado, escolha uma entrega da história ou saia para um "
             "passeio livre pela cidade.",
             32)
      .SetWordWrap(true);
  auto& updatesClose = kit::PushButton("Close", updatesRect, {0.5f, 0}, {0, 30}, {400, 88}, "Fechar");
  OnClick(updatesClose, menu, &MainMenuController::CloseUpdates);

  // The save history.
  auto& saves = kit::Panel("Saves", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 760});
  auto& savesRect = *saves.GetSceneObject().GetComponent<engine::RectTransform>();
  savesRect.SetPivot({0.5f, 0.5f});
  auto& savePanel = saves.GetSceneObject().AddComponent<Game::Services::UISavePanel>();
  // The controller and the close button share this panel: the controller holds it for the Saves
  // button, while Close calls Hide on the panel itself.
  menu._savePanel = &savePanel;
  kit::Label("Title", savesRect, {0.5f, 1}, {0, -30}, {900, 70}, "Salvos", 50);
  auto& saveList = ScrollList("List", savesRect, {0, 10}, {920, 520});
  // Five saves need 5 * 90 + 4 * 8 + 32 = 514 and fit in the 520 high view; from six on the list
  // scrolls.
  StackRows(saveList, 8);
  auto& saveRow = kit::Panel("Save Row", saveList, {0.5f, 1}, {0, 0}, {880, 90}, kit::kQuietButtonColor);
  auto& saveRowRect = *saveRow.GetSceneObject().GetComponent<engine::RectTransform>();
  RowHeight(saveRow, 90);
  auto& saveItem = saveRow.GetSceneObject().AddComponent<Game::Services::UISaveItem>();
  // The three labels divide the 880 wide row: date from 20 to 380, time from 380 to 480, and the
  // data in the 420 up to 20 before the right edge, so it starts at 440. Its text is aligned
  // right, away from the time.
  saveItem._date = &kit::Label("Date", saveRowRect, {0, 0.5f}, {20, 0}, {360, 60}, "", 26, engine::TextAnchor::MiddleLeft);
  saveItem._time = &kit::Label("Time", saveRowRect, {0, 0.5f}, {380, 0}, {100, 60}, "", 26, engine::TextAnchor::MiddleLeft);
  saveItem._saveData = &kit::Label("Data", saveRowRect, {1, 0.5f}, {-20, 0}, {420, 60}, "", 26,
                                   engine::TextAnchor::MiddleRight);
  savePanel._contentParent = &saveList.GetSceneObject();
  savePanel._saveItemTemplate = &saveRow.GetSceneObject();
  saveRow.GetSceneObject().SetActive(false);
  auto& savesClose = kit::PushButton("Close", savesRect, {0.5f, 0}, {0, 30}, {400, 88}, "Fechar");
  savesClose.OnClick.AddListener([ref = Ref<Game::Services::UISavePanel>(&savePanel)] {
    if (ref) ref->Hide();
  });

  // Settings: built shown so that it wakes with the scene; it hides itself.
  BuildSettingsPanel(canvas, menu, root);

  // An ad is being shown.
  auto& adPanel = kit::Fill("Loading Ad", canvas);
  // Later children of the canvas draw over earlier ones. The ad notice therefore covers the panels
  // made above, while the login and quit panels made below would cover the notice.
  adPanel.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.7f});
  kit::Label("Text", adPanel, {0.5f, 0.5f}, {0, 0}, {900, 80}, "Carregando anúncio...", 44);
  menu._loadingAdPanel = &adPanel.GetSceneObject();

  // Guests are invited to log in; the hub's login panel.
  auto& loginPanel = kit::Fill("Login Panel", canvas);
  loginPanel.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  // On the always-active root, so it is listening before the panel first opens.
  auto& menuLogin = root.AddComponent<Game::Presenters::MenuLoginPresenter>();
  // The presenter lives on the root but shows and hides this panel, so it needs the pointer to an
  // object other than its own.
  menuLogin._panel = &loginPanel.GetSceneObject();
  BuildLoginScreens(loginPanel, menuLogin);
  menu._menuLoginPresenter = &menuLogin;

  auto& loginPopup = kit::Fill("Login Popup", canvas);
  loginPopup.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.5f});
  auto& invite = kit::Panel("Box", loginPopup, {0.5f, 0.5f}, {0, 0}, {960, 460});
  auto& inviteRect = *invite.GetSceneObject().GetComponent<engine::RectTransform>();
  inviteRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", inviteRect, {0.5f, 1}, {0, -36}, {880, 70}, "Modo Convidado", 46);
  kit::Label("Message", inviteRect, {0.5f, 0.5f}, {0, 30}, {860, 160},
             "Crie uma conta ou entre para guardar o seu progresso na nuvem.", 32)
      .SetWordWrap(true);
  auto& inviteLogin = kit::PushButton("Login", inviteRect, {0.5f, 0}, {-210, 40}, {400, 88}, "Entrar");
  auto& inviteLater = kit::PushButton("Later", inviteRect, {0.5f, 0}, {210, 40}, {400, 88}, "Agora não",
                                      kit::kQuietButtonColor);
  // The popup is closed before the login opens. It was made after the login panel and would
  // otherwise lie on top of it. Each Ref is tested by itself, so one object being gone doesn't
  // stop the other call.
  inviteLogin.OnClick.AddListener([menuRef = Ref<MainMenuController>(&menu),
                                   loginRef = Ref<Game::Presenters::MenuLoginPresenter>(&menuLogin)] {
    if (menuRef) menuRef->CloseLoginPopup();
    if (loginRef) loginRef->ShowLogin();
  });
  // Declining just closes the popup and leaves the player a guest. The garage's console commands
  // tap this button by its path before they do anything else on the main panel.
  OnClick(inviteLater, menu, &MainMenuController::CloseLoginPopup);
  menu._loginPopup = &loginPopup.GetSceneObject();

  // Quit confirmation.
  auto& quit = kit::Fill("Quit Panel", canvas);
  quit.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& quitBox = kit::Panel("Box", quit, {0.5f, 0.5f}, {0, 0}, {800, 360});
  auto& quitRect = *quitBox.GetSceneObject().GetComponent<engine::RectTransform>();
  quitRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", quitRect, {0.5f, 1}, {0, -50}, {740, 80}, "Sair do jogo?", 50);
  auto& quitYes = kit::PushButton("Yes", quitRect, {0.5f, 0}, {-180, 40}, {320, 88}, "Sair");
  auto& quitNo = kit::PushButton("No", quitRect, {0.5f, 0}, {180, 40}, {320, 88}, "Ficar", kit::kQuietButtonColor);
  OnClick(quitYes, menu, &MainMenuController::Quit);
  OnClick(quitNo, menu, &MainMenuController::CloseQuitPanel);
  // The controller gets the whole shade and not just the box, so opening and closing the question
  // takes the dimming with it.
  menu._quitPanel = &quit.GetSceneObject();

  // Hidden only now, when the widgets inside are made and wired, and before building ends. The
  // daily panel was switched off where it was made, and the settings panel hides itself, so
  // neither is in the list; a new panel that starts closed belongs here.
  for (auto* o : {&bikeSelect.GetSceneObject(), &modes.GetSceneObject(), &missionsObject.GetSceneObject(),
                  &randomsObject.GetSceneObject(), &updates.GetSceneObject(), &saves.GetSceneObject(),
                  &adPanel.GetSceneObject(), &loginPanel.GetSceneObject(), &loginPopup.GetSceneObject(),
                  &quit.GetSceneObject()})
    o->SetActive(false);
  // Still inside the build and after the panels, since it is given the camera, the canvas, the top
  // bar and the first parking spot, which all have to exist. The room size tells it the space it
  // has.
  WalkableHouse::Build(root, cameraObject, canvas.GetSceneObject(), barRect, garageBike, kRoomSize);
  // Closes what BeginBuilding opened for the same root at the start of Build; an early return in
  // between would leave the build open.
  engine::World::Get().EndBuilding(root);
  // The menu's clicks and stings (after the menu, whose bus it listens to).
  BuildSceneSound();
}

}  // namespace content
