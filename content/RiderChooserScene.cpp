/*
 * Builds the screen where a rider and a helmet are chosen: a small lit stage with a camera, and a
 * canvas of panels over it. Build creates the objects and hands pointers to them to two panel
 * components, which share one rider spawner and one pair of currency labels. Clicks are bound to
 * methods of those components, so this code holds no choosing or buying logic. Row templates are
 * built once, wired and switched off. The action buttons and the helmet panel are hidden last,
 * leaving the panels to show what applies.
 */
#include "content/RiderChooserScene.h"

#include <string>

#include "bike/player/OnScreenControls.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "menus/choosers/CharacterChooserPanel.h"
#include "menus/choosers/EquipmentPanel.h"

namespace content {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Game::Menus::CharacterChooserPanel;
using Game::Menus::EquipmentPanel;
namespace kit = content::ui;

namespace {

constexpr engine::Color kRowColor{0.16f, 0.18f, 0.24f, 0.95f};
constexpr engine::Color kSelectedColor{0.96f, 0.62f, 0.1f, 1};

// Binds a click to a method without arguments. The listener holds a Ref and tests it at click
// time, so a click after the target is gone does nothing.
template <class C>
void OnClick(engine::Button& button, C& target, void (C::*method)()) {
  button.OnClick.AddListener([ref = Ref<C>(&target), method] {
    if (ref) (ref.Get()->*method)();
  });
}

void BuildStage(engine::SceneObject& root) {
  auto* parent = &root.GetTransform();
  auto floor = engine::Material::Create("Chooser Floor", {0.2f, 0.22f, 0.27f, 1});
  auto disc = engine::Material::Create("Chooser Turntable", {0.35f, 0.37f, 0.42f, 1});
  auto wall = engine::Material::Create("Chooser Wall", {0.12f, 0.13f, 0.17f, 1});
  // The boxes take their material from the caller and are placed by their centre, so a box resting
  // on the floor needs half its height as y.
  auto addBox = [&](const char* name, Vec3 at, Vec3 size, const std::shared_ptr<engine::Material>& m) {
    auto& o = engine::SceneObject::Create(name, parent);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMesh(engine::Mesh::Box(size));
    r.SetSharedMaterial(m);
  };
  // Centred at -0.05 with a thickness of 0.1, its top lies at y 0, which the wall and turntable
  // stand on.
  addBox("Floor", {0, -0.05f, 0}, {14, 0.1f, 14}, floor);
  addBox("Back Wall", {0, 3, -4}, {14, 6, 0.2f}, wall);
  // Its top is at 0.02 + 0.02 = 0.04, the height and x at which Build places the rider preview.
  // Move both together.
  addBox("Turntable", {-0.55f, 0.02f, 0}, {1.4f, 0.04f, 1.4f}, disc);
  auto& light = engine::SceneObject::Create("Chooser Light", parent);
  light.AddComponent<engine::Light>().Intensity = 1.1f;
  light.GetTransform().SetEulerAngles({40, 150, 0});
  // These settings are global rather than part of root, so a scene that needs other ambient light
  // or fog has to set its own.
  engine::RenderSettings::AmbientLight = {0.5f, 0.5f, 0.55f};
  engine::RenderSettings::Fog = false;
}

// A vertical list of rows under parent; returns the rows' parent.
engine::RectTransform& List(const std::string& name, engine::Component& parent, Vec2 at, Vec2 size) {
  auto& list = kit::Rect(name, parent, {0, 1}, at, size);
  auto& layout = list.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
  // The gap counts towards how many rows fit. Five rider rows of 120 need 600 + 40 = 640 of the
  // 700 available; eight helmet rows of 66 need 528 + 70 = 598 of 600.
  layout.SetSpacing(10);
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  // Rows keep their preferred height instead of stretching to fill a list that has few of them.
  layout.SetChildForceExpandHeight(false);
  return list;
}

// The row template the rider and helmet buttons share: icon, name, price and marks.
struct RowParts {
  // Plain pointers into the built row, which owns the objects; this struct just carries them from
  // Row to Dress.
  engine::Button* Button;
  engine::Image* Icon;
  engine::SceneObject *Checkmark, *Selected, *Unselected;
  engine::Image* PriceIcon;
  engine::Text* PriceValue;
  engine::Text* Caption;
};

RowParts Row(const std::string& name, engine::Component& parent, float height) {
  auto& button = kit::PushButton(name, parent, {0, 1}, {0, 0}, {560, height}, "", kRowColor);
  // The list's layout group controls child heights, so the row states its height here as well as
  // in its own size.
  button.GetSceneObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(height);
  auto& rect = *button.GetSceneObject().GetComponent<engine::RectTransform>();
  RowParts parts{};
  parts.Button = &button;
  parts.Caption = kit::Caption(button);
  parts.Caption->SetFontSize(30);
  parts.Caption->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Leaves room for the icon: in a row of 120 the icon is 104 wide and starts at 24, so it ends at
  // 128.
  parts.Caption->GetSceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({130, 0});
  // The highlight bar and its "Unselected" counterpart share one place and size. The counterpart
  // is an empty rectangle, giving the button an object to switch without drawing anything.
  auto& selected = kit::Panel("Selected", rect, {0, 0.5f}, {0, 0}, {10, height}, kSelectedColor);
  parts.Selected = &selected.GetSceneObject();
  parts.Unselected = &kit::Rect("Unselected", rect, {0, 0.5f}, {0, 0}, {10, height}).GetSceneObject();
  parts.Icon = &kit::Panel("Icon", rect, {0, 0.5f}, {24, 0}, {height - 16, height - 16}, {1, 1, 1, 1});
  // The checkmark and the price sit at the same right-hand offset, so they would overlap if shown
  // together.
  auto& check = kit::Panel("Checkmark", rect, {1, 0.5f}, {-24, 0}, {48, 48}, {0.18f, 0.84f, 0.13f, 1});
  check.SetSprite("Checkmark");
  parts.Checkmark = &check.GetSceneObject();
  parts.PriceIcon = &kit::Panel("Price Icon", rect, {1, 0.5f}, {-150, 0}, {40, 40}, {1, 1, 1, 1});
  parts.PriceValue = &kit::Label("Price", rect, {1, 0.5f}, {-24, 0}, {120, 50}, "", 30, engine::TextAnchor::MiddleRight);
  return parts;
}

// The item button of type B on a row, pointed at the row's parts.
template <class B>
B& Dress(const RowParts& parts) {
  // Works for a button type that has these field names; no common base is needed here. Prices are
  // lists, given one entry each. The caption is left to the caller.
  auto& b = parts.Button->GetSceneObject().AddComponent<B>();
  b._button = parts.Button;
  b._icon = parts.Icon;
  b._checkmark = parts.Checkmark;
  b._selected = parts.Selected;
  b._unselected = parts.Unselected;
  b._priceIcons = {parts.PriceIcon};
  b._priceValues = {parts.PriceValue};
  return b;
}

// Hands the two labels back through the reference parameters. They read "0" until a panel writes
// an amount.
void CurrencyBar(engine::Component& canvas, engine::Text*& money, engine::Text*& diamonds) {
  auto& bar = kit::Panel("Top Bar", canvas, {0.5f, 1}, {0, 0}, {1920, 100}, {0.05f, 0.06f, 0.09f, 0.85f});
  auto& rect = *bar.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& moneyIcon = kit::Panel("Money Icon", rect, {1, 0.5f}, {-600, 0}, {56, 56}, {1, 1, 1, 1});
  moneyIcon.SetSprite("Currency/Money");
  money = &kit::Label("Money", rect, {1, 0.5f}, {-340, 0}, {240, 70}, "0", 40, engine::TextAnchor::MiddleLeft);
  auto& diamondIcon = kit::Panel("Diamond Icon", rect, {1, 0.5f}, {-250, 0}, {56, 56}, {1, 1, 1, 1});
  diamondIcon.SetSprite("Currency/Diamond");
  diamonds = &kit::Label("Diamonds", rect, {1, 0.5f}, {-30, 0}, {180, 70}, "0", 40, engine::TextAnchor::MiddleLeft);
}

}  // namespace

void RiderChooserScene::Build(engine::Scene&) {
  auto& root = engine::SceneObject::Create("Rider Chooser");
  // Stays open until EndBuilding at the end, so components are added and their fields filled
  // inside the pair. An early return between them would leave it open.
  engine::World::Get().BeginBuilding(root);
  BuildStage(root);

  auto& cameraObject = engine::SceneObject::Create("Chooser Camera", &root.GetTransform());
  cameraObject.SetTag("MainCamera");
  // The camera stands at z 3.6 and its yaw of 180 turns it back towards the preview at z 0 and the
  // wall at z -4.
  cameraObject.GetTransform().SetPosition({0, 1.3f, 3.6f});
  cameraObject.GetTransform().SetEulerAngles({6, 180, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.1f, 0.11f, 0.14f, 1};

  // The preview turns on the spot; the model stands at its origin.
  auto& preview = engine::SceneObject::Create("Rider Preview", &root.GetTransform());
  // The x of -0.55 matches the turntable. Seen from the turned camera this lies right of centre,
  // clear of the panels on the left, and the drag area is shifted the same way.
  preview.GetTransform().SetPosition({-0.55f, 0.04f, 0});
  preview.GetTransform().SetEulerAngles({0, 0, 0});
  // Two levels on purpose: the spawner gets this child to put models under, while the chooser gets
  // the outer preview object.
  auto& riderParent = engine::SceneObject::Create("Rider Parent", &preview.GetTransform());
  auto& spawner = preview.AddComponent<Game::Menus::RiderSpawner>();
  spawner._riderParent = &riderParent;

  auto& canvas = kit::MakeCanvas("Chooser Canvas", 10, &root.GetTransform());
  auto& chooser = root.AddComponent<CharacterChooserPanel>();
  chooser._riderSpawner = &spawner;
  chooser.Rider = &preview;
  engine::Text *money = nullptr, *diamonds = nullptr;
  CurrencyBar(canvas, money, diamonds);
  // The equipment panel is given the same two labels further down, so both panels write to one
  // display.
  chooser._softCurrencyAmount = money;
  chooser._hardCurrencyAmount = diamonds;
  auto& back = kit::PushButton("Back", canvas, {0, 1}, {30, -10}, {260, 80}, "Voltar", kit::kQuietButtonColor, 32);
  // Leaving the screen goes through the chooser, as does closing the helmet panel.
  OnClick(back, chooser, &CharacterChooserPanel::ReturnToMenu);

  // The drag area over the preview (under the panels, so their buttons come first).
  auto& dragArea = kit::Panel("Spin Area", canvas, {0.5f, 0.5f}, {300, -40}, {900, 760}, {1, 1, 1, 0});
  // With the pivot in the middle, the offset of 300, -40 places the area's centre. Its colour has
  // zero alpha, so the area is there for dragging and not to be seen.
  dragArea.GetSceneObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
  auto& spin = dragArea.GetSceneObject().AddComponent<Game::Presenters::UIJoystickArea>();

  chooser._characterName = &kit::Label("Rider Name", canvas, {0.5f, 0}, {300, 50}, {800, 90}, "", 60);

  // Riders.
  auto& mainPanel = kit::Panel("Main Panel", canvas, {0, 1}, {30, -120}, {620, 930});
  // This panel and the helmet panel have the same position and size, so one has to be hidden while
  // the other shows. The chooser holds both.
  chooser._mainPanel = &mainPanel.GetSceneObject();
  kit::Label("Title", mainPanel, {0.5f, 1}, {0, -10}, {560, 70}, "Pilotos", 46);
  auto& riderList = List("Riders", mainPanel, {30, -90}, {560, 700});
  chooser._parent = &riderList.GetSceneObject();
  // The template has a parent of its own outside the list, so the layout group does not count it
  // as a row.
  auto& riderTemplateParent = kit::Rect("Templates", mainPanel, {0, 0}, {0, 0}, {560, 120});
  auto rider = Row("Rider Button", riderTemplateParent, 120);
  auto& riderButton = Dress<Game::Menus::CharacterChooserButton>(rider);
  // Set here because Dress does not assign the caption.
  riderButton._name = rider.Caption;
  chooser._buttonTemplate = &riderButton;
  // Switches off the template itself and not its parent. It comes after the wiring, which needs
  // the row's components.
  rider.Button->GetSceneObject().SetActive(false);

  // The rider's actions, under the list.
  auto& buy = kit::PushButton("Buy", mainPanel, {0, 0}, {30, 30}, {330, 100}, "Comprar", kit::kButtonColor, 40);
  // Buy, No Cash and Select occupy the same spot and start hidden; at most one should be shown at
  // a time. Equip stands beside them: 330 + 210 = 540 of the panel's 620 width.
  OnClick(buy, chooser, &CharacterChooserPanel::Buy);
  auto& noCash = kit::PushButton("No Cash", mainPanel, {0, 0}, {30, 30}, {330, 100}, "Sem dinheiro",
                                 {0.45f, 0.2f, 0.2f, 1}, 36);
  // A notice in the shape of a button: it has no click handler and cannot be pressed.
  noCash.SetInteractable(false);
  auto& select = kit::PushButton("Select", mainPanel, {0, 0}, {30, 30}, {330, 100}, "Selecionar",
                                 {0.18f, 0.7f, 0.2f, 1}, 40);
  OnClick(select, chooser, &CharacterChooserPanel::Select);
  auto& equip = kit::PushButton("Equip", mainPanel, {1, 0}, {-30, 30}, {210, 100}, "Capacetes",
                                kit::kQuietButtonColor, 32);
  OnClick(equip, chooser, &CharacterChooserPanel::OpenEquipPanel);
  chooser._buy = &buy.GetSceneObject();
  chooser._noCash = &noCash.GetSceneObject();
  chooser._select = &select.GetSceneObject();
  chooser._equip = &equip.GetSceneObject();

  // Helmets.
  auto& helmets = kit::Panel("Equipment Panel", canvas, {0, 1}, {30, -120}, {620, 930});
  auto& equipment = helmets.GetSceneObject().AddComponent<EquipmentPanel>();
  chooser._equipmentPanel = &equipment;
  // The same spawner as the chooser's, so helmets are handled on the rider already in the preview
  // and not on a second one.
  equipment._spawner = &spawner;
  equipment._joystickAimArea = &spin;
  equipment._softCurrencyAmount = money;
  equipment._hardCurrencyAmount = diamonds;
  kit::Label("Title", helmets, {0.5f, 1}, {0, -10}, {560, 70}, "Capacetes", 46);
  auto& helmetList = List("Helmets", helmets, {30, -90}, {560, 600});
  equipment._contentParent = &helmetList.GetSceneObject();
  auto& helmetTemplateParent = kit::Rect("Templates", helmets, {0, 0}, {0, 0}, {560, 80});
  auto helmet = Row("Helmet Button", helmetTemplateParent, 66);
  auto& helmetButton = Dress<Game::Menus::EquipmentButton>(helmet);
  // The template's highlight bar is switched off before the row itself is put away.
  helmet.Selected->SetActive(false);
  equipment._equipmentButtonTemplate = &helmetButton;
  helmet.Button->GetSceneObject().SetActive(false);
  auto& closeHelmets = kit::PushButton("Back", helmets, {0.5f, 0}, {0, 30}, {560, 90}, "Voltar aos pilotos",
                                       kit::kQuietButtonColor, 32);
  // Bound to the chooser and not to the equipment panel, because the chooser holds both panels and
  // can bring the rider list back.
  OnClick(closeHelmets, chooser, &CharacterChooserPanel::CloseEquipPanel);
  auto& helmetBuy = kit::PushButton("Buy Helmet", helmets, {0.5f, 0}, {0, 135}, {560, 90}, "Comprar capacete",
                                    kit::kButtonColor, 34);
  // The three helmet actions also share one spot. At 135 from the bottom they clear the back
  // button, which ends at 30 + 90 = 120.
  OnClick(helmetBuy, equipment, &EquipmentPanel::Buy);
  auto& helmetNoCash = kit::PushButton("No Cash Helmet", helmets, {0.5f, 0}, {0, 135}, {560, 90}, "Sem dinheiro",
                                       {0.45f, 0.2f, 0.2f, 1}, 34);
  helmetNoCash.SetInteractable(false);
  auto& helmetSelect = kit::PushButton("Equip Helmet", helmets, {0.5f, 0}, {0, 135}, {560, 90}, "Equipar",
                                       {0.18f, 0.7f, 0.2f, 1}, 38);
  OnClick(helmetSelect, equipment, &EquipmentPanel::Select);
  equipment._buy = &helmetBuy.GetSceneObject();
  equipment._noCash = &helmetNoCash.GetSceneObject();
  equipment._select = &helmetSelect.GetSceneObject();

  // Nothing that depends on a selection shows at first. The main panel is left out, so the rider
  // list is the opening view; the helmet panel's back button needs no entry because it is hidden
  // with its parent.
  for (auto* o : {&buy.GetSceneObject(), &noCash.GetSceneObject(), &select.GetSceneObject(), &equip.GetSceneObject(),
                  &helmetBuy.GetSceneObject(), &helmetNoCash.GetSceneObject(), &helmetSelect.GetSceneObject(),
                  &helmets.GetSceneObject()})
    o->SetActive(false);
  // Must stay last, after the pointers are set and the initial visibility is settled.
  engine::World::Get().EndBuilding(root);
}

}  // namespace content
