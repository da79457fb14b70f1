/*
 * Builds the store's scene entirely in code and wires it to InAppController. Register hands the
 * preview builders to the prefab registry and Build to the scene manager. Build then makes the
 * icons, a root object, the camera, light and pedestal, and the canvas, storing pointers to the
 * widgets in the controller's fields as it goes. Clicks travel the other way: each listener holds
 * a Ref to the controller and calls one of its methods. Everything in the scene hangs under the
 * one root, between BeginBuilding and EndBuilding, and the panels that depend on a selection or
 * purchase are switched off just before the end.
 */
#include "content/StoreScene.h"

#include <cmath>

#include "content/BootScene.h"
#include "content/UiKit.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "menus/store/IAPObject.h"
#include "menus/store/InAppController.h"

namespace content {

using Code::InAppPurchase::InAppController;
using engine::Color;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
namespace kit = content::ui;

namespace {

// The position is local to parent. The size only shapes the default box: when a mesh is passed, as
// for the helmet and the pedestal, size is ignored and the dimensions have to be changed in the
// mesh call.
engine::SceneObject& Block(const std::string& name, engine::Transform& parent, const Vec3& at, const Vec3& size,
                           Color color, std::shared_ptr<engine::Mesh> mesh = nullptr) {
  auto& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(at);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.SetMesh(mesh ? std::move(mesh) : engine::Mesh::Box(size));
  r.SetSharedMaterial(engine::Material::Create(name, color));
  return o;
}

// A preview: the turning mesh and, hidden until shown, a few sparkles around it.
template <class T = Code::InAppPurchase::IAPObject>
T& PreviewRoot(engine::SceneObject& root, engine::SceneObject*& mesh) {
  // T can be any component with _mesh and _spawnParticles fields. The new "Mesh" object also goes
  // back through the reference parameter, so that the caller can hang its parts on it.
  auto& preview = root.AddComponent<T>();
  mesh = &engine::SceneObject::Create("Mesh", &root.GetTransform());
  preview._mesh = mesh;
  auto& particles = engine::SceneObject::Create("Spawn Particles", &root.GetTransform());
  for (int i = 0; i < 6; ++i) {
    // 1.047 radians is about 60 degrees, so six sparkles close the circle, at three repeating
    // heights. Sparkle 4 stands at about 240 degrees and height 0.4 + 0.25 * 1 = 0.65.
    float a = static_cast<float>(i) * 1.047f;
    Block("Sparkle", particles.GetTransform(), {std::cos(a) * 1.1f, 0.4f + 0.25f * static_cast<float>(i % 3),
                                                std::sin(a) * 1.1f},
          {0.06f, 0.06f, 0.06f}, {1, 0.95f, 0.6f, 1});
  }
  particles.SetActive(false);
  preview._spawnParticles = &particles;
  return preview;
}

// Each builder gets an empty root and must call PreviewRoot before adding parts, since mesh is
// null until then. The builders capture nothing, so they can be run long after this function has
// returned. Their names are the keys by which the previews are found.
void RegisterPreviews() {
  engine::Prefabs::Register("Store/Preview Bike", [](engine::SceneObject& root) {
    engine::SceneObject* mesh = nullptr;
    PreviewRoot(root, mesh);
    auto& t = mesh->GetTransform();
    const Color paint{0.85f, 0.2f, 0.15f, 1}, tyre{0.08f, 0.08f, 0.08f, 1}, metal{0.6f, 0.6f, 0.65f, 1};
    Block("Frame", t, {0, 0.62f, 0}, {0.28f, 0.32f, 1.2f}, paint);
    Block("Tank", t, {0, 0.86f, 0.22f}, {0.4f, 0.2f, 0.45f}, paint);
    Block("Seat", t, {0, 0.86f, -0.3f}, {0.3f, 0.1f, 0.55f}, tyre);
    // Both wheels are 0.66 high with their centres at 0.33, so they stand exactly on y = 0, the
    // level of the pedestal's top.
    Block("Front Wheel", t, {0, 0.33f, 0.7f}, {0.14f, 0.66f, 0.66f}, tyre);
    Block("Rear Wheel", t, {0, 0.33f, -0.68f}, {0.16f, 0.66f, 0.66f}, tyre);
    Block("Handlebar", t, {0, 1.05f, 0.5f}, {0.78f, 0.06f, 0.06f}, metal);
    Block("Exhaust", t, {0.2f, 0.4f, -0.45f}, {0.1f, 0.1f, 0.55f}, metal);
  });
  engine::Prefabs::Register("Store/Preview Rider", [](engine::SceneObject& root) {
    engine::SceneObject* mesh = nullptr;
    PreviewRoot(root, mesh);
    auto& t = mesh->GetTransform();
    Block("Legs", t, {0, 0.45f, 0}, {0.36f, 0.9f, 0.22f}, {0.15f, 0.18f, 0.35f, 1});
    Block("Body", t, {0, 1.2f, 0}, {0.5f, 0.62f, 0.28f}, {0.1f, 0.3f, 0.75f, 1});
    Block("Helmet", t, {0, 1.72f, 0}, {0.34f, 0.34f, 0.34f}, {0.95f, 0.95f, 0.95f, 1}, engine::Mesh::Sphere(0.2f));
  });
  engine::Prefabs::Register("Store/Preview House", [](engine::SceneObject& root) {
    engine::SceneObject* mesh = nullptr;
    PreviewRoot(root, mesh);
    auto& t = mesh->GetTransform();
    Block("Walls", t, {0, 0.5f, 0}, {1.4f, 1.0f, 1.1f}, {0.9f, 0.85f, 0.7f, 1});
    // The parts are stacked by hand: walls from 0 to 1.0, roof to 1.2, penthouse from there to
    // 1.7. Changing one height means moving the parts above it.
    Block("Roof", t, {0, 1.1f, 0}, {1.6f, 0.2f, 1.3f}, {0.65f, 0.22f, 0.15f, 1});
    // The walls end at z = 0.55 and the door spans 0.55 to 0.57, so it stands out slightly instead
    // of sharing the wall's surface.
    Block("Door", t, {0, 0.3f, 0.56f}, {0.3f, 0.6f, 0.02f}, {0.35f, 0.2f, 0.1f, 1});
    Block("Penthouse", t, {0.3f, 1.45f, -0.2f}, {0.6f, 0.5f, 0.5f}, {0.85f, 0.85f, 0.9f, 1});
  });
  engine::Prefabs::Register("Store/Preview Diamonds", [](engine::SceneObject& root) {
    engine::SceneObject* mesh = nullptr;
    PreviewRoot(root, mesh);
    auto& t = mesh->GetTransform();
    for (int i = 0; i < 5; ++i) {
      // The gems are 0.25 apart from -0.5 to 0.5 and alternate between two heights; gem 3 is at x
      // = 0.25, y = 0.7.
      auto& gem = Block("Diamond", t, {-0.5f + 0.25f * static_cast<float>(i), 0.5f + 0.2f * static_cast<float>(i % 2), 0},
                        {0.3f, 0.3f, 0.3f}, {0.4f, 0.8f, 1, 1});
      gem.GetTransform().SetLocalEulerAngles({45, 0, 45});
    }
  });
  engine::Prefabs::Register("Store/Preview Sticker", [](engine::SceneObject& root) {
    engine::SceneObject* mesh = nullptr;
    auto& preview = PreviewRoot<Code::InAppPurchase::IAPStickerObject>(root, mesh);
    auto& card = Block("Card", mesh->GetTransform(), {0, 0.8f, 0}, {1.0f, 1.0f, 0.04f}, {1, 1, 1, 1});
    // The sticker's component also needs the renderer of the card, so the card has to be made
    // before this assignment.
    preview._renderer = card.GetComponent<engine::MeshRenderer>();
  });
}

// Inside and the diamond scale with this size, but the person, bike and house use plain pixel
// numbers such as 14, 30 and 56 that suit 64 only.
constexpr int kIcon = 64;

// Whether pixel (x, y) of an icon lies in the disc of radius r (of the icon's size) at its centre.
bool Inside(int x, int y, float r) {
  // The coordinates may lie outside the icon, since callers shift them to move the disc: passing y
  // - 14 moves it 14 pixels up, from a centre of 31.5 to 45.5. A radius of 0.16 is about 10
  // pixels.
  float dx = (static_cast<float>(x) + 0.5f) / kIcon - 0.5f, dy = (static_cast<float>(y) + 0.5f) / kIcon - 0.5f;
  return dx * dx + dy * dy < r * r;
}

// The item icons: simple shapes in the item's colours.
void RegisterIcons() {
  // One icon stands for the whole set, because they are all added together. This lets the scene be
  // built repeatedly without adding them again.
  if (engine::SpriteAtlas::Has("Store/House")) return;
  const int n = kIcon;
  auto diamond = [n](Color c) {
    // n and c are captured by value because the returned function outlives the call that made it.
    return [n, c](int x, int y) {
      float dx = std::abs((static_cast<float>(x) + 0.5f) / n - 0.5f), dy = std::abs((static_cast<float>(y) + 0.5f) / n - 0.5f);
      return dx + dy < 0.42f ? c : Color{0, 0, 0, 0};
    };
  };
  engine::SpriteAtlas::Add("Store/Diamonds Small", n, n, diamond({0.45f, 0.8f, 1, 1}));
  engine::SpriteAtlas::Add("Store/Diamonds Big", n, n, diamond({0.7f, 0.5f, 1, 1}));
  auto person = [](Color c) {
    return [c](int x, int y) {
      // A small disc for the head, and a larger one below it cut flat at row 30 for the shoulders.
      // The head starts near row 35, which leaves a clear gap for the neck.
      return Inside(x, y - 14, 0.16f) || (y < 30 && Inside(x, y + 14, 0.32f)) ? c : Color{0, 0, 0, 0};
    };
  };
  engine::SpriteAtlas::Add("Store/Cop Kit", n, n, person({0.25f, 0.45f, 0.95f, 1}));
  engine::SpriteAtlas::Add("Store/Tavin", n, n, person({0.98f, 0.6f, 0.15f, 1}));
  auto bike = [](Color c) {
    return [c](int x, int y) {
      // The wheels are tested first so that they cover the body where the two overlap, in rows 31
      // to 33. Their centres are at x = 15.5 and 47.5.
      if (Inside(x + 16, y + 8, 0.16f) || Inside(x - 16, y + 8, 0.16f)) return Color{0.1f, 0.1f, 0.1f, 1};
      return (y > 30 && y < 42 && x > 14 && x < 50) ? c : Color{0, 0, 0, 0};
    };
  };
  engine::SpriteAtlas::Add("Store/Bike Furia", n, n, bike({0.9f, 0.25f, 0.2f, 1}));
  engine::SpriteAtlas::Add("Store/Bike KP", n, n, bike({0.2f, 0.7f, 0.3f, 1}));
  engine::SpriteAtlas::Add("Store/Bike 3x6t", n, n, bike({0.95f, 0.8f, 0.1f, 1}));
  engine::SpriteAtlas::Add("Store/Bike Cafe", n, n, bike({0.1f, 0.45f, 0.35f, 1}));
  engine::SpriteAtlas::Add("Store/House", n, n, [](int x, int y) {
    if (y < 36 && x > 14 && x < 50) return Color{0.92f, 0.88f, 0.75f, 1};
    // The roof narrows by one pixel on each side per row, from a half width of 20 at row 36 to
    // nothing at row 56.
    if (y >= 36 && y < 56 && std::abs(x - 32) < 56 - y) return Color{0.75f, 0.25f, 0.15f, 1};
    return Color{0, 0, 0, 0};
  });
  engine::SpriteAtlas::Add("Store/Sticker", n, n, [](int x, int y) {
    return Inside(x, y, 0.42f) ? Color{0.95f, 0.3f, 0.6f, 1} : Color{0, 0, 0, 0};
  });
}

template <class F>
void OnClick(engine::Button& b, InAppController& store, F&& call) {
  // The listener keeps its own copy of call and a Ref instead of a plain reference to the store,
  // and checks the Ref on each click, so a click does nothing once the Ref is empty.
  b.OnClick.AddListener([ref = Ref<InAppController>(&store), call] {
    if (ref) call(*ref);
  });
}

// One item's button: the frame (tinted when selected), its inner panel, icon, name,
// diamond price, owned and bonus badges.
engine::SceneObject& ItemTemplate(engine::Component& parent) {
  auto& frame = kit::PushButton("Item", parent, {0, 1}, {0, 0}, {250, 250}, "", Color{1, 1, 1, 1});
  auto& rect = *frame.GetSceneObject().GetComponent<engine::RectTransform>();
  // The name has its own label further down, so the button's built-in caption is hidden.
  if (auto* caption = kit::Caption(frame)) caption->GetSceneObject().SetActive(false);
  // The panel is 12 smaller than the frame, leaving a border of 6 on each side where the frame's
  // colour shows the selection. It takes no raycasts, so clicks on it still reach the frame's
  // button.
  auto& inner = kit::Panel("Inner", rect, {0.5f, 0.5f}, {0, 0}, {238, 238}, {0.1f, 0.12f, 0.17f, 1});
  inner.GetSceneObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
  inner.SetRaycastTarget(false);
  auto& button = frame.GetSceneObject().AddComponent<Code::InAppPurchase::InAppStoreButton>();
  button._button = &frame;
  button.Frame = frame.GetSceneObject().GetComponent<engine::Image>();
  button.Frame->SetColor(Code::InAppPurchase::kIdleFrame);
  auto& icon = kit::Panel("Icon", rect, {0.5f, 1}, {0, -20}, {120, 120}, Color{1, 1, 1, 1});
  icon.SetType(engine::ImageType::Simple);
  icon.SetRaycastTarget(false);
  button.Icon = &icon;
  button.Name = &kit::Label("Name", rect, {0.5f, 0}, {0, 62}, {236, 44}, "", 26);
  auto& price = kit::Rect("Price", rect, {0.5f, 0}, {0, 14}, {200, 44});
  auto& gem = kit::Panel("Diamond", price, {0, 0.5f}, {10, 0}, {32, 32}, Color{1, 1, 1, 1});
  gem.SetSprite("Store/Diamonds Small");
  gem.SetType(engine::ImageType::Simple);
  button.PriceHardCurrency = &kit::Label("Amount", price, {0, 0.5f}, {50, 0}, {140, 44}, "", 30,
                                         engine::TextAnchor::MiddleLeft);
  button.HardCurrency = &price.GetSceneObject();
  // This badge covers almost the same strip as the price. Both are left active here, so whoever
  // fills in a copy has to choose which one shows.
  auto& owned = kit::Panel("Owned", rect, {0.5f, 0}, {0, 12}, {200, 44}, {0.2f, 0.6f, 0.3f, 1});
  kit::Label("Text", owned, {0.5f, 0.5f}, {0, 0}, {200, 44}, "ADQUIRIDO", 24);
  button.Owned = &owned.GetSceneObject();
  auto& bonus = kit::Panel("Bonus", rect, {1, 1}, {-8, -8}, {96, 36}, {0.95f, 0.75f, 0.1f, 1});
  kit::Label("Text", bonus, {0.5f, 0.5f}, {0, 0}, {96, 36}, "BÔNUS", 20);
  button.Bonus = &bonus.GetSceneObject();
  return frame.GetSceneObject();
}

// A centred box over a dark shade, for the confirmation and the message.
engine::RectTransform& Popup(const std::string& name, engine::Canvas& canvas, engine::SceneObject*& shade) {
  auto& fill = kit::Fill(name, canvas);
  fill.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& box = kit::Panel("Box", fill, {0.5f, 0.5f}, {0, 0}, {900, 400});
  auto& rect = *box.GetSceneObject().GetComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // The caller gets the shade to switch on and off, and the box inside it to put content in. Since
  // the box is a child of the shade, switching the shade covers both.
  shade = &fill.GetSceneObject();
  return rect;
}

}  // namespace

void StoreScene::Register() {
  RegisterPreviews();
  engine::SceneManager::Register(kStoreScene, Path, Name, Build);
}

void StoreScene::Build(engine::Scene&) {
  // Made before the widgets below, which refer to these icons by name.
  RegisterIcons();
  auto& root = engine::SceneObject::Create("Store");
  // Must be matched by EndBuilding with the same root at the end; a return added in between would
  // leave the root open.
  engine::World::Get().BeginBuilding(root);

  auto& cameraObject = engine::SceneObject::Create("Store Camera", &root.GetTransform());
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({1.7f, 1.6f, -5.6f});
  // The 8 degrees tilt the view down: over the 5.6 to the pedestal its centre drops by about 0.8,
  // from 1.6 to roughly the middle of a preview.
  cameraObject.GetTransform().SetEulerAngles({8, 0, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.16f, 0.14f, 0.24f, 1};
  auto& light = engine::SceneObject::Create("Store Light", &root.GetTransform());
  light.AddComponent<engine::Light>().Intensity = 1.1f;
  light.GetTransform().SetEulerAngles({40, -20, 0});
  // Ambient light and fog are global settings, not objects under the root, so they do not go away
  // with it. Fog is turned off explicitly, whatever was set before.
  engine::RenderSettings::AmbientLight = {0.5f, 0.5f, 0.55f};
  engine::RenderSettings::Fog = false;
  // With its centre at -0.1 and a height of 0.2, the top lies at y = 0, where the previews begin.
  Block("Pedestal", root.GetTransform(), {0, -0.1f, 0}, {2.4f, 0.2f, 2.4f}, {0.3f, 0.28f, 0.4f, 1},
        engine::Mesh::Cylinder(1.2f, 0.2f));

  auto& store = root.AddComponent<InAppController>();
  auto& canvas = kit::MakeCanvas("Store Canvas", 10, &root.GetTransform());

  // Top bar: title and balances.
  auto& bar = kit::Panel("Top Bar", canvas, {0.5f, 1}, {0, 0}, {1920, 110}, {0.05f, 0.06f, 0.09f, 0.9f});
  auto& barRect = *bar.GetSceneObject().GetComponent<engine::RectTransform>();
  kit::Label("Title", barRect, {0, 0.5f}, {40, 0}, {600, 70}, "Loja", 46, engine::TextAnchor::MiddleLeft);
  kit::Panel("Money Icon", barRect, {1, 0.5f}, {-600, 0}, {56, 56}, {0.35f, 0.8f, 0.35f, 1});
  store._softCurrencyAmount = &kit::Label("Money", barRect, {1, 0.5f}, {-340, 0}, {240, 70}, "0", 40,
                                          engine::TextAnchor::MiddleLeft);
  auto& gem = kit::Panel("Diamond Icon", barRect, {1, 0.5f}, {-250, 0}, {56, 56}, {1, 1, 1, 1});
  gem.SetSprite("Store/Diamonds Small");
  gem.SetType(engine::ImageType::Simple);
  store._hardCurrencyAmount = &kit::Label("Diamonds", barRect, {1, 0.5f}, {-30, 0}, {180, 70}, "0", 40,
                                          engine::TextAnchor::MiddleLeft);

  // Tabs, in IAPTab order.
  auto& tabs = kit::Rect("Tabs", canvas, {1, 1}, {-40, -130}, {1040, 80});
  // The position in this list is the number passed to SelectTab, so the order matters. The loop
  // runs to kTabCount without checking the list's length; a new tab needs a caption here. Steps of
  // 262 are a 250 wide button plus a gap of 12.
  const char* captions[] = {"Diamantes", "Pilotos", "Motos", "Temporada"};
  for (int i = 0; i < Code::InAppPurchase::kTabCount; ++i) {
    auto& tab = kit::PushButton(std::string("Tab ") + captions[i], tabs, {0, 0.5f}, {static_cast<float>(i) * 262, 0},
                                {250, 72}, captions[i], kit::kQuietButtonColor, 30);
    // i is captured by value, so each tab keeps its own number after the loop has moved on.
    OnClick(tab, store, [i](InAppController& s) { s.SelectTab(i); });
  }

  // The item buttons, four to a row.
  auto& items = kit::Rect("Items", canvas, {1, 1}, {-40, -230}, {1040, 540});
  auto& grid = items.GetSceneObject().AddComponent<engine::GridLayoutGroup>();
  // Four cells and three gaps take 4 * 250 + 3 * 12 = 1036 of the 1040 available. Two rows need
  // 512 of the 540 in height; a third would run past the area.
  grid.SetCellSize({250, 250});
  grid.SetSpacing({12, 12});
  grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(4);
  store._contentParent = &items.GetSceneObject();
  // The template's parent is the canvas and not the grid, so it takes up no cell there, and it is
  // inactive so that it does not appear itself.
  auto& itemTemplate = ItemTemplate(canvas);
  itemTemplate.SetActive(false);
  store._storeButtonTemplate = &itemTemplate;

  // The selected item.
  auto& info = kit::Panel("Item Info", canvas, {0, 0}, {40, 40}, {760, 260});
  auto& infoRect = *info.GetSceneObject().GetComponent<engine::RectTransform>();
  store._itemInfoPanel = &info.GetSceneObject();
  store._itemInfoTitle = &kit::Label("Title", infoRect, {0, 1}, {30, -20}, {700, 60}, "", 44,
                                     engine::TextAnchor::MiddleLeft);
  auto& description = kit::Label("Description", infoRect, {0, 1}, {30, -90}, {700, 150}, "", 28,
                                 engine::TextAnchor::UpperLeft);
  description.SetWordWrap(true);
  store._itemInfoDescription = &description;

  // This object only carries the component; the two buttons it points to are its siblings on the
  // canvas. They share one position and size, so only one of them should be active at a time. "No
  // Cash" is a notice: it cannot be pressed and has no listener.
  auto& buyObject = engine::SceneObject::Create("Buy Buttons", &canvas.GetSceneObject().GetTransform());
  auto& buyButtons = buyObject.AddComponent<Code::InAppPurchase::UIBuyButtons>();
  auto& buy = kit::PushButton("Buy", canvas, {1, 0}, {-40, 40}, {420, 120}, "COMPRAR", kit::kButtonColor, 48);
  OnClick(buy, store, [](InAppController& s) { s.BuyButton(); });
  buyButtons.Buy = &buy.GetSceneObject();
  auto& noCash = kit::PushButton("No Cash", canvas, {1, 0}, {-40, 40}, {420, 120}, "DIAMANTES INSUFICIENTES",
                                 kit::kQuietButtonColor, 26);
  noCash.SetInteractable(false);
  buyButtons.NoCash = &noCash.GetSceneObject();
  store._buyButtons = &buyButtons;
  auto& back = kit::PushButton("Back", canvas, {1, 0}, {-500, 40}, {300, 120}, "Voltar", kit::kQuietButtonColor, 38);
  OnClick(back, store, [](InAppController& s) { s.ReturnToMenu(); });

  // The platform purchase: the question, then (on failure) the message.
  engine::SceneObject* confirm = nullptr;
  auto& confirmBox = Popup("Confirm Purchase", canvas, confirm);
  kit::Label("Title", confirmBox, {0.5f, 1}, {0, -40}, {820, 70}, "Confirmar compra", 46);
  auto& question = kit::Label("Question", confirmBox, {0.5f, 0.5f}, {0, 30}, {820, 120}, "", 32);
  question.SetWordWrap(true);
  store._confirmText = &question;
  auto& yes = kit::PushButton("Confirm", confirmBox, {0.5f, 0}, {-200, 40}, {360, 90}, "Confirmar");
  OnClick(yes, store, [](InAppController& s) { s.ConfirmPlatformPurchase(); });
  auto& no = kit::PushButton("Cancel", confirmBox, {0.5f, 0}, {200, 40}, {360, 90}, "Cancelar", kit::kQuietButtonColor);
  OnClick(no, store, [](InAppController& s) { s.CancelPlatformPurchase(); });
  // The stored panel is the shade returned by Popup, not the box, so switching it hides the
  // darkening as well.
  store._confirmPanel = confirm;
  engine::SceneObject* message = nullptr;
  auto& messageBox = Popup("Purchase Message", canvas, message);
  auto& messageText = kit::Label("Text", messageBox, {0.5f, 0.5f}, {0, 50}, {820, 160}, "", 34);
  messageText.SetWordWrap(true);
  store._messageText = &messageText;
  auto& ok = kit::PushButton("Close", messageBox, {0.5f, 0}, {0, 40}, {360, 90}, "Fechar");
  OnClick(ok, store, [](InAppController& s) { s.CloseMessage(); });
  store._messagePanel = message;
  // Hidden last, once all their children and listeners are in place. The tabs, item area and
  // "Voltar" stay active, so the store opens with no item details, buy control or popup showing.
  for (auto* o : {&info.GetSceneObject(), &buy.GetSceneObject(), &noCash.GetSceneObject(), confirm, message})
    o->SetActive(false);

  engine::World::Get().EndBuilding(root);
}

}  // namespace content
