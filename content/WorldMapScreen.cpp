/*
 * Builds the world map screen under a canvas and returns its root object, switched off. Sprites
 * are drawn and registered first, since markers and popups name them; then come the map picture,
 * the handlers, the markers, the bar and the popups, wired to one another. A tap on a marker goes
 * to the GlobalMapExplore instance, and for a fixed place also to the menu handler; buttons in the
 * popups go on to a handler, a menu or the MainMenuController. The listeners test their Refs
 * before using them.
 */
#include "content/WorldMapScreen.h"

#include <cmath>
#include <string>

#include "city/map/GlobalMapExplore.h"
#include "city/map/MinimapPicture.h"
#include "city/map/WorldMapHandlers.h"
#include "city/map/WorldMapMenus.h"
#include "city/missions/MissionModel.h"
#include "city/missions/RandomMissionSystem.h"
#include "content/CityHouses.h"
#include "content/CityMapPicture.h"
#include "content/MissionContent.h"
#include "content/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectMask2D.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "menus/menu/MainMenuController.h"

namespace content {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Game::Menus::MainMenuController;
using Game::Missions::MissionContentMain;
namespace kit = content::ui;
namespace WM = Game::WorldMap;

namespace {

// Side of the drawn pins in pixels. HousePin's walls and roof are written in these pixels around
// column 24, so they would sit off centre at another size.
constexpr int kPin = 48;

// A category without a case of its own gets the yellow default, so it still has a visible pin.
Color CategoryColour(MissionContentMain c) {
  switch (c) {
    case MissionContentMain::Lanche: return {0.95f, 0.55f, 0.15f, 1};
    case MissionContentMain::Acai: return {0.5f, 0.2f, 0.6f, 1};
    case MissionContentMain::Agua: return {0.3f, 0.6f, 0.95f, 1};
    case MissionContentMain::Gas: return {0.85f, 0.2f, 0.2f, 1};
    case MissionContentMain::Criminal: return {0.15f, 0.15f, 0.15f, 1};
    default: return {0.95f, 0.85f, 0.2f, 1};
  }
}

// A round pin with a white rim.
std::function<Color(int, int)> Pin(Color fill) {
  return [fill](int x, int y) {
    // The added half samples the middle of the pixel, which keeps the disc symmetric: column 0
    // gives about -0.49 and column 47 about +0.49.
    const float dx = (static_cast<float>(x) + 0.5f) / kPin - 0.5f, dy = (static_cast<float>(y) + 0.5f) / kPin - 0.5f;
    const float d = dx * dx + dy * dy;
    // d is the squared distance from the centre, so no root is needed: 0.25 is the disc's radius
    // of 0.5, and 0.16 a radius of 0.4, where the fill ends and the white rim begins.
    if (d > 0.25f) return Color{0, 0, 0, 0};
    return d > 0.16f ? Color{1, 1, 1, 1} : fill;
  };
}

// A house on a disc: white for one owned, grey for one for sale.
std::function<Color(int, int)> HousePin(Color disc) {
  return [disc](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / kPin - 0.5f, dy = (static_cast<float>(y) + 0.5f) / kPin - 0.5f;
    if (dx * dx + dy * dy > 0.25f) return Color{0, 0, 0, 0};
    // y grows upwards here: the walls take rows 11 to 25 and columns 15 to 33, and the roof stands
    // on top of them.
    const bool walls = y > 10 && y < 26 && x > 14 && x < 34;
    // The roof narrows by one pixel on both sides with each row: row 26 spans columns 13 to 35,
    // two wider than the walls at either end, and row 37 is column 24 alone.
    const bool roof = y >= 26 && y < 38 && std::abs(x - 24) < 38 - y;
    if (walls || roof) return Color{0.75f, 0.2f, 0.15f, 1};
    return disc;
  };
}

// A house's picture for its popups: sky, lawn and the house (floors high, a roof on
// top), repeated across the picture; ground is where the lawn ends (0..1 from the bottom).
std::function<Color(int, int)> HousePicture(int w, int h, Color walls, int floors, int repeats = 1,
                                            float ground = 0.22f, float floorHeight = 0.16f) {
  // Everything is captured by value, because the returned function is used after the arguments of
  // this call are gone.
  return [=](int x, int y) {
    // u runs from 0 to 1 once per repeated house. With 390 pixels and 3 repeats, x = 195 gives
    // 1.5, which wraps to 0.5, the middle of the second house.
    const float u = std::fmod(static_cast<float>(x) / static_cast<float>(w) * static_cast<float>(repeats), 1.f);
    const float v = static_cast<float>(y) / static_cast<float>(h);
    // The upper edge of the walls, a little above the last floor. One floor with the default sizes
    // ends at 0.22 + 0.03 + 0.16 = 0.41, two floors at 0.57.
    const float top = ground + 0.03f + floorHeight * static_cast<float>(floors);
    if (u > 0.3f && u < 0.7f && v > ground && v < top) {
      // The height within the current floor, 0 to 1, so each floor gets its pair of windows at the
      // same level, centred on u = 0.4 and u = 0.6.
      const float inFloor = std::fmod((v - ground) / floorHeight, 1.f);
      const bool window = inFloor > 0.35f && inFloor < 0.75f && (std::abs(u - 0.4f) < 0.04f || std::abs(u - 0.6f) < 0.04f);
      // The door stands between the window columns and only on the ground floor, as v is compared
      // with the first floor's height.
      if (u > 0.46f && u < 0.54f && v < ground + floorHeight * 0.75f) return Color{0.35f, 0.2f, 0.1f, 1};
      return window ? Color{0.55f, 0.75f, 0.9f, 1} : walls;
    }
    // The roof is a triangle whose half width falls from 0.25 at the eaves to 0 at three quarters
    // of a floor above them. The walls' half width is 0.2, so the eaves stick out by 0.05. With
    // floors of 0.16 the roof is 0.12 high, and halfway up its half width is 0.125.
    if (v >= top && v < top + floorHeight * 0.75f && std::abs(u - 0.5f) < 0.25f - (v - top) * 0.25f / (floorHeight * 0.75f))
      return Color{0.7f, 0.22f, 0.15f, 1};
    if (v < ground) return Color{0.35f, 0.55f, 0.3f, 1};
    return Color{0.5f + 0.3f * v, 0.7f + 0.2f * v, 0.95f, 1};
  };
}

void RegisterSprites() {
  // This one name stands for the whole set: when the atlas has it, an earlier build has registered
  // the sprites and they aren't drawn again.
  if (engine::SpriteAtlas::Has("Map/House Owned")) return;
  engine::SpriteAtlas::Add("houses/barracao", 260, 140, HousePicture(260, 140, {0.8f, 0.7f, 0.55f, 1}, 1));
  engine::SpriteAtlas::Add("houses/sobrado", 260, 140, HousePicture(260, 140, {0.92f, 0.88f, 0.78f, 1}, 2));
  engine::SpriteAtlas::Add("houses/cobertura", 390, 206, HousePicture(390, 206, {0.85f, 0.87f, 0.92f, 1}, 3, 3, 0.36f, 0.07f));
  engine::SpriteAtlas::Add("Map/House Owned", kPin, kPin, HousePin({1, 1, 1, 1}));
  engine::SpriteAtlas::Add("Map/House For Sale", kPin, kPin, HousePin({0.55f, 0.55f, 0.58f, 1}));
  engine::SpriteAtlas::Add("Map/Here", kPin, kPin, Pin({0.2f, 0.85f, 0.35f, 1}));
  engine::SpriteAtlas::Add("Map/Place", kPin, kPin, Pin({0.1f, 0.72f, 0.7f, 1}));
  engine::SpriteAtlas::Add("Map/Money", kPin, kPin, Pin({0.35f, 0.8f, 0.35f, 1}));
  engine::SpriteAtlas::Add("Map/Diamond", kPin, kPin, Pin({0.45f, 0.8f, 1, 1}));
  // Walks the category values 0 to 5. A category added beyond 5 needs this bound raised, or the
  // name its markers ask for would not be registered here.
  for (int c = 0; c <= 5; ++c) {
    const auto content = static_cast<MissionContentMain>(c);
    const std::string name = Game::Missions::ContentMainName(content);
    engine::SpriteAtlas::Add("Map/Mission " + name, kPin, kPin, Pin(CategoryColour(content)));
    // A picture already registered under this name is kept; the coloured pin only fills a gap.
    if (!engine::SpriteAtlas::Has("MissionSprites/" + name))
      engine::SpriteAtlas::Add("MissionSprites/" + name, kPin, kPin, Pin(CategoryColour(content)));
  }
}

// A marker button on the map picture at a world position.
template <class T>
T& Marker(const WM::WorldMapCalibration& calibration, const std::string& name, engine::RectTransform& map,
          const Vec3& world, const std::string& sprite, float size = 18) {
  // The anchor is the picture's centre, so ToMap's result is used as an offset from there. Being a
  // child of the map, the marker follows it when it moves.
  auto& image = kit::Panel(name, map, {0.5f, 0.5f}, calibration.ToMap(world), {size, size}, Color{1, 1, 1, 1});
  // Panel starts out as a sliced UISprite; a pin needs its own picture, drawn whole.
  image.SetType(engine::ImageType::Simple);
  image.SetSprite(sprite);
  auto& rect = *image.GetSceneObject().GetComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // The button sits on the marker's own object, which is where ButtonOf looks for it.
  image.GetSceneObject().AddComponent<engine::Button>().SetTargetGraphic(&image);
  auto& marker = image.GetSceneObject().AddComponent<T>();
  marker._image = &image;
  return marker;
}

// The map's view of the city's doors.
class CityDoorPositions : public engine::Component, public WM::IHouseDoorPositions {
 public:
  std::optional<Vec3> DoorPosition(int houseIndex) const override {
    // The out parameter counts only when the lookup succeeds; a house without a door position
    // becomes an empty optional.
    Vec3 at;
    if (!CityHouses::DoorPosition(houseIndex, at)) return std::nullopt;
    return at;
  }
};

// Call it only for a component whose object has a button, as those from Marker do: the pointer is
// dereferenced without a test.
engine::Button& ButtonOf(engine::Component& c) { return *c.GetSceneObject().GetComponent<engine::Button>(); }

// A popup on the right half of the screen with name, description and picture.
template <class T>
T& PopupPanel(const std::string& name, engine::Component& parent, float height = 820) {
  // T must offer _rectTransform, nameField, imageField, descriptionField and DeActivateMenu. Name
  // and description start empty, to be filled later through these fields.
  auto& panel = kit::Panel(name, parent, {1, 0.5f}, {-40, -30}, {740, height});
  auto& rect = *panel.GetSceneObject().GetComponent<engine::RectTransform>();
  rect.SetPivot({1, 0.5f});
  auto& menu = panel.GetSceneObject().AddComponent<T>();
  menu._rectTransform = &rect;
  menu.nameField = &kit::Label("Name", rect, {0.5f, 1}, {0, -100}, {680, 60}, "", 42);
  auto& frame = kit::Rect("Picture Frame", rect, {0.5f, 1}, {0, -150}, {520, 280});
  // The mask cuts the picture at the frame, so one larger than 520x280 doesn't spill over the
  // texts.
  frame.GetSceneObject().AddComponent<engine::RectMask2D>();
  auto& picture = kit::Panel("Picture", frame, {0.5f, 0.5f}, {0, 0}, {520, 280}, Color{1, 1, 1, 1});
  picture.SetType(engine::ImageType::Simple);
  picture.GetSceneObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
  menu.imageField = &picture;
  auto& description = kit::Label("Description", rect, {0.5f, 1}, {0, -450}, {680, 130}, "", 28,
                                 engine::TextAnchor::UpperCenter);
  description.SetWordWrap(true);
  menu.descriptionField = &description;
  auto& close = kit::PushButton("Close", rect, {1, 1}, {-16, -16}, {64, 64}, "X", kit::kQuietButtonColor, 30);
  close.OnClick.AddListener([ref = Ref<T>(&menu)] {
    if (ref) ref->DeActivateMenu();
  });
  return menu;
}

engine::Text& Title(engine::Component& popup, const std::string& text) {
  return kit::Label("Title", *popup.GetSceneObject().GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, -24},
                    {600, 60}, text, 34);
}

// A fixed place: its popup with a title, texts and one action.
WM::GlobalMapTeleportMenu& PlacePopup(engine::Component& parent, const std::string& name, const std::string& title,
                                      const std::string& place, const std::string& description,
                                      const std::string& action, std::function<void()> onAction) {
  // The menu's own fields come from PopupPanel; only the title, the fixed texts and the action are
  // added here.
  auto& menu = PopupPanel<WM::GlobalMapTeleportMenu>(name, parent, 760);
  menu.title = &Title(menu, title);
  menu.nameField->SetText(place);
  menu.descriptionField->SetText(description);
  menu.imageField->SetSprite("Map/Place");
  auto& go = kit::PushButton("Action", *menu._rectTransform, {0.5f, 0}, {0, 40}, {440, 100}, action);
  // onAction is this popup's own copy, so it can be moved into the listener.
  go.OnClick.AddListener(std::move(onAction));
  menu.actionButton = &go.GetSceneObject();
  return menu;
}

// Stores the method together with a Ref, so out can be copied and called later and does nothing
// when the Ref is empty.
void MenuCall(MainMenuController& menu, void (MainMenuController::*method)(), std::function<void()>& out) {
  out = [ref = Ref<MainMenuController>(&menu), method] {
    if (ref) (ref.Get()->*method)();
  };
}

}  // namespace

// Each call builds a new screen, while the sprites and the house door binding are left as they are
// when already there.
engine::SceneObject& BuildWorldMap(engine::Canvas& canvas, MainMenuController& menu) {
  RegisterSprites();
  // The same calibration sizes the picture and places the markers; the two must agree or the pins
  // would miss their places.
  const WM::WorldMapCalibration calibration = CityMapPicture::Ensure();
  auto& panel = kit::Fill("World Map", canvas);
  panel.GetSceneObject().AddComponent<engine::Image>().SetColor({0.06f, 0.08f, 0.1f, 1});

  // The view that takes drags and touches, and the zoomed picture in it.
  auto& view = kit::Fill("View", panel);
  // Past the picture's edge the fields go on.
  view.GetSceneObject().AddComponent<engine::Image>().SetColor(
      Game::Minimap::MinimapPicture::ColorOf(Game::Minimap::MinimapLayout::Kind::Ground));
  // The picture can be larger than the view or dragged past it; the mask cuts it off at the view's
  // edge.
  view.GetSceneObject().AddComponent<engine::RectMask2D>();
  auto& explore = view.GetSceneObject().AddComponent<WM::GlobalMapExplore>();
  auto& zoom = kit::Rect("Zoom", view, {0.5f, 0.5f}, {0, 0}, calibration.PictureSize);
  zoom.SetPivot({0.5f, 0.5f});
  auto& mapImage = kit::Panel("Map", zoom, {0.5f, 0.5f}, {0, 0}, calibration.PictureSize, Color{1, 1, 1, 1});
  mapImage.SetType(engine::ImageType::Simple);
  mapImage.SetSprite(CityMapPicture::kTexture);
  // The picture lets pointers through to the view behind it, which takes the drags. The markers
  // are images of their own and still receive taps.
  mapImage.SetRaycastTarget(false);
  auto& map = *mapImage.GetSceneObject().GetComponent<engine::RectTransform>();
  map.SetPivot({0.5f, 0.5f});
  explore._map = &map;

  auto& logic = panel.GetSceneObject();
  // A binding made earlier is kept. Otherwise the component is both the bound value and the owner
  // of the binding.
  if (!taJect::Container::Find<WM::IHouseDoorPositions>()) {
    auto& doors = logic.AddComponent<CityDoorPositions>();
    taJect::Container::Bind<WM::IHouseDoorPositions>().To(&doors, doors);
  }
  auto& menus = logic.AddComponent<WM::WorldMapMenuHandler>();
  auto& houses = logic.AddComponent<WM::WorldMapHousesHandler>();
  auto& missions = logic.AddComponent<WM::WorldMapMissionHandler>();
  houses.worldMapMenuHandler = &menus;
  missions.menuHandler = &menus;
  explore._houseHandler = &houses;
  explore._missionHandler = &missions;
  explore._menuHandler = &menus;
  // Written out because it passes the category on, while MenuCall takes methods without arguments.
  menus.Actions.LoadRandomMission = [ref = Ref<MainMenuController>(&menu)](MissionContentMain content) {
    if (ref) ref->LoadRandomMission(content);
  };
  // These must be filled before the PlacePopup calls further down, which take copies: an action
  // still empty there would stay empty in the popup's button.
  MenuCall(menu, &MainMenuController::LoadGarage, menus.Actions.LoadGarage);
  MenuCall(menu, &MainMenuController::LoadDealership, menus.Actions.LoadDealership);
  MenuCall(menu, &MainMenuController::LoadBreloneario, menus.Actions.LoadFunTrack);

  // Random deliveries: a marker at every pickup of the city's mission points.
  if (auto points = engine::Resources::LoadJson(MissionContent::kPointsAsset)) {
    // Counts only the entries that get a marker, so the numbers in the object names have no holes
    // where entries were skipped.
    int n = 0;
    for (const auto& c : points->value("Checkpoints", nlohmann::json::array())) {
      // An entry without a type counts as a pickup.
      if (c.value("Type", "Pickup") != "Pickup") continue;
      Game::Missions::MissionCheckpointContent cargo{};
      // A missing content name is read as House, but a name that isn't known skips the entry.
      if (!Game::Missions::ContentFromName(c.value("Content", "House"), cargo)) continue;
      const auto& at = c.value("Position", nlohmann::json::array());
      // A missing position comes back as an empty array, so it is skipped here like one with too
      // few or too many numbers.
      if (!at.is_array() || at.size() != 3) continue;
      const Vec3 world{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
      // The category picks the pin's colour by sprite name and is kept in MissionType, so pin and
      // mission type always agree.
      const auto category = WM::MapCategoryOf(cargo);
      auto& marker = Marker<WM::RandomMissionMapMarker>(
          calibration, "Mission " + std::to_string(n++), map, world, "Map/Mission " + Game::Missions::ContentMainName(category));
      marker.MissionType = category;
      ButtonOf(marker).OnClick.AddListener([ref = Ref<WM::RandomMissionMapMarker>(&marker)] {
        // The explorer is looked up at the tap, not captured now; without one the tap does
        // nothing.
        if (ref && WM::GlobalMapExplore::Instance()) WM::GlobalMapExplore::Instance()->SelectedMissionMarker(*ref);
      });
      missions.randomMissionMarkerList.emplace_back(&marker);
    }
  }

  // Fixed places.
  struct Place {
    const char* name;
    Vec3 world;
    // A pointer to the method that opens the popup lets one loop build and wire all the places.
    void (WM::WorldMapMenuHandler::*open)();
  };
  const Place places[] = {{"Workshop", CityHouses::kGarageDoor, &WM::WorldMapMenuHandler::OpenGarageMenu},
                          {"Dealership", {82, 0, 300}, &WM::WorldMapMenuHandler::OpenDealershipMenu},
                          {"Fun Track", {260, 0, 1800}, &WM::WorldMapMenuHandler::OpenFunTrackMenu}};
  std::vector<const engine::RectTransform*> pins;  // the fixed pins: places and houses
  for (const auto& p : places) {
    auto& marker = Marker<WM::GlobalMapMarker>(calibration, p.name, map, p.world, "Map/Place", 20);
    pins.push_back(marker.GetComponent<engine::RectTransform>());
    ButtonOf(marker).OnClick.AddListener(
        [ref = Ref<WM::GlobalMapMarker>(&marker), handler = Ref<WM::WorldMapMenuHandler>(&menus), open = p.open] {
          if (!ref || !handler) return;
          // Selecting the marker is optional, opening the popup isn't: without an explorer the
          // popup still opens.
          if (auto* explorer = WM::GlobalMapExplore::Instance()) explorer->SelectedMarker(*ref);
          (handler.Get()->*open)();
        });
  }

  // Houses, and the "you are here" pin on the current one.
  int houseCount = 0;
  {
    Code::Housing::PlayerHouseCatalogue* catalogue = nullptr;
    // Without a catalogue the count stays 0 and the map simply has no house markers.
    if (taJect::Container::TryResolvePermanent(catalogue) && catalogue)
      houseCount = static_cast<int>(catalogue->Houses.size());
  }
  for (int i = 0; i < houseCount; ++i) {
    auto& marker = Marker<WM::GlobalMapHouseMarker>(calibration, "House " + std::to_string(i), map, WM::HouseMapPosition(i),
                                                    "Map/House For Sale", 24);
    // The index in the catalogue identifies the house; the same number gives its position on the
    // map.
    marker._houseName = i;
    pins.push_back(marker.GetComponent<engine::RectTransform>());
    marker._houseMarkerImage = marker._image;
    marker._housesHandler = &houses;
    ButtonOf(marker).OnClick.AddListener([ref = Ref<WM::GlobalMapHouseMarker>(&marker)] {
      if (ref && WM::GlobalMapExplore::Instance()) WM::GlobalMapExplore::Instance()->SelectedHouseMarker(*ref);
    });
  }
  // A delivery pin on a house's or a place's pin (a pickup by its door) moves aside so
  // both can be tapped.
  for (auto& delivery : missions.randomMissionMarkerList) {
    // This pass runs after the loops above, since it needs the delivery markers and the fixed pins
    // complete.
    auto* rect = delivery ? delivery->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    for (const auto* other : pins) {
      // Both rects have their pivot in the middle, so this is the distance between centres. It is
      // read afresh for each fixed pin, so a move made for one counts when the next is tested.
      const Vec2 d = rect->AnchoredPosition() - other->AnchoredPosition();
      // Pins grow to three times their size at the farthest zoom, the map staying put.
      const float reach = 1.5f * (rect->SizeDelta().x + other->SizeDelta().x) + 2;
      // Both axes must be closer than reach for the pins to overlap. An 18-unit delivery on a
      // 24-unit house has a reach of 1.5 * 42 + 2 = 65, so it lands 65 to the right of the house
      // at the same height.
      if (std::abs(d.x) < reach && std::abs(d.y) < reach) rect->SetAnchoredPosition(other->AnchoredPosition() + Vec2{reach, 0});
    }
  }
  auto& here = kit::Panel("Here", map, {0.5f, 0.5f}, {0, 0}, {12, 12}, Color{1, 1, 1, 1});
  here.SetType(engine::ImageType::Simple);
  here.SetSprite("Map/Here");
  // It is drawn near a house's pin and must not take that pin's taps.
  here.SetRaycastTarget(false);
  auto& hereRect = *here.GetSceneObject().GetComponent<engine::RectTransform>();
  // A pivot below the rect lifts the pin above its point: 0.6 of its 12 units, so its lower edge
  // is 7.2 above the position and the house stays visible.
  hereRect.SetPivot({0.5f, -0.6f});
  explore._hereMarker = &here.GetSceneObject().AddComponent<WM::GlobalMapHereMarker>();
  // Hidden for now; explore holds the marker component.
  here.GetSceneObject().SetActive(false);

  // The bar: back, title, zoom.
  auto& bar = kit::Panel("Bar", panel, {0.5f, 1}, {0, 0}, {1920, 124}, {0.05f, 0.06f, 0.09f, 0.85f});
  bar.SetRaycastTarget(false);
  kit::Label("Title", bar, {0.5f, 0.5f}, {0, 0}, {600, 84}, "Mapa", 52);
  auto& back = kit::PushButton("Back", panel, {0, 1}, {30, -20}, {260, 84}, "Voltar", kit::kQuietButtonColor);
  back.OnClick.AddListener([ref = Ref<MainMenuController>(&menu)] {
    if (ref) ref->HideWorldMap();
  });
  // Pivots are in the lower left corner: zoom out covers 30 to 126 in height and zoom in starts at
  // 140, leaving 14 between them.
  auto& zoomIn = kit::PushButton("Zoom In", panel, {0, 0}, {30, 140}, {96, 96}, "+", kit::kQuietButtonColor, 56);
  auto& zoomOut = kit::PushButton("Zoom Out", panel, {0, 0}, {30, 30}, {96, 96}, "-", kit::kQuietButtonColor, 56);
  zoomIn.OnClick.AddListener([ref = Ref<WM::GlobalMapExplore>(&explore)] {
    if (ref) ref->ZoomIn();
  });
  zoomOut.OnClick.AddListener([ref = Ref<WM::GlobalMapExplore>(&explore)] {
    if (ref) ref->ZoomOut();
  });

  // House popups.
  auto& buy = PopupPanel<WM::WorldMapBuyMenu>("Buy House", panel);
  Title(buy, "Casa à venda");
  auto& buyRect = *buy._rectTransform;
  kit::Label("Slots Label", buyRect, {0, 0}, {40, 230}, {300, 50}, "Vagas na garagem", 28,
             engine::TextAnchor::MiddleLeft);
  // Left empty: the menu gets the field to write the number into.
  buy.bikeSlotsAddedField = &kit::Label("Slots", buyRect, {0, 0}, {360, 230}, {120, 50}, "", 34,
                                        engine::TextAnchor::MiddleLeft);
  auto& currency = kit::Panel("Currency", buyRect, {0, 0}, {40, 160}, {48, 48}, Color{1, 1, 1, 1});
  currency.SetType(engine::ImageType::Simple);
  buy.currencyTypeImg = &currency;
  // The menu gets both names, so the icon can follow the currency of the price. They must match
  // the names in RegisterSprites.
  buy.softCurrencySprite = "Map/Money";
  buy.hardCurrencySprite = "Map/Diamond";
  buy.priceField = &kit::Label("Price", buyRect, {0, 0}, {110, 160}, {300, 50}, "", 38, engine::TextAnchor::MiddleLeft);
  auto& buyButton = kit::PushButton("Buy", buyRect, {0.5f, 0}, {0, 40}, {440, 100}, "Comprar");
  buy.buyButton = &buyButton.GetSceneObject();
  // Takes the same place as the Buy button, so only one of the two should be shown at a time; the
  // menu holds both objects for that. It is a notice only and can't be pressed.
  auto& noMoney = kit::PushButton("No Money", buyRect, {0.5f, 0}, {0, 40}, {440, 100}, "Saldo insuficiente",
                                  kit::kQuietButtonColor);
  noMoney.SetInteractable(false);
  buy.noMoneyButton = &noMoney.GetSceneObject();
  menus.buyMenu = &buy;

  auto& teleport = PopupPanel<WM::GlobalMapTeleportMenu>("House", panel);
  // Starts empty, unlike the buy popup's title, and is handed to the menu to be set.
  teleport.title = &Title(teleport, "");
  auto& enter = kit::PushButton("Enter", *teleport._rectTransform, {0.5f, 0}, {0, 40}, {440, 100}, "Entrar");
  // The button passes no house along, so the handler has to know which one is meant.
  enter.OnClick.AddListener([ref = Ref<WM::WorldMapHousesHandler>(&houses)] {
    if (ref) ref->EnterHouse();
  });
  teleport.actionButton = &enter.GetSceneObject();
  menus.teleportMenu = &teleport;

  // The delivery popup.
  auto& mission = PopupPanel<WM::WorldMapMissionMenu>("Mission", panel);
  mission.missionTitle = &Title(mission, "Dia a Dia");
  // The menu needs the handler before Start can be pressed, as the button goes through the menu's
  // LoadMission.
  mission.worldMapMissionHandler = &missions;
  auto& missionRect = *mission._rectTransform;
  kit::Label("Count Label", missionRect, {0, 0}, {40, 230}, {300, 50}, "Entregas", 28, engine::TextAnchor::MiddleLeft);
  mission.missionDeliveryCount = &kit::Label("Count", missionRect, {0, 0}, {300, 230}, {160, 50}, "", 34,
                                             engine::TextAnchor::MiddleLeft);
  auto& reward = kit::Panel("Reward Icon", missionRect, {0, 0}, {40, 160}, {48, 48}, Color{1, 1, 1, 1});
  reward.SetType(engine::ImageType::Simple);
  reward.SetSprite("Map/Money");
  mission.missionRewardAmountText = &kit::Label("Reward", missionRect, {0, 0}, {110, 160}, {300, 50}, "", 38,
                                                engine::TextAnchor::MiddleLeft);
  auto& start = kit::PushButton("Start", missionRect, {0.5f, 0}, {0, 40}, {440, 100}, "Começar");
  start.OnClick.AddListener([ref = Ref<WM::WorldMapMissionMenu>(&mission)] {
    if (ref) ref->LoadMission();
  });
  menus.missionMenu = &mission;

  // The title bar closes the open popup too.
  bar.SetRaycastTarget(true);
  // The bar takes pointers from here on, which its button needs. The closer works through the menu
  // handler, so it isn't tied to one popup.
  auto& closer = bar.GetSceneObject().AddComponent<WM::GlobalMapClosePopups>();
  closer._menuHandler = &menus;
  bar.GetSceneObject().AddComponent<engine::Button>().OnClick.AddListener(
      [ref = Ref<WM::GlobalMapClosePopups>(&closer)] {
        if (ref) ref->ClosePopups();
      });

  // Fixed places.
  menus.oficinaMenu = &PlacePopup(panel, "Workshop Popup", "Oficina", "Oficina do Zé",
                                  "Personalize a sua moto: peças, pinturas e adesivos.", "Ir para a oficina",
                                  menus.Actions.LoadGarage);
  // The action is copied here from the ones MenuCall filled, so changing menus.Actions later
  // doesn't reach this button.
  menus.dealershipMenu = &PlacePopup(panel, "Dealership Popup", "Concessionária", "Concessionária",
                                     "Motos novas e usadas para todos os bolsos.", "Ir para a concessionária",
                                     menus.Actions.LoadDealership);
  menus.funTrackMenu = &PlacePopup(panel, "Fun Track Popup", "Pista", "Pista de manobras",
                                   "Um circuito livre para treinar empinadas e manobras.", "Ir para a pista",
                                   menus.Actions.LoadFunTrack);

  // The purchase confirmation.
  auto& shade = kit::Fill("Buy Prompt", panel);
  shade.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& box = kit::Panel("Box", shade, {0.5f, 0.5f}, {0, 0}, {800, 420});
  auto& boxRect = *box.GetSceneObject().GetComponent<engine::RectTransform>();
  boxRect.SetPivot({0.5f, 0.5f});
  // The prompt sits on the shade and not on the box, so switching its object off removes the
  // dimming together with the box.
  auto& prompt = shade.GetSceneObject().AddComponent<WM::WorldMapBuyPrompt>();
  prompt.softCurrencySprite = "Map/Money";
  prompt.hardCurrencySprite = "Map/Diamond";
  kit::Label("Title", boxRect, {0.5f, 1}, {0, -30}, {720, 60}, "Comprar esta casa?", 44);
  auto& icon = kit::Panel("Currency", boxRect, {0.5f, 0.5f}, {-200, 30}, {56, 56}, Color{1, 1, 1, 1});
  icon.SetType(engine::ImageType::Simple);
  prompt.currencyIcon = &icon;
  prompt.value = &kit::Label("Value", boxRect, {0.5f, 0.5f}, {-20, 30}, {260, 60}, "", 40, engine::TextAnchor::MiddleLeft);
  prompt.bikeSlots = &kit::Label("Slots", boxRect, {0.5f, 0.5f}, {230, 30}, {200, 60}, "", 36,
                                 engine::TextAnchor::MiddleLeft);
  // The buttons are 340 wide and centred 190 to either side, which leaves a gap of 40 between
  // them.
  auto& yes = kit::PushButton("Confirm", boxRect, {0.5f, 0}, {-190, 40}, {340, 90}, "Confirmar");
  yes.OnClick.AddListener([ref = Ref<WM::WorldMapHousesHandler>(&houses)] {
    if (ref) ref->PurchaseHouse();
  });
  auto& no = kit::PushButton("Cancel", boxRect, {0.5f, 0}, {190, 40}, {340, 90}, "Cancelar", kit::kQuietButtonColor);
  no.OnClick.AddListener([ref = Ref<WM::WorldMapBuyPrompt>(&prompt)] {
    if (ref) ref->DeactivatePrompt();
  });
  houses.buyPrompt = &prompt;
  // A purchase takes two steps: Buy only asks the handler to show the prompt, and Confirm there
  // calls PurchaseHouse.
  buyButton.OnClick.AddListener([ref = Ref<WM::WorldMapHousesHandler>(&houses)] {
    if (ref) ref->ShowBuyPrompt();
  });

  // The popups and the prompt all start closed. A new popup has to be added here, or it would be
  // open when the map is first shown. The three place menus are read through menus, so they must
  // be set by now.
  for (auto* o : {&buy.GetSceneObject(), &teleport.GetSceneObject(), &mission.GetSceneObject(),
                  &menus.oficinaMenu->GetSceneObject(), &menus.dealershipMenu->GetSceneObject(),
                  &menus.funTrackMenu->GetSceneObject(), &shade.GetSceneObject()})
    o->SetActive(false);
  // The caller switches the returned object on to show the map.
  panel.GetSceneObject().SetActive(false);
  return panel.GetSceneObject();
}

}  // namespace content
