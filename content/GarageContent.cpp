/*
 * Builds the garage part of the house: a row of parking spots, a place to preview a bike, and the
 * widgets of the bike selection screen. BuildGarage does it in one pass, creating each object and
 * handing its pointer to the garage view, the select panel or the sell panel, which work on those
 * objects from then on. Taps reach the panels through listeners that hold Refs. GarageKeys presses
 * the same buttons from the console by their path under the house root, so the object names here
 * and the paths there have to change together.
 */
#include "content/GarageContent.h"

#include "bike/customization/ModelLoader.h"
#include "content/ConsoleKeys.h"
#include "content/DealershipScene.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "framework/console/ConsoleLog.h"
#include "menus/garage/BikeLoader.h"
#include "menus/garage/BikeSelectPanel.h"
#include "menus/garage/BikeSelectSpawner.h"
#include "menus/garage/GarageView.h"
#include "menus/garage/SellPanel.h"

namespace content {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
namespace kit = content::ui;

namespace {

// BuildGarage returns the first spot of the row, so there must be at least one. With four, the row
// runs from x 1.5 to 4.95 and from z 1.1 to -0.7, which stays on the platform the house scene lays
// at x 0.2 to 6 and z -1.6 to 2.2.
constexpr int kSpots = 4;
// The height 0.04 is the top of that platform, a block 0.04 thick centred at 0.02. Change one with
// the other, or the bikes sink into it or float.
constexpr Vec3 kFirstSpot{1.5f, 0.04f, 1.1f};  // within the walker's reach from the room's middle
constexpr float kSpotYaw = 235;

// A painted line on the garage floor, along the bikes, at a spot's side.
void Line(engine::SceneObject& parent, const std::string& name, const Vec3& spot, float side,
          const std::shared_ptr<engine::Material>& material) {
  auto& line = engine::SceneObject::Create(name, &parent.GetTransform());
  const engine::Quat turn = engine::Quat::Euler({0, kSpotYaw, 0});
  // The offset is turned with the spot, so side is measured across the bike and not along the
  // world's x. Raised by 0.01, the 0.01 thick box begins 0.005 above the spot's floor, so the two
  // surfaces don't flicker through each other.
  line.GetTransform().SetPosition(spot + turn * Vec3{side, 0.01f, 0});
  line.GetTransform().SetRotation(turn);
  line.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.06f, 0.01f, 2.4f}), material);
}

// The row: angled parking across the menu camera's view, the selected bike's spot first,
// where the house's walker finds the bike to ride out on.
Code::Garage::BikeLoader& BuildRow(engine::SceneObject& root) {
  auto& row = engine::SceneObject::Create("Garage Row", &root.GetTransform());
  auto& loader = row.AddComponent<Code::Garage::BikeLoader>();
  auto line = engine::Material::Create("Parking Line", {0.85f, 0.75f, 0.2f, 1});
  for (int i = 0; i < kSpots; ++i) {
    const float f = static_cast<float>(i);
    const Vec3 at{kFirstSpot.x + 1.15f * f, kFirstSpot.y, kFirstSpot.z - 0.6f * f};
    Line(root, "Parking Line " + std::to_string(i + 1), at, 0.65f, line);
    // Neighbouring spots share a line: four spots have one line each on the same side, and this
    // fifth one closes the row.
    if (i == kSpots - 1) Line(root, "Parking Line End", at, -0.65f, line);
    auto& spot = engine::SceneObject::Create("Spot " + std::to_string(i + 1), &row.GetTransform());
    spot.GetTransform().SetPosition(at);
    spot.GetTransform().SetEulerAngles({0, kSpotYaw, 0});
    // The order counts: index 0 is the first spot, the one BuildGarage hands back for the walker.
    loader._spawnPositions.emplace_back(&spot.AddComponent<Code::Customization::ModelLoader>());
  }
  return loader;
}

// The console's hand on the garage, for scripted runs: "garage row" closes the guest's
// invitation and shows the row, "garage bikes" opens bike selection, "garage <bike id>"
// taps that bike's button there, "garage sell" and "garage confirm" sell it, and
// "garage dealership" goes to the dealership.
class GarageKeys : public ConsoleKeys {
 protected:
  const char* Key() const override { return "garage"; }
  // The fixed words are tested first, so the text is tried as a bike id only when it is none of
  // them. done records whether anything answered the command; if nothing did, the warning at the
  // end lists what is accepted.
  void Run(const std::string& what) override {
    bool done = false;
    if (what == "row") {
      // The invitation may not be up, so the result of this tap is dropped and doesn't count
      // towards done.
      Tap("Menu Canvas/Login Popup/Box/Later");
      // Either bike selection is left or the main panel is already showing; repeating the command
      // is therefore not reported as a failure.
      done = Tap("Menu Canvas/Bike Select Panel/Back") || Shown("Menu Canvas/Main Panel");
    } else if (what == "bikes") {
      Tap("Menu Canvas/Login Popup/Box/Later");
      done = Tap("Menu Canvas/Main Panel/Bikes");
    } else if (what == "dealership") {
      Tap("Menu Canvas/Login Popup/Box/Later");
      done = Tap("Menu Canvas/Main Panel/Dealership");
    } else if (what == "sell") {
      done = Tap("Menu Canvas/Bike Select Panel/Sell");
    } else if (what == "confirm") {
      done = Tap("Menu Canvas/Bike Select Panel/Sell Panel/Box/Sell");
    } else if (auto* list = GetTransform().Find("Menu Canvas/Bike Select Panel/Bikes/Content")) {
      // The button template hangs beside this list, not in it, so the loop doesn't meet it.
      // Inactive rows are passed over, and after the first match done blocks further taps.
      for (auto& row : list->GetSceneObject().Children()) {
        auto* button = row->GetComponent<Code::Garage::BikeSelectButton>();
        auto* tap = row->GetComponent<engine::Button>();
        if (!done && row->ActiveSelf() && button && tap && button->BikeId() == what) {
          engine::EventSystem::Current().Click(*tap);
          done = true;
        }
      }
    }
    if (!done)
      taConsole::ConsoleLog::Log(
          "[Garage] Nothing to do for '" + what + "' (row, bikes, sell, confirm, dealership or a bike id)",
          taConsole::ConsoleLog::LogType::Warning);
  }
};

// Gives back the panel's rect instead of its image, because callers use it as the parent of more
// widgets and to move the pivot.
engine::RectTransform& Box(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& box = kit::Panel(name, parent, anchor, position, size);
  return *box.GetSceneObject().GetComponent<engine::RectTransform>();
}

}  // namespace

// Expects panelRect to be the bike select panel already in place on the menu canvas under
// houseRoot, since GarageKeys finds the widgets by path from that root.
engine::SceneObject& BuildGarage(engine::SceneObject& houseRoot, engine::RectTransform& panelRect) {
  AddShopSprites();
  auto& loader = BuildRow(houseRoot);
  houseRoot.AddComponent<GarageKeys>();

  auto& previewObject = engine::SceneObject::Create("Bike Preview", &houseRoot.GetTransform());
  // The preview has the same position as the first spot, so two bikes would stand inside each
  // other if both were shown. It starts inactive and has its own yaw, 75 against the row's 235.
  previewObject.GetTransform().SetPosition(kFirstSpot);
  previewObject.GetTransform().SetEulerAngles({0, 75, 0});
  auto& previewLoader = previewObject.AddComponent<Code::Customization::ModelLoader>();
  auto& spawner = previewObject.AddComponent<Code::Garage::BikeSelectSpawner>();
  spawner._modelLoader = &previewLoader;
  previewObject.SetActive(false);

  auto& view = houseRoot.AddComponent<Code::Garage::GarageView>();
  view._bikeLoader = &loader.GetSceneObject();
  view._bikeSelectSpawner = &previewObject;

  auto& panel = panelRect.GetSceneObject().AddComponent<Code::Garage::BikeSelectPanel>();
  view._bikeSelectPanel = &panel;
  panel._bikeSpawner = &spawner;

  // The owned bikes, one button each, in a masked list on the left.
  // Centred pivot: the content's anchors are read from the list's centre.
  auto& listBox = Box("Bikes", panelRect, {0, 1}, {270, -410}, {460, 760});
  // The position now names the middle of the list: 270 - 230 = 40 and -410 + 380 = -30 give its
  // upper left corner.
  listBox.SetPivot({0.5f, 0.5f});
  listBox.GetSceneObject().AddComponent<engine::RectMask2D>();
  auto& list = engine::SceneObject::Create("Content", &listBox.GetTransform()).AddComponent<engine::RectTransform>();
  // Anchored along the view's top edge with the pivot on top, the content grows downwards while
  // its first row stays in place. A width delta of 0 keeps it as wide as the view; 760 is just the
  // height it has until the fitter sets one.
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 760});
  listBox.GetSceneObject().AddComponent<engine::ScrollRect>().SetContent(&list);
  listBox.GetSceneObject().GetComponent<engine::ScrollRect>()->SetHorizontal(false);
  auto& layout = list.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.SetSpacing(12);
  layout.SetPadding({16, 16, 16, 16});
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandHeight(false);
  // The content takes the height its rows ask for. Three bikes need 3 * 120 + 2 * 12 + 32 = 416
  // and fit in the 760 of the view; six need 812 and scroll.
  list.GetSceneObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  panel._parent = &list.GetSceneObject();

  // The button template, kept inactive beside the list.
  auto& templateButton = kit::PushButton("Bike Button", panelRect, {0, 1}, {40, -30}, {428, 120}, "",
                                         kit::kQuietButtonColor, 34);
  // The list's layout controls the size of its rows, so the height is given as a preferred height
  // it can read. The width 428 is the list's 460 less 16 of padding on either side.
  templateButton.GetSceneObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(120);
  auto& templateRect = *templateButton.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& selectButton = templateButton.GetSceneObject().AddComponent<Code::Garage::BikeSelectButton>();
  selectButton._button = &templateButton;
  selectButton._image = &kit::Panel("Icon", templateRect, {0, 0.5f}, {16, 0}, {150, 96}, {1, 1, 1, 1});
  selectButton._image->SetType(engine::ImageType::Simple);
  // The icon lies on top of the button; keeping it out of the hit test leaves the tap to the
  // button.
  selectButton._image->SetRaycastTarget(false);
  if (auto* caption = kit::Caption(templateButton)) {
    // The icon reaches to 16 + 150 = 166, so the caption is moved clear of it.
    caption->GetSceneObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({190, 0});
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    selectButton._name = caption;
  }
  panel._bikeSelectButtonTemplate = &templateButton.GetSceneObject();
  templateButton.GetSceneObject().SetActive(false);

  // The chosen bike.
  auto& info = Box("Info", panelRect, {1, 1}, {-40, -30}, {620, 330});
  kit::Label("Name", info, {0.5f, 1}, {0, -20}, {580, 70}, "---", 48);
  kit::Label("Level Caption", info, {0, 1}, {30, -110}, {200, 60}, "Nível", 34, engine::TextAnchor::MiddleLeft);
  auto& level = kit::Label("Level", info, {0, 1}, {230, -110}, {120, 60}, "-", 40, engine::TextAnchor::MiddleLeft);
  kit::Label("XP Caption", info, {0, 1}, {30, -180}, {200, 60}, "XP", 34, engine::TextAnchor::MiddleLeft);
  auto& xp = kit::Label("XP", info, {0, 1}, {230, -170}, {360, 80}, "XP\n-/-", 30, engine::TextAnchor::MiddleLeft);
  auto& bar = kit::Panel("XP Bar", info, {0.5f, 0}, {0, 40}, {560, 34}, {0.05f, 0.05f, 0.07f, 1});
  auto& barRect = *bar.GetSceneObject().GetComponent<engine::RectTransform>();
  auto& fill = kit::Panel("Fill", barRect, {0, 0.5f}, {0, 0}, {560, 34}, {0.35f, 0.8f, 0.35f, 1});
  // The fill amount has an effect only on a filled image: 0.25 shows 140 of the bar's 560 units.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  panel._bikeInfoPanel = &info.GetSceneObject();
  // Depends on the label made above being called exactly "Name"; the result of Find is used
  // without a test, so rename both together.
  panel._bikeName = info.GetSceneObject().GetTransform().Find("Name")->GetSceneObject().GetComponent<engine::Text>();
  panel._bikeLevel = &level;
  panel._bikeXpToNextLevel = &xp;
  panel._bikeXpFillImage = &fill;

  // The currencies and the sell button.
  kit::Panel("Money Icon", panelRect, {1, 1}, {-560, -390}, {48, 48}, {0.35f, 0.8f, 0.35f, 1});
  panel._softCurrencyAmount =
      &kit::Label("Money", panelRect, {1, 1}, {-300, -380}, {240, 70}, "0", 38, engine::TextAnchor::MiddleLeft);
  kit::Panel("Diamond Icon", panelRect, {1, 1}, {-240, -390}, {48, 48}, {0.4f, 0.75f, 1, 1});
  panel._hardCurrencyAmount =
      &kit::Label("Diamonds", panelRect, {1, 1}, {-40, -380}, {180, 70}, "0", 38, engine::TextAnchor::MiddleLeft);
  auto& sell = kit::PushButton("Sell", panelRect, {1, 0}, {-60, 60}, {420, 110}, "Vender", kit::kButtonColor, 44);
  // The listener keeps a Ref and tests it, so a tap that comes after the panel is gone does
  // nothing.
  sell.OnClick.AddListener([ref = Ref<Code::Garage::BikeSelectPanel>(&panel)] {
    if (ref) ref->OpenSellPanel();
  });
  panel._sellButton = &sell;
  sell.GetSceneObject().SetActive(false);

  // The sell confirmation.
  auto& shade = kit::Fill("Sell Panel", panelRect);
  // Made after the panel's other widgets, so the shade and its box draw over the list, the info
  // and the buttons.
  shade.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& sellPanel = shade.GetSceneObject().AddComponent<Code::Garage::SellPanel>();
  auto& box = Box("Box", shade, {0.5f, 0.5f}, {0, 0}, {860, 420});
  box.SetPivot({0.5f, 0.5f});
  kit::Label("Title", box, {0.5f, 1}, {0, -30}, {800, 70}, "Vender esta moto?", 46);
  sellPanel._bikeName = &kit::Label("Name", box, {0.5f, 1}, {0, -110}, {800, 60}, "", 38);
  kit::Panel("Money Icon", box, {0.5f, 1}, {-120, -195}, {48, 48}, {0.35f, 0.8f, 0.35f, 1});
  sellPanel._bikePrice = &kit::Label("Price", box, {0.5f, 1}, {40, -180}, {240, 70}, "", 44, engine::TextAnchor::MiddleLeft);
  auto& confirm = kit::PushButton("Sell", box, {0.5f, 0}, {-200, 40}, {360, 90}, "Vender");
  auto& cancel = kit::PushButton("Cancel", box, {0.5f, 0}, {200, 40}, {360, 90}, "Cancelar", kit::kQuietButtonColor);
  // Confirming is handled by the sell panel itself, while cancelling goes to the select panel,
  // which also opens it.
  confirm.OnClick.AddListener([ref = Ref<Code::Garage::SellPanel>(&sellPanel)] {
    if (ref) ref->Sell();
  });
  cancel.OnClick.AddListener([ref = Ref<Code::Garage::BikeSelectPanel>(&panel)] {
    if (ref) ref->CloseSellPanel(false);
  });
  panel._sellPanel = &sellPanel;
  shade.GetSceneObject().SetActive(false);
  return loader._spawnPositions.front()->GetSceneObject();
}

}  // namespace content
