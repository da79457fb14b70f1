/*
 * Builds the city's door volumes and the house purchase prompt. Build makes the prompt first, then
 * walks the house catalogue and gives each house with a listed position a sale marker and a hidden
 * door, linked so the marker can reach both the door and the shared prompt. The workshop, store,
 * teleport and mission markers follow, all through the same Door template, which adds the trigger,
 * the pad, the sign and the map icon around whichever trigger component it is given.
 */
#include "content/CityHouses.h"

#include <memory>
#include <string>

#include "city/housing/HouseDoors.h"
#include "city/housing/HouseSigns.h"
#include "city/housing/UIHousePurchasePrompt.h"
#include "city/map/Minimap.h"
#include "content/MissionContent.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/injection/Container.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace kit = content::ui;
namespace E = Game::Entities;

// House doors on the side streets and cross streets of the grid.
constexpr Vec3 kHouseDoors[] = {{40, 1.5f, -100}, {82, 1.5f, 150}, {-58, 1.5f, 400}, {152, 1.5f, 700}};

// One colour per kind of door, used at full strength for the board and the map icon and darkened
// for the pad and post.
constexpr Color kOwnedColor{0.2f, 0.8f, 0.35f, 1};
constexpr Color kForSaleColor{0.95f, 0.75f, 0.15f, 1};
constexpr Color kShopColor{0.3f, 0.55f, 0.95f, 1};
constexpr Color kTeleportColor{0.75f, 0.35f, 0.9f, 1};
constexpr Color kMissionColor{0.95f, 0.3f, 0.25f, 1};

void Visual(const std::string& name, engine::SceneObject& parent, const Vec3& local, const Vec3& size,
            const Color& color) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(local);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.SetMesh(engine::Mesh::Box(size));
  r.SetSharedMaterial(engine::Material::Create(name + " Look", color));
}

// A door volume with its pad, the floating sign over it and its map icon.
template <class D>
D& Door(const std::string& name, const Vec3& at, const Color& color, engine::SceneObject* parent = nullptr) {
  // Without a parent the door is a top-level object.
  auto& o = engine::SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
  o.SetLayer(MissionContent::TriggerLayer());
  // A world position, so it means the same with or without a parent.
  o.GetTransform().SetPosition(at);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(CityHouses::kDoorSize);
  box.SetIsTrigger(true);
  auto& door = o.AddComponent<D>();
  // Doors on the street have their centre at y = 1.5, so the 3-high volume reaches from 0 to 3 and
  // the 0.04-thick pad lies from 0.01 to 0.05, just clear of the ground. Another door height would
  // need another offset.
  Visual("Pad", o, {0, -1.47f, 0}, {CityHouses::kDoorSize.x, 0.04f, CityHouses::kDoorSize.z}, color * 0.8f);
  auto& sign = engine::SceneObject::Create("Sign", &o.GetTransform());
  // For a door at y = 1.5 the sign's centre is at 4.7: the board spans 4.2 to 5.2 and the post 3.4
  // to 4.2, so they meet and both float above the volume.
  sign.GetTransform().SetLocalPosition({0, 3.2f, 0});
  Visual("Board", sign, {}, {1.6f, 1.0f, 0.12f}, color);
  Visual("Post", sign, {0, -0.9f, 0}, {0.1f, 0.8f, 0.1f}, color * 0.6f);
  sign.AddComponent<E::TriggerSign>();
  auto& point = o.AddComponent<Game::Minimap::MinimapPoint>();
  point._icon = "Circle";
  point.Tint = color;
  return door;
}

// The component sits on the canvas object while only the shade below it is switched off, so the
// prompt itself stays active when nothing is shown.
E::UIHousePurchasePrompt& BuildPrompt() {
  auto& canvas = kit::MakeCanvas("House Purchase Canvas", 70);
  auto& prompt = canvas.GetSceneObject().AddComponent<E::UIHousePurchasePrompt>();
  auto& shade = kit::Fill("Prompt", canvas);
  shade.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  auto& box = kit::Panel("Box", shade, {0.5f, 0.5f}, {0, 0}, {900, 520});
  auto& boxRect = *box.GetSceneObject().GetComponent<engine::RectTransform>();
  boxRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", boxRect, {0.5f, 1}, {0, -40}, {820, 70}, "Comprar esta casa?", 48);
  kit::Label("Garage Caption", boxRect, {0.5f, 0.5f}, {-120, 70}, {420, 60}, "Vagas na garagem", 32,
             engine::TextAnchor::MiddleRight);
  prompt._houseGainValue =
      &kit::Label("Garage Value", boxRect, {0.5f, 0.5f}, {150, 70}, {200, 60}, "+ 0", 40, engine::TextAnchor::MiddleLeft);
  prompt._priceIcon = &kit::Panel("Price Icon", boxRect, {0.5f, 0.5f}, {-90, -20}, {60, 60}, {1, 1, 1, 1});
  prompt._priceValue =
      &kit::Label("Price", boxRect, {0.5f, 0.5f}, {110, -20}, {300, 70}, "0", 48, engine::TextAnchor::MiddleLeft);
  auto& buy = kit::PushButton("Buy", boxRect, {0.5f, 0}, {-210, 40}, {380, 96}, "Comprar");
  // Takes exactly the place of the buy button. The prompt holds both and must show only one of
  // them at a time.
  auto& cantBuy = kit::PushButton("Cant Buy", boxRect, {0.5f, 0}, {-210, 40}, {380, 96}, "Saldo insuficiente",
                                  kit::kQuietButtonColor, 30);
  cantBuy.SetInteractable(false);
  auto& cancel = kit::PushButton("Cancel", boxRect, {0.5f, 0}, {210, 40}, {380, 96}, "Cancelar", kit::kQuietButtonColor);
  engine::Ref<E::UIHousePurchasePrompt> ref(&prompt);
  buy.OnClick.AddListener([ref] {
    if (ref) ref->Purchase();
  });
  cancel.OnClick.AddListener([ref] {
    if (ref) ref->Cancel();
  });
  prompt._buyButton = &buy.GetSceneObject();
  prompt._cantBuyButton = &cantBuy.GetSceneObject();
  prompt._cancelButton = &cancel.GetSceneObject();
  // Despite the field's name this is the shade, the object to show and hide, not the canvas.
  prompt._canvas = &shade.GetSceneObject();
  shade.GetSceneObject().SetActive(false);
  return prompt;
}

}  // namespace

// Leaves the output untouched when it returns false. With four listed doors, indices 0 to 3
// succeed.
bool CityHouses::DoorPosition(int houseIndex, Vec3& at) {
  if (houseIndex < 0 || houseIndex >= static_cast<int>(std::size(kHouseDoors))) return false;
  at = kHouseDoors[houseIndex];
  return true;
}

engine::Component& CityHouses::Build() {
  auto& prompt = BuildPrompt();
  auto houses = Code::Housing::PlayerHouseCatalogue::Load();
  // If the catalogue fails to load the count is 0: no houses are built, but the other doors still
  // are.
  const int count = houses ? static_cast<int>(houses->Houses.size()) : 0;
  for (int i = 0; i < count; ++i) {
    Vec3 at;
    // A catalogue of six houses would get doors for 0 to 3 and skip 4 and 5.
    if (!DoorPosition(i, at)) continue;
    auto& lot = engine::SceneObject::Create("House Lot " + std::to_string(i));
    // The marker for sale and the door, which shows once the house is owned.
    auto& marker = Door<E::HousePurchaseTrigger>("For Sale " + std::to_string(i), at, kForSaleColor, &lot);
    // Stands at the marker's position but outside the lot object, so hiding the lot does not hide
    // the door.
    auto& door = Door<E::HouseTrigger>("House Door " + std::to_string(i), at, kOwnedColor);
    door.HouseIndex = i;
    door.GetSceneObject().SetActive(false);
    // Marker and door must carry the same index, since both stand for one catalogue entry.
    marker.HouseIndex = i;
    marker._houseTrigger = &door;
    marker._purchasePrompt = &prompt;
  }
  auto& garage = Door<E::GarageTrigger>("Workshop Door", kGarageDoor, kShopColor);
  garage.Scene = kGarageScene;
  auto& store = Door<E::StoreTrigger>("Store Door", kStoreDoor, kShopColor);
  store.Scene = kStoreScene;
  Door<E::TeleportToOtherScene>("Teleport Door", kTeleportDoor, kTeleportColor).SceneId = kTeleportSceneId;
  // The story's start marker: hidden until the story system places it.
  auto& start = Door<E::StartMissionTrigger>("Start Mission Marker", {0, -50, 0}, kMissionColor);
  // Returned so the caller can pass the marker on to whatever places it.
  return start;
}

}  // namespace content
