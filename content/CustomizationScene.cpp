/*
 * Builds the workshop where a bike is customized: the room, cameras, sticker tools, controllers
 * and the whole interface. CustomizationScene::Build creates the world objects and components
 * first, collects the controllers in Built, and passes them to BuildUi, which creates the panels
 * and stores them in the UI controller. Button presses go through OnClick to a method of a panel
 * or controller, and list entries come from builder functions used as prefab templates. Linking
 * happens between BeginBuilding and EndBuilding. Register adds the scene and prefabs that show
 * poses on a bike.
 */
#include "content/CustomizationScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/BikeCustomization.h"
#include "content/GameServices.h"
#include "content/StickerAtlas.h"
#include "content/RiderTemplates.h"
#include "content/UiKit.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/state/BikeData.h"
#include "bike/customization/ModelLoader.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoPose.h"
#include "bike/rider/VelkoRagdoll.h"
#include "menus/customization/CustomizationCameraController.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationPanels.h"
#include "menus/customization/CustomizationUIController.h"
#include "menus/customization/ShowBikeButton.h"
#include "menus/poses/PoseSetterForCustomization.h"
#include "menus/poses/UIPosesPanel.h"
#include "menus/stickers/Sticker.h"
#include "menus/stickers/StickerPlacerController.h"
#include "menus/stickers/UIStickerPicker.h"

namespace content {

namespace {

using namespace Code::Customization;
using Code::Stickers::StickerPlacerController;
using Code::Stickers::UIStickerPicker;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace kit = content::ui;

constexpr engine::Color kFrame{0.2f, 0.2f, 0.2f, 1};
constexpr engine::Color kDark{0.05f, 0.06f, 0.09f, 0.85f};
// The home panel starts at x = kOpenX, so a child at 40 - kOpenX appears at 40 on the canvas.
// Changing kOpenX therefore does not move the open column.
constexpr float kHomeLeft = 40 - ShowBikeButton::kOpenX;  // the home column's left edge, 40 px in while open

// Returns the layer's index, which SetLayer takes. A mask needs it shifted, as is done for the
// placer below.
int StickerLayer() { return engine::LayerMask::NameToLayer("Sticker"); }

// The size goes into the mesh and not into the transform's scale. No collider is added, so these
// blocks are only visible scenery.
engine::SceneObject& Block(const std::string& name, const Vec3& center, const Vec3& size, engine::Color color,
                           engine::Transform* parent) {
  auto& o = SceneObject::Create(name, parent);
  o.GetTransform().SetPosition(center);
  o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), engine::Material::Create(name, color));
  return o;
}

template <class T>
void OnClick(engine::Button& button, T& target, void (T::*method)()) {
  // Binds a click to a member function without arguments. The Ref is tested at each click, so a
  // button that outlives its target does nothing instead of calling into a destroyed component.
  button.OnClick.AddListener([ref = Ref<T>(&target), method] {
    if (ref) (ref.Get()->*method)();
  });
}

// The lookup result is dereferenced directly, so this may only be used on components whose object
// has a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.GetSceneObject().GetComponent<engine::RectTransform>(); }

// A grid of fixed cells filling a rect; returns the rect.
engine::RectTransform& Grid(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                            Vec2 cell, int columns) {
  auto& rect = kit::Rect(name, parent, anchor, position, size);
  auto& grid = rect.GetSceneObject().AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize(cell);
  // A row needs columns times the cell width plus 12 for each gap. Six cells of 200 take 1200 + 60
  // = 1260, which fits the parts panel's 1300; check this sum when changing a cell or the column
  // count.
  grid.SetSpacing({12, 12});
  grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(columns);
  return rect;
}

// The workshop's small icons: money, diamonds, free, remove.
void RegisterIcons() {
  // This one name stands for the whole set, since the icons are added together. On a later visit
  // to the workshop they are already there and are not drawn again.
  if (engine::SpriteAtlas::Has("Icons/Money")) return;
  // Pixels run from 0 to 31, so 15.5 is the exact middle. The radius of 14 leaves a thin
  // transparent border around the disc.
  auto disc = [](float x, float y) { return std::hypot(x - 15.5f, y - 15.5f) < 14.f; };
  engine::SpriteAtlas::Add("Icons/Money", 32, 32, [disc](int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!disc(fx, fy)) return engine::Color{0, 0, 0, 0};
    // A vertical bar on the coin: x from 14 to 17 and y from 7 to 24, so 4 by 18 pixels.
    const bool mark = std::abs(fx - 15.5f) < 2.5f && std::abs(fy - 15.5f) < 9.f;
    return mark ? engine::Color{0.85f, 1, 0.85f, 1} : engine::Color{0.25f, 0.72f, 0.3f, 1};
  });
  engine::SpriteAtlas::Add("Icons/Diamond", 32, 32, [](int x, int y) {
    // The sum of the scaled distances is below 1 inside a rhombus with a half width of 13 and a
    // half height of 15. The centre gives almost 0, and the corners of the image lie well above 1.
    const float d = std::abs(static_cast<float>(x) - 15.5f) / 13.f + std::abs(static_cast<float>(y) - 15.5f) / 15.f;
    return d < 1 ? engine::Color{0.45f, 0.8f, 1, 1} : engine::Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Free", 32, 32, [disc](int x, int y) {
    return disc(static_cast<float>(x), static_cast<float>(y)) ? engine::Color{0.96f, 0.62f, 0.1f, 1}
                                                              : engine::Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Eye", 48, 48, [](int x, int y) {
    // Scaling by 22 and 12 turns the ellipse test into a unit circle. The pupil uses the unscaled
    // distance to stay round, and is tested first so that it covers the white.
    const float fx = (static_cast<float>(x) - 23.5f) / 22.f, fy = (static_cast<float>(y) - 23.5f) / 12.f;
    const float r = std::hypot(static_cast<float>(x) - 23.5f, static_cast<float>(y) - 23.5f);
    if (r < 6) return engine::Color{0.1f, 0.1f, 0.12f, 1};
    return fx * fx + fy * fy < 1 ? engine::Color::White() : engine::Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Menu", 48, 48, [](int, int y) {
    return (y % 16) < 6 && y > 4 && y < 44 ? engine::Color::White() : engine::Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Icons/Remove", 64, 64, [](int x, int y) {
    const float fx = static_cast<float>(x) - 31.5f, fy = static_cast<float>(y) - 31.5f;
    // A pixel near either diagonal belongs to the cross: fx - fy is close to 0 on one and fx + fy
    // on the other. The limit of 24 cuts the arms before the image's edge.
    const bool cross = (std::abs(fx - fy) < 6 || std::abs(fx + fy) < 6) && std::abs(fx) < 24 && std::abs(fy) < 24;
    return cross ? engine::Color{0.9f, 0.2f, 0.2f, 1} : engine::Color{0, 0, 0, 0};
  });
}

// ---- list entry templates

// A framed icon with a price row and the installed / available marks.
template <class ButtonType>
ButtonType& BuildPartButton(SceneObject& root, Vec2 size) {
  // ButtonType must offer the fields assigned here, such as _button, _frame, _sprite and _price;
  // it is used with part, paint and pose buttons. The component is returned so the caller can add
  // what its own kind needs.
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  auto& frame = root.AddComponent<engine::Image>();
  frame.SetSprite("UISprite");
  frame.SetType(engine::ImageType::Sliced);
  frame.SetColor(kFrame);
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&frame);
  auto& b = root.AddComponent<ButtonType>();
  b._button = &button;
  b._frame = &frame;
  // The icon leaves 40 of the width and 70 of the height free, so a 200 by 210 button gets 160 by
  // 140. It ignores raycasts so that presses reach the frame.
  auto& icon = kit::Panel("Icon", rect, {0.5f, 0.6f}, {0, 0}, {size.x - 40, size.y - 70}, engine::Color::White());
  icon.SetRaycastTarget(false);
  b._sprite = &icon;
  // A dark strip under the price and the state, readable on the selected (white) frame too.
  kit::Panel("Footer", rect, {0.5f, 0}, {0, 6}, {size.x - 12, 40}, kFrame).SetRaycastTarget(false);
  // The price row and the two state labels share this strip at the bottom. The labels start
  // inactive so that their texts do not overlap the price before the button's state is set.
  auto& price = kit::Rect("Price", rect, {0.5f, 0}, {0, 6}, {size.x - 12, 40});
  b._price = &price.GetSceneObject();
  auto& priceIcon = kit::Panel("Currency", price, {0, 0.5f}, {4, 0}, {30, 30}, engine::Color::White());
  priceIcon.SetType(engine::ImageType::Simple);
  priceIcon.SetRaycastTarget(false);
  b._priceIcon = &priceIcon;
  b._priceValue = &kit::Label("Value", price, {1, 0.5f}, {-6, 0}, {size.x - 60, 40}, "", 28,
                              engine::TextAnchor::MiddleRight);
  auto& available = kit::Label("Available", rect, {0.5f, 0}, {0, 6}, {size.x - 12, 40}, "Livre", 26);
  b._available = &available.GetSceneObject();
  available.GetSceneObject().SetActive(false);
  auto& equipped = kit::Label("Equipped", rect, {0.5f, 0}, {0, 6}, {size.x - 12, 40}, "Instalado", 26);
  equipped.SetColor({0.3f, 1, 0.4f, 1});
  b._equiped = &equipped.GetSceneObject();
  equipped.GetSceneObject().SetActive(false);
  return b;
}

void BuildNamedPartButton(SceneObject& root) {
  auto& b = BuildPartButton<GenericPartButton>(root, {200, 210});
  auto& rect = *root.GetComponent<engine::RectTransform>();
  // The icon area is darkened to a plain grey plate, because the part's name is written over it at
  // the same anchor.
  if (b._sprite) b._sprite->SetColor({0.32f, 0.34f, 0.4f, 1});
  b._label = &kit::Label("Name", rect, {0.5f, 0.6f}, {0, 0}, {180, 120}, "", 26);
  // Long part names break into several lines within the 180 wide label.
  b._label->SetWordWrap(true);
}

// One builder for two kinds of entry. A zone is 220 by 200 and gets a name and a highlight; a
// colour swatch is 150 by 170 and gets neither, so DisplayName and _highlights stay unset on it.
void BuildPaintButton(SceneObject& root, bool zone) {
  auto& b = BuildPartButton<GenericPaintButton>(root, zone ? Vec2{220, 200} : Vec2{150, 170});
  auto& rect = *root.GetComponent<engine::RectTransform>();
  if (zone) {
    b.DisplayName = &kit::Label("Name", rect, {0.5f, 1}, {0, -4}, {210, 40}, "", 28);
    auto& highlights = kit::Panel("Highlights", rect, {0.5f, 0.6f}, {0, 0}, {60, 60}, {1, 1, 1, 0.6f});
    highlights.SetRaycastTarget(false);
    b._highlights = &highlights;
  }
}

void BuildStickerCell(SceneObject& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({130, 150});
  auto& frame = root.AddComponent<engine::Image>();
  frame.SetSprite("UISprite");
  frame.SetType(engine::ImageType::Sliced);
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&frame);
  auto& cell = root.AddComponent<Code::Stickers::UIStickerCell>();
  cell._button = &button;
  cell._frame = &frame;
  // The sticker is shown by a RawImage, unlike the icons of the other entries. It ignores
  // raycasts, so a press on the picture still counts for the cell.
  auto& image = kit::Rect("Sticker", rect, {0.5f, 0.62f}, {0, 0}, {96, 96}).GetSceneObject().AddComponent<engine::RawImage>();
  image.SetRaycastTarget(false);
  cell._stickerImage = &image;
  auto& priceIcon = kit::Panel("Currency", rect, {0, 0}, {8, 8}, {26, 26}, engine::Color::White());
  priceIcon.SetType(engine::ImageType::Simple);
  priceIcon.SetRaycastTarget(false);
  cell._priceIcon = &priceIcon;
  cell._priceValue = &kit::Label("Price", rect, {1, 0}, {-6, 2}, {90, 36}, "", 26, engine::TextAnchor::MiddleRight);
  auto& check = kit::Label("Owned", rect, {0.5f, 0}, {0, 2}, {120, 36}, "✓", 30);
  check.SetColor({0.3f, 1, 0.4f, 1});
  // The tick and the XL mark are handed over as whole objects and left active here; this builder
  // hides neither of them.
  cell._checkmark = &check.GetSceneObject();
  auto& xl = kit::Label("XL", rect, {1, 1}, {-6, -4}, {50, 30}, "XL", 24, engine::TextAnchor::MiddleRight);
  xl.SetColor({1, 0.8f, 0.2f, 1});
  cell._xlIcon = &xl.GetSceneObject();
}

void BuildStickerablePart(SceneObject& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  // The same 260 by 70 as the cells of the single-column grid in the placer panel, so the name
  // label's 250 fits in a cell.
  rect.SetSizeDelta({260, 70});
  auto& image = root.AddComponent<engine::Image>();
  image.SetSprite("UISprite");
  image.SetType(engine::ImageType::Sliced);
  image.SetColor(kit::kQuietButtonColor);
  auto& button = root.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  auto& part = root.AddComponent<Code::Stickers::StickerablePart>();
  part._button = &button;
  part._name = &kit::Label("Name", rect, {0.5f, 0.5f}, {}, {250, 60}, "", 28);
}

void BuildPoseButton(SceneObject& root) {
  auto& b = BuildPartButton<Code::Poses::UIPoseButton>(root, {170, 190});
  auto& rect = *root.GetComponent<engine::RectTransform>();
  // The shared price row is switched off, because this entry shows a pose's unlock state and level
  // in the same place.
  b._price->SetActive(false);
  auto& unlocked = kit::Label("Unlocked", rect, {0.5f, 0}, {0, 6}, {160, 36}, "Liberada", 24);
  b.Unlocked = &unlocked.GetSceneObject();
  // The cover has the full size of the button and is created after the icon, so it lies over it.
  // It lets raycasts through, and the level label is its child, so both appear and vanish
  // together.
  auto& locked = kit::Panel("Locked", rect, {0.5f, 0.5f}, {0, 0}, {170, 190}, {0, 0, 0, 0.55f});
  locked.SetRaycastTarget(false);
  b.LockedPanel = &locked.GetSceneObject();
  b.UnlockedLevel = &kit::Label("Level", RectOf(locked), {0.5f, 0}, {0, 6}, {160, 36}, "", 26);
  // Reuses the "Equipped" mark that BuildPartButton has already made; the pose button only needs
  // it under a second field.
  b.Equipped = b._equiped;
}

// The display model of a pose: a bike and a rider on it, tipped to the pose's angle.
void BuildPoseDisplay(SceneObject& root, const std::string& posePath) {
  auto& bike = SceneObject::Create("Bike", &root.GetTransform());
  AddBikeDisplayBody(bike);
  AddBikeCustomization(bike, "bike");
  auto& setter = root.AddComponent<Code::Poses::PoseSetterForCustomization>();
  setter.Bike = &bike;
  setter.Pose = Game::Scriptables::Poses::VelkoPose::Load(posePath);
  // A pose that needs an activation angle is tipped to -12, others to -4. A pose that fails to
  // load is also given -4, since the null test comes first.
  setter.PoseAngle = setter.Pose && setter.Pose->Pose.RequiresActivationAngle ? -12.f : -4.f;
  setter.Setup = &AddRiderMountAt(bike, {0, 0.31f, -0.65f}, {0, 0.31f, 0.65f});
  // The rider becomes a child of the bike so that it tips with it. If the prefab cannot be
  // created, the display keeps its bike and Ragdoll stays unset.
  if (auto* rider = engine::Instantiate("Riders/ch00", &bike.GetTransform()))
    setter.Ragdoll = rider->GetComponent<VelkoBike::VelkoRagdoll>();
}

// ---- the scene

struct Built {
  // Plain pointers to components on the workshop root, which owns them. The struct only carries
  // them from Build to BuildUi.
  CustomizationController* controller;
  CustomizationCameraController* camera;
  CustomizationUIController* ui;
  StickerPlacerController* placer;
};

// An action button measures 300 by 90 and hangs from the parent's bottom right corner. Several
// callers pass the same position, so such buttons lie on top of each other and rely on a
// controller to show one.
engine::Button& Action(engine::Component& parent, const std::string& name, Vec2 position, const std::string& caption,
                       engine::Color color = kit::kButtonColor) {
  return kit::PushButton(name, parent, {1, 0}, position, {300, 90}, caption, color, 34);
}

// Panels are created in dependency order: home comes first because others name it as their parent,
// and the sticker picker comes before the placer that returns to it. The function fills the UI
// controller's panel fields and also links the picker into the sticker placer.
void BuildUi(SceneObject& root, Built& b) {
  auto& canvas = kit::MakeCanvas("Workshop Canvas", 10, &root.GetTransform());
  auto& ui = *b.ui;

  auto& bar = kit::Panel("Top Bar", canvas, {0.5f, 1}, {0, 0}, {1920, 100}, kDark);
  auto& barRect = RectOf(bar);
  auto& title = kit::Label("Title", barRect, {0, 0.5f}, {40, 0}, {700, 70}, "Oficina", 44, engine::TextAnchor::MiddleLeft);
  auto& moneyIcon = kit::Panel("Money Icon", barRect, {1, 0.5f}, {-600, 0}, {50, 50}, engine::Color::White());
  moneyIcon.SetSprite("Icons/Money");
  moneyIcon.SetType(engine::ImageType::Simple);
  ui._softCurrencyAmount = &kit::Label("Money", barRect, {1, 0.5f}, {-340, 0}, {240, 70}, "0", 40, engine::TextAnchor::MiddleLeft);
  auto& diamondIcon = kit::Panel("Diamond Icon", barRect, {1, 0.5f}, {-250, 0}, {50, 50}, engine::Color::White());
  diamondIcon.SetSprite("Icons/Diamond");
  diamondIcon.SetType(engine::ImageType::Simple);
  ui._hardCurrencyAmount = &kit::Label("Diamonds", barRect, {1, 0.5f}, {-30, 0}, {180, 70}, "0", 40, engine::TextAnchor::MiddleLeft);

  // The pointer argument is a null that only carries the panel type and is never read. Each panel
  // is 1920 by 980, the reference height of 1080 less the 100 of the top bar, and each gets the
  // same title label to write to.
  auto panel = [&](const std::string& name, auto* type) -> auto& {
    using P = std::remove_pointer_t<decltype(type)>;
    auto& rect = kit::Rect(name, canvas, {0, 0}, {0, 0}, {1920, 980});
    auto& p = rect.GetSceneObject().template AddComponent<P>();
    p._tittle = &title;
    return p;
  };

  // Home: the categories, paint, stickers, poses and leaving.
  auto& home = panel("Home", static_cast<UIPanel*>(nullptr));
  home._name = "Oficina";
  ui._homePanel = &home;
  auto& homeRect = RectOf(home);
  struct Entry {
    const char* name;
    const char* caption;
    void (CustomizationUIController::*method)();
  };
  // Each row ties an object name and a visible caption to a controller method. A further category
  // needs a row here and a matching method, and the column grows downwards by itself.
  const Entry entries[] = {{"Mirrors", "Retrovisores", &CustomizationUIController::SelectMirrors},
                           {"Exhausts", "Escapamentos", &CustomizationUIController::SelectExhaust},
                           {"Rear", "Rabeta", &CustomizationUIController::SelectRearEnd},
                           {"Front", "Frente", &CustomizationUIController::SelectHeadUnit},
                           {"Accessories", "Acessórios", &CustomizationUIController::SelectAccessories},
                           {"Plastics", "Plásticos", &CustomizationUIController::SelectPlastics},
                           {"Paint", "Pintura", &CustomizationUIController::SelectPainting},
                           {"Stickers", "Adesivos", &CustomizationUIController::SelectSticker},
                           {"Poses", "Poses", &CustomizationUIController::SelectPoses}};
  // Rows are 84 apart for buttons 72 high, which leaves gaps of 12. The nine entries run from -30
  // down to -702, above the leave button at the bottom.
  float y = -30;
  for (const Entry& e : entries) {
    OnClick(kit::PushButton(e.name, homeRect, {0, 1}, {kHomeLeft, y}, {360, 72}, e.caption, kit::kQuietButtonColor, 30), ui,
            e.method);
    y -= 84;
  }
  OnClick(kit::PushButton("Leave", homeRect, {0, 0}, {kHomeLeft, 30}, {360, 90}, "Salvar e sair"), ui,
          &CustomizationUIController::ReturnToMainMenu);
  // The home column slides out of the way to show the bike whole.
  homeRect.SetAnchoredPosition({ShowBikeButton::kOpenX, 0});
  auto& showBike = kit::PushButton("Show Bike", canvas, {1, 1}, {-40, -130}, {90, 90}, "", kit::kQuietButtonColor);
  auto& showBikeIcon = kit::Panel("Icon", RectOf(showBike), {0.5f, 0.5f}, {}, {56, 56}, engine::Color::White());
  showBikeIcon.SetType(engine::ImageType::Simple);
  showBikeIcon.SetRaycastTarget(false);
  auto& slider = showBike.GetSceneObject().AddComponent<ShowBikeButton>();
  // The toggle gets the icon and the home panel's rect. The button itself hangs from the canvas
  // and not from that panel, so it stays in place while the column slides.
  slider._target = &showBikeIcon;
  slider._parent = &homeRect;
  OnClick(showBike, slider, &ShowBikeButton::Toggle);

  // The target and method types are deduced on each use, because every panel class has its own way
  // of leaving. The button's place is the same for each panel that uses it.
  auto back = [&](engine::RectTransform& parent, auto& target, auto method) {
    OnClick(kit::PushButton("Back", parent, {0, 0}, {40, 30}, {260, 90}, "Voltar", kit::kQuietButtonColor), target,
            method);
  };

  // Parts of one category.
  auto& parts = panel("Parts", static_cast<UIPartEditPanel*>(nullptr));
  parts._parentPanel = &home;
  // A template is a name with a build function, so no hidden sample entry has to exist in the
  // scene.
  parts._partButtonTemplate = {"Part Button", BuildNamedPartButton};
  parts.ContentParent = &Grid("Content", RectOf(parts), {0, 0}, {40, 150}, {1300, 230}, {200, 210}, 6).GetSceneObject();
  back(RectOf(parts), parts, &UIPartEditPanel::ReturnToHomeMenu);
  ui._partEditPanel = &parts;

  // Paint zones, then the swatches of one zone.
  auto& zones = panel("Paint Zones", static_cast<UIPartColorChooserPanel*>(nullptr));
  zones._name = "Pintura";
  zones._parentPanel = &home;
  // The lambda fixes the zone flag, as a template builder receives only the object. The swatch
  // template below passes false to the same function.
  zones._partSelectionButtonTemplate = {"Zone Button", [](SceneObject& o) { BuildPaintButton(o, true); }};
  zones.ContentParent = &Grid("Content", RectOf(zones), {0, 0}, {40, 150}, {1000, 220}, {220, 200}, 4).GetSceneObject();
  back(RectOf(zones), zones, &UIPartColorChooserPanel::ReturnToMainMenu);
  ui._paintPanel = &zones;

  auto& swatches = panel("Swatches", static_cast<UIColorSwatchesPanel*>(nullptr));
  swatches._name = "Cores";
  swatches._parentPanel = &home;
  swatches._colorSwatchTemplate = {"Swatch Button", [](SceneObject& o) { BuildPaintButton(o, false); }};
  // Eight columns take 8 * 150 + 7 * 12 = 1284 of the 1300 width, and two rows take 2 * 170 + 12 =
  // 352 of the 360 height.
  swatches.ContentParent = &Grid("Content", RectOf(swatches), {0, 0}, {40, 150}, {1300, 360}, {150, 170}, 8).GetSceneObject();
  back(RectOf(swatches), swatches, &UIColorSwatchesPanel::ReturnToHomeMenu);
  ui._swatchesPanel = &swatches;

  // Stickers: the picker and the placer.
  auto& picker = panel("Stickers", static_cast<UIStickerPicker*>(nullptr));
  picker._name = "Adesivos";
  picker._parentPanel = &home;
  picker._controller = b.placer;
  auto& pickerRect = RectOf(picker);
  kit::Panel("Shade", pickerRect, {0, 1}, {20, -20}, {720, 820}, {0, 0, 0, 0.35f}).SetRaycastTarget(false);
  picker._cellTemplate = {"Sticker Cell", BuildStickerCell};
  // Five columns need 5 * 130 + 4 * 12 = 698, just inside the width of 700, so a wider cell or gap
  // would push the row past its rect.
  picker._cellParent = &Grid("Cells", pickerRect, {0, 1}, {40, -40}, {700, 800}, {130, 150}, 5).GetSceneObject();
  // Buy, Place and No Cash share one spot. The picker receives each as an object so that it can
  // switch between them; No Cash has no listener and only informs.
  auto& buySticker = Action(pickerRect, "Buy", {-40, 30}, "Comprar");
  OnClick(buySticker, picker, &UIStickerPicker::BuySticker);
  picker._buyStickerButton = &buySticker.GetSceneObject();
  auto& placeSticker = Action(pickerRect, "Place", {-40, 30}, "Colocar");
  OnClick(placeSticker, picker, &UIStickerPicker::PlaceSticker);
  picker._placeStickerButton = &placeSticker.GetSceneObject();
  auto& noCash = Action(pickerRect, "No Cash", {-40, 30}, "Sem dinheiro", kit::kQuietButtonColor);
  picker._noCashStickerButton = &noCash.GetSceneObject();
  // At y = 140 it stands 20 above the 90 high button that starts at 30. It begins hidden, whereas
  // the separate "Remove Mode" button that calls Toggle starts visible.
  auto& remove = Action(pickerRect, "Remove", {-40, 140}, "Apagar", {0.85f, 0.2f, 0.2f, 1});
  OnClick(remove, picker, &UIStickerPicker::Remove);
  picker._removeStickerButton = &remove.GetSceneObject();
  remove.GetSceneObject().SetActive(false);
  OnClick(Action(pickerRect, "Remove Mode", {-360, 30}, "Remover", kit::kQuietButtonColor), picker, &UIStickerPicker::Toggle);
  // This panel does not use the shared back button: the shade covers x from 20 to 740, so Back is
  // moved to 760 to stand beside the list.
  OnClick(kit::PushButton("Back", pickerRect, {0, 0}, {760, 30}, {260, 90}, "Voltar", kit::kQuietButtonColor), picker,
          &UIStickerPicker::ReturnToHomeMenu);
  ui._stickerPanel = &picker;
  // The link goes both ways: the picker was given the placer controller above, and the controller
  // gets the picker here, once it exists.
  b.placer->_stickerPicker = &picker;

  auto& placer = panel("Sticker Placer", static_cast<Code::Stickers::UIStickerPlacer*>(nullptr));
  placer._name = "Colocar adesivo";
  placer._parentPanel = &picker;
  placer._partChooseButtonTemplate = {"Stickerable Part", BuildStickerablePart};
  placer._contentParent = &Grid("Parts", RectOf(placer), {0, 1}, {40, -40}, {260, 600}, {260, 70}, 1).GetSceneObject();
  auto& confirm = Action(RectOf(placer), "Confirm", {-40, 30}, "Fixar");
  // The confirm button calls Place on the picker, not on the panel it stands in. The picker's own
  // "Place" button calls PlaceSticker, so the two methods must not be exchanged.
  OnClick(confirm, picker, &UIStickerPicker::Place);
  placer._placeButton = &confirm.GetSceneObject();
  back(RectOf(placer), placer, &Code::Stickers::UIStickerPlacer::ReturnToHomeMenu);
  ui._stickerPlacerPanel = &placer;

  // Poses.
  auto& poses = panel("Poses", static_cast<Code::Poses::UIPosesPanel*>(nullptr));
  poses._name = "Poses";
  poses._parentPanel = &home;
  auto& posesRect = RectOf(poses);
  poses.PoseButtonTemplate = {"Pose Button", BuildPoseButton};
  // Five columns take 5 * 170 + 4 * 12 = 898 of the 1000 width.
  poses.ContentParent = &Grid("Content", posesRect, {0, 0}, {40, 150}, {1000, 200}, {170, 190}, 5).GetSceneObject();
  poses.EquippedPoseName = &kit::Label("Pose Name", posesRect, {0.5f, 1}, {0, -30}, {700, 60}, "---", 40);
  auto& unlock = kit::Panel("Unlock", posesRect, {0.5f, 1}, {0, -100}, {420, 60}, {0.6f, 0.1f, 0.1f, 0.85f});
  kit::Label("Caption", RectOf(unlock), {0, 0.5f}, {16, 0}, {300, 50}, "Libera no nível", 28, engine::TextAnchor::MiddleLeft);
  poses.UnlockLevel = &kit::Label("Level", RectOf(unlock), {1, 0.5f}, {-16, 0}, {80, 50}, "", 30, engine::TextAnchor::MiddleRight);
  poses.Unlock = &unlock.GetSceneObject();
  // Below the show-bike button (top right), clear of it.
  auto& level = kit::Panel("Bike Level", posesRect, {1, 1}, {-40, -240}, {360, 150}, kDark);
  poses.BikeLevel = &kit::Label("Level", RectOf(level), {0, 0.5f}, {16, 10}, {110, 100}, "01", 60);
  poses.BikeXpToNextLevel = &kit::Label("Xp", RectOf(level), {1, 0.5f}, {-16, 10}, {200, 100}, "", 28,
                                        engine::TextAnchor::MiddleRight);
  auto& fill = kit::Panel("Xp Fill", RectOf(level), {0.5f, 0}, {0, 10}, {330, 16}, {0.35f, 0.8f, 1, 1});
  // As a filled image the bar shows progress through its fill amount, so its rect keeps the full
  // width of 330.
  fill.SetType(engine::ImageType::Filled);
  poses.BikeXpFillImage = &fill;
  auto& slots = kit::Rect("Slots", posesRect, {1, 0}, {-40, 150}, {560, 150});
  auto& equipPanel = slots.GetSceneObject().AddComponent<Code::Poses::UIPosesEquipPanel>();
  equipPanel.PosesPanel = &poses;
  // Slots start at 0, 190 and 380 and are 170 wide, so the last ends at 550 within the 560 of the
  // row.
  for (int i = 0; i < 3; ++i) {
    auto& slot = kit::PushButton("Slot " + std::to_string(i), slots, {0, 0.5f}, {static_cast<float>(i) * 190.f, 0},
                                 {170, 140}, "", kit::kQuietButtonColor);
    auto& equip = slot.GetSceneObject().AddComponent<Code::Poses::UIPosesEquipButton>();
    // The index tells the slot which equipped pose it stands for. It matches the slot's position
    // in equipPanel.Buttons because the buttons are appended in the same order.
    equip.Index = i;
    equip._button = &slot;
    equip.PoseIndex = kit::Caption(slot);
    auto& icon = kit::Panel("Icon", RectOf(slot), {0.5f, 0.5f}, {}, {110, 110}, engine::Color::White());
    icon.SetRaycastTarget(false);
    // An empty slot shows no icon, so the image starts inactive. It also ignores raycasts, which
    // leaves the click to the slot's button.
    icon.GetSceneObject().SetActive(false);
    equip.PoseIcon = &icon;
    equipPanel.Buttons.emplace_back(&equip);
  }
  poses.PosesEquipPanel = &equipPanel;
  back(posesRect, poses, &Code::Poses::UIPosesPanel::Deselect);
  ui._posesPanel = &poses;

  // The three action buttons of parts and paints.
  auto& actions = kit::Rect("Actions", canvas, {1, 0}, {0, 0}, {400, 160});
  // These three overlap at one position as well, and the UI controller holds their objects to
  // choose the visible one. They hang from the canvas, so the parts and paint panels can share
  // them.
  auto& buy = Action(actions, "Buy", {-40, 30}, "Comprar");
  OnClick(buy, ui, &CustomizationUIController::BuySelectedPart);
  ui._buyButton = &buy.GetSceneObject();
  auto& select = Action(actions, "Select", {-40, 30}, "Instalar");
  OnClick(select, ui, &CustomizationUIController::InstallSelectedPart);
  ui._selectButton = &select.GetSceneObject();
  ui._noCashButton = &Action(actions, "No Cash", {-40, 30}, "Sem dinheiro", kit::kQuietButtonColor).GetSceneObject();

  // Hidden only after their contents are linked. Home is left out of this list and is therefore
  // the panel that is open at the start. The casts give the mixed panel types one common base for
  // the loop.
  for (UIPanel* p : {static_cast<UIPanel*>(&parts), static_cast<UIPanel*>(&zones), static_cast<UIPanel*>(&swatches),
                     static_cast<UIPanel*>(&picker), static_cast<UIPanel*>(&placer), static_cast<UIPanel*>(&poses)})
    p->GetSceneObject().SetActive(false);
}

// Creates a bare transform without a camera. The position has to be set before LookAt, because the
// direction is worked out from where the object stands.
SceneObject& CameraPose(const std::string& name, engine::Transform& parent, const Vec3& position, const Vec3& lookAt) {
  auto& o = SceneObject::Create(name, &parent);
  o.GetTransform().SetPosition(position);
  o.GetTransform().LookAt(lookAt);
  return o;
}

engine::Camera& RealCamera(const std::string& name, engine::Transform* parent) {
  auto& o = SceneObject::Create(name, parent);
  // Both cameras made here carry the main camera tag. The sticker one is switched off during the
  // build, so only one active object in this scene starts with it.
  o.SetTag("MainCamera");
  auto& camera = o.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.1f, 0.11f, 0.13f, 1};
  return camera;
}

// One placed sticker: its decal, a box to pick it by (off until placed) and its Sticker.
void BuildStickerObject(SceneObject& o) {
  o.SetLayer(StickerLayer());
  o.AddComponent<engine::DecalProjector>();
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize({0.12f, 0.12f, 0.1f});
  // A trigger can be found by queries without pushing against anything.
  box.SetIsTrigger(true);
  box.SetEnabled(false);
  o.AddComponent<Code::Stickers::Sticker>();
}

}  // namespace

// Atlases are registered before objects are made, so the sprite names used by the panels already
// exist. World objects come next, then the controllers that point at them, and the interface last,
// because it needs the controllers.
void CustomizationScene::Build(engine::Scene&) {
  RegisterStickerAtlas();
  RegisterIcons();
  auto& root = SceneObject::Create("Workshop");
  engine::World::Get().BeginBuilding(root);
  auto* parent = &root.GetTransform();

  // The bay.
  Block("Floor", {0, -0.05f, 0}, {14, 0.1f, 14}, {0.26f, 0.27f, 0.3f, 1}, parent);
  // With its centre at 0.01 and a height of 0.02, the plate rests on the floor, whose top is at 0.
  Block("Turntable", {0, 0.01f, 0}, {3.2f, 0.02f, 3.2f}, {0.42f, 0.43f, 0.46f, 1}, parent);
  Block("Back Wall", {0, 3, 6}, {14, 6, 0.2f}, {0.55f, 0.58f, 0.62f, 1}, parent);
  // The wall's front face is at 5.9 and the stripe ends at 5.875, so it floats slightly in front
  // and the two surfaces do not flicker into each other.
  Block("Stripe", {0, 1.2f, 5.85f}, {14, 0.3f, 0.05f}, {0.96f, 0.62f, 0.1f, 1}, parent);
  auto& light = SceneObject::Create("Workshop Light", parent);
  light.AddComponent<engine::Light>().Intensity = 1.05f;
  light.GetTransform().SetEulerAngles({48, 35, 0});
  // These settings are global and not part of the scene's objects, so they are written on each
  // build and do not keep values from the scene before.
  engine::RenderSettings::AmbientLight = {0.5f, 0.5f, 0.52f};
  engine::RenderSettings::Fog = false;

  // The bike turns with the pivot; the model loader sits on it.
  auto& pivot = SceneObject::Create("Pivot", parent);
  auto& loaderObject = SceneObject::Create("Model Loader", &pivot.GetTransform());
  auto& loader = loaderObject.AddComponent<ModelLoader>();
  loader.SetStickerTemplate({"Sticker", BuildStickerObject});

  // Cameras: the real one follows the shown pose; the poses turn with the pivot.
  auto& regular = RealCamera("Regular Camera", parent);
  auto& cameraPoses = SceneObject::Create("Camera Poses", &pivot.GetTransform());
  auto& cams = cameraPoses.GetTransform();
  auto& cameraController = root.AddComponent<CustomizationCameraController>();
  cameraController._pivot = &pivot;
  auto& grading = SceneObject::Create("Post Processing", parent);
  grading.AddComponent<engine::PostProcessVolume>();
  cameraController._postProcessVolume = &grading;
  cameraController._brain = &regular.GetSceneObject();
  // Each view is keyed by the bike part it shows, with None as the general view. The inverted
  // exhaust is seen from the mirrored side, x = -1.6 instead of 1.6. A new category needs its own
  // entry here to have a view.
  cameraController._cameras = {
      {BikePart::None, &CameraPose("Overview", cams, {2.1f, 1.4f, 2.3f}, {-0.3f, 0.7f, 0})},
      {BikePart::Mirror, &CameraPose("Mirrors", cams, {0.9f, 1.7f, 1.5f}, {0, 1.2f, 0.5f})},
      {BikePart::Exhaust, &CameraPose("Exhausts", cams, {1.6f, 0.8f, -1.4f}, {0.2f, 0.5f, -0.5f})},
      {BikePart::InvertedExhaust, &CameraPose("Inverted Exhausts", cams, {-1.6f, 0.8f, -1.4f}, {-0.2f, 0.6f, -0.5f})},
      {BikePart::RearEnd, &CameraPose("Rear", cams, {1.2f, 1.5f, -2.0f}, {0, 0.9f, -0.6f})},
      {BikePart::HeadUnit, &CameraPose("Front", cams, {0.9f, 1.3f, 2.2f}, {0, 1.05f, 0.6f})},
      {BikePart::Accessories, &CameraPose("Accessories", cams, {1.8f, 1.4f, 0.4f}, {0, 0.8f, 0})},
      {BikePart::Plastics, &CameraPose("Plastics", cams, {1.5f, 1.5f, 1.4f}, {0, 1.05f, 0.3f})},
  };

  // Sticker mode: its own orbit camera and the cursor decal.
  auto& stickerPivot = SceneObject::Create("Sticker Pivot", parent);
  stickerPivot.GetTransform().SetPosition({0, 0.9f, 0});
  stickerPivot.GetTransform().SetEulerAngles({10, -90, 0});
  auto& stickerCamera = RealCamera("Sticker Camera", &stickerPivot.GetTransform());
  // The camera sits 1.9 behind the pivot in local space, so turning the pivot makes it circle the
  // bike at a constant distance while facing the pivot's point at height 0.9.
  stickerCamera.GetTransform().SetLocalPosition({0, 0, -1.9f});
  stickerCamera.GetSceneObject().SetActive(false);
  auto& stickerCameraController = root.AddComponent<Code::Stickers::StickerPlacerCameraController>();
  stickerCameraController._pivot = &stickerPivot;
  auto& cursor = SceneObject::Create("Sticker Cursor", parent);
  // The cursor uses the same builder as placed stickers, so its decal and collider match theirs.
  // Its collider also starts disabled.
  BuildStickerObject(cursor);
  auto& placer = root.AddComponent<StickerPlacerController>();
  placer._cameraController = &stickerCameraController;
  placer._stickerPlacerCursor = &cursor;
  // A mask with the single bit of the sticker layer: an index of 9, for example, would give 512.
  placer._stickerLayer = 1 << StickerLayer();

  auto& controller = root.AddComponent<CustomizationController>();
  controller._overrideBike = false;
  controller._modelLoader = &loader;
  controller._cameraController = &cameraController;
  controller._regularCamera = &regular.GetSceneObject();
  controller._stickerCamera = &stickerCamera.GetSceneObject();
  controller._stickerPlacerController = &placer;
  // The same component is stored in two fields of the controller; a replacement has to be assigned
  // to both.
  controller._stickerPlacerOwner = &placer;
  // If the swatch configuration cannot be loaded, the field is left as it is. Otherwise the data
  // is moved into a shared read-only object and not copied.
  if (auto swatches = engine::Resources::Load<ColorSwatchConfig>(ColorSwatchConfig::kResourcePath))
    controller._colorSwatch = std::make_shared<const ColorSwatchConfig>(std::move(*swatches));

  // The UI controller must exist before BuildUi, which fills its panel and button fields. It and
  // the customization controller are both still asleep here, so neither runs with half of its
  // links.
  auto& ui = root.AddComponent<CustomizationUIController>();
  ui._cameraController = &cameraController;
  controller._uiController = &ui;
  Built built{&controller, &cameraController, &ui, &placer};
  BuildUi(root, built);
  engine::World::Get().EndBuilding(root);
  // The panels' clicks and the pose sound (after the controller, whose bus it listens to).
  BuildSceneSound();
}

void CustomizationScene::Register() {
  engine::SceneManager::Register(kBuildIndex, Path, Name, Build);
  // The display models of the poses the bike catalogue offers.
  auto catalogue = Game::Scriptables::BikeDataCatalogue::Load();
  // Goes through the poses of every bike. A pose offered by several bikes is registered once,
  // because the second pass finds its template name already taken; poses that fail to load or have
  // no template name are skipped. The path is captured by value, since the builder runs long after
  // this loop and its catalogue are gone.
  for (const auto& bike : catalogue->Data)
    for (const auto& posePath : bike.AvailablePoses)
      if (auto pose = Game::Scriptables::Poses::VelkoPose::Load(posePath); pose && !pose->StoreTemplate.empty())
        if (!engine::Prefabs::Find(pose->StoreTemplate))
          engine::Prefabs::Register(pose->StoreTemplate,
                                    [posePath](SceneObject& o) { BuildPoseDisplay(o, posePath); });
}

}  // namespace content
