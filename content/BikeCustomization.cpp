/*
 * Builds the customizable layer of each bike from static recipe tables: paint zones, panels that
 * can carry stickers, and exchangeable parts. A name code selects a recipe, either one of the two
 * full ones or a recoloured copy made by VariantOf, and Build turns it into scene objects and a
 * CustomizableObject that lists them. RegisterCustomizationModels registers one builder per code,
 * which adds a plain display body first. Recipes hold raw text pointers, so the strings behind
 * them must outlive the recipes.
 */
#include "content/BikeCustomization.h"

#include <deque>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/console/ConsoleLog.h"
#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizablePart.h"
#include "bike/customization/StickerParent.h"

namespace content {

namespace {

using Code::Customization::AccessoryPosition;
using Code::Customization::BikePart;
using Code::Customization::CustomizableObject;
using Code::Customization::CustomizablePart;
using engine::Color;
using engine::Vec3;

enum class Shape { Box, Cylinder };

// Position in the list matters: panels refer to a zone by index, and VariantOf overwrites the
// colours of zones 0, 1 and 2.
struct ZoneRecipe {
  const char* Name;
  const char* Icon;
  Color DefaultColor;
};

struct PanelRecipe {
  const char* Name;
  Vec3 Position, Size;
  int Zone;           // paint zone whose material it uses; -1: a part colour of its own
  int StickerIndex;   // -1: carries no stickers
  const char* StickerName;
};

// The recipes fill this by position, so a field added or moved here shifts the values in both
// tables.
struct PartRecipe {
  const char* ObjectName;
  BikePart Type;
  // Counted from 0 within each part type, so Type and Id together name a part of one bike.
  int Id;
  // Chooses the component: RemovablePart when true, SwitchablePart when false. In both tables only
  // the Accessories parts are removable and have a Mount other than None.
  bool Removable;
  AccessoryPosition Mount;
  const char* DisplayName;
  int Rarity;
  // A default part starts active and counts as bought. The stock parts have it set, while
  // accessories and hand guards start hidden.
  bool Default;
  const char* StorePartId;  // "": bought in the workshop
  CurrencyValue Price;
  Shape MeshShape;
  // For a cylinder, Size is diameter, diameter, length, with the length along z.
  Vec3 Position, Size;
  Color Tint;
  bool Pair;  // a second mesh mirrored across the bike's centre line (mirrors)
};

struct ModelRecipe {
  const char* NameCode;
  bool InvertedExhaust;
  std::vector<ZoneRecipe> Zones;
  std::vector<PanelRecipe> Panels;
  std::vector<PartRecipe> Parts;
};

constexpr Color kChrome{0.78f, 0.78f, 0.8f};
constexpr Color kBlack{0.08f, 0.08f, 0.09f};
constexpr Color kSteel{0.45f, 0.46f, 0.48f};

CurrencyValue Soft(int value) { return {Currency::Soft, value}; }
CurrencyValue Hard(int value) { return {Currency::Hard, value}; }

// Meshes are immutable and shared, so renderers of one shape batch together.
std::shared_ptr<engine::Mesh> UnitMesh(Shape shape) {
  // Unit sizes, so a renderer's local scale is its size: the cylinder has radius 0.5 and height 1,
  // which makes its scale diameter and length. Each mesh is made once, on the first call.
  static auto box = engine::Mesh::Box(Vec3::One());
  static auto cylinder = engine::Mesh::Cylinder(0.5f, 1.f, 16);
  return shape == Shape::Box ? box : cylinder;
}

engine::SceneObject& AddMesh(engine::SceneObject& parent, const std::string& name, Shape shape, const Vec3& position,
                             const Vec3& size, std::shared_ptr<engine::Material> material) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  // Cylinders are authored lying along the bike (z); the unit cylinder stands on y.
  if (shape == Shape::Cylinder) {
    o.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // Scale applies before rotation, so the length has to go on the mesh's own y axis: a size of
    // {0.09, 0.09, 0.6} becomes a scale of {0.09, 0.6, 0.09}.
    o.GetTransform().SetLocalScale({size.x, size.z, size.y});
  } else {
    o.GetTransform().SetLocalScale(size);
  }
  o.AddComponent<engine::MeshRenderer>(UnitMesh(shape), std::move(material));
  return o;
}

// Layout of "bike" and of the variants without TrailFrame. Its exhausts sit at positive x, the
// right side, which goes with InvertedExhaust being false. The mirrors set Pair, so their x is
// given once and Build adds the copy at negative x.
const ModelRecipe& UrbanaRecipe() {
  static const ModelRecipe recipe{
      "bike",
      false,
      {{"Tanque", "PaintZones/tank", {0.72f, 0.08f, 0.1f}},
       {"Carenagem", "PaintZones/fairing", {0.12f, 0.12f, 0.14f}},
       {"Paralamas", "PaintZones/fenders", {0.92f, 0.92f, 0.9f}}},
      {{"Tank", {0, 0.98f, 0.18f}, {0.3f, 0.2f, 0.5f}, 0, 0, "Tanque"},
       {"Side Cover Left", {-0.16f, 0.8f, -0.2f}, {0.03f, 0.2f, 0.35f}, 1, 1, "Lateral esquerda"},
       {"Side Cover Right", {0.16f, 0.8f, -0.2f}, {0.03f, 0.2f, 0.35f}, 1, 2, "Lateral direita"},
       {"Front Fender", {0, 0.72f, 0.72f}, {0.14f, 0.04f, 0.4f}, 2, 3, "Para-lama"},
       {"Rear Fender", {0, 0.8f, -0.78f}, {0.16f, 0.04f, 0.35f}, 2, -1, ""}},
      {
          {"Mirror Stock", BikePart::Mirror, 0, false, AccessoryPosition::None, "Retrovisor original", 0, true, "",
           Soft(0), Shape::Cylinder, {0.3f, 1.28f, 0.5f}, {0.09f, 0.09f, 0.02f}, kBlack, true},
          {"Mirror Sport", BikePart::Mirror, 1, false, AccessoryPosition::None, "Retrovisor esportivo", 1, false, "",
           Soft(300), Shape::Box, {0.32f, 1.24f, 0.52f}, {0.12f, 0.05f, 0.02f}, kChrome, true},
          {"Exhaust Stock", BikePart::Exhaust, 0, false, AccessoryPosition::None, "Escapamento original", 0, true, "",
           Soft(0), Shape::Cylinder, {0.2f, 0.42f, -0.45f}, {0.09f, 0.09f, 0.6f}, kSteel, false},
          {"Exhaust Sport", BikePart::Exhaust, 1, false, AccessoryPosition::None, "Escapamento esportivo", 1, false, "",
           Soft(800), Shape::Cylinder, {0.2f, 0.55f, -0.55f}, {0.1f, 0.1f, 0.5f}, kChrome, false},
          {"Exhaust Racing", BikePart::Exhaust, 2, false, AccessoryPosition::None, "Escapamento de corrida", 2, false, "",
           Hard(40), Shape::Cylinder, {0.19f, 0.7f, -0.68f}, {0.11f, 0.11f, 0.4f}, kBlack, false},
          {"Rear End Stock", BikePart::RearEnd, 0, false, AccessoryPosition::None, "Rabeta original", 0, true, "",
           Soft(0), Shape::Box, {0, 0.92f, -0.62f}, {0.2f, 0.08f, 0.3f}, kBlack, false},
          {"Rear End Short", BikePart::RearEnd, 1, false, AccessoryPosition::None, "Rabeta curta", 1, false, "",
           Soft(500), Shape::Box, {0, 0.95f, -0.52f}, {0.18f, 0.06f, 0.18f}, kBlack, false},
          {"Top Box", BikePart::Accessories, 0, true, AccessoryPosition::Rear, "Baú", 0, false, "", Soft(400),
           Shape::Box, {0, 1.15f, -0.72f}, {0.38f, 0.3f, 0.36f}, kBlack, false},
          {"Engine Guard", BikePart::Accessories, 1, true, AccessoryPosition::Middle, "Protetor de motor", 2, false,
           "bike_engine_guard", Hard(60), Shape::Cylinder, {0, 0.45f, 0.3f}, {0.5f, 0.05f, 0.05f}, kChrome, false},
          {"Headlight Stock", BikePart::HeadUnit, 0, false, AccessoryPosition::None, "Farol original", 0, true, "",
           Soft(0), Shape::Box, {0, 1.1f, 0.62f}, {0.2f, 0.14f, 0.1f}, kBlack, false},
          {"Headlight Round", BikePart::HeadUnit, 1, false, AccessoryPosition::None, "Farol redondo", 1, false, "",
           Soft(350), Shape::Cylinder, {0, 1.1f, 0.64f}, {0.17f, 0.17f, 0.08f}, kChrome, false},
      }};
  return recipe;
}

// Layout of "kp125t" and of the variants with TrailFrame. Its third zone is the frame where the
// other layout has fenders, and it has no RearEnd parts. Hand guards are its one Plastics part and
// not a default, so nothing of that type shows at first.
const ModelRecipe& Kp125tRecipe() {
  static const ModelRecipe recipe{
      "kp125t",
      true,
      {{"Tanque", "PaintZones/tank", {0.05f, 0.25f, 0.62f}},
       {"Carenagem", "PaintZones/fairing", {0.95f, 0.95f, 0.95f}},
       {"Quadro", "PaintZones/frame", {0.15f, 0.15f, 0.15f}}},
      {{"Tank", {0, 1.0f, 0.15f}, {0.32f, 0.22f, 0.48f}, 0, 0, "Tanque"},
       {"Shroud Left", {-0.18f, 0.95f, 0.3f}, {0.03f, 0.22f, 0.3f}, 1, 1, "Aba esquerda"},
       {"Shroud Right", {0.18f, 0.95f, 0.3f}, {0.03f, 0.22f, 0.3f}, 1, 2, "Aba direita"},
       {"Number Plate", {0, 1.05f, 0.7f}, {0.22f, 0.2f, 0.03f}, 1, 3, "Frontal"},
       {"Frame", {0, 0.7f, 0}, {0.08f, 0.08f, 0.9f}, 2, -1, ""}},
      {
          {"Mirror Stock", BikePart::Mirror, 0, false, AccessoryPosition::None, "Retrovisor original", 0, true, "",
           Soft(0), Shape::Box, {0.33f, 1.3f, 0.48f}, {0.1f, 0.06f, 0.02f}, kBlack, true},
          {"Mirror Bar End", BikePart::Mirror, 1, false, AccessoryPosition::None, "Retrovisor de ponta", 1, false, "",
           Soft(350), Shape::Cylinder, {0.42f, 1.18f, 0.44f}, {0.07f, 0.07f, 0.02f}, kChrome, true},
          // The exhaust sits on the left: the model's exhaust camera is the inverted one.
          {"Exhaust Stock", BikePart::Exhaust, 0, false, AccessoryPosition::None, "Escapamento original", 0, true, "",
           Soft(0), Shape::Cylinder, {-0.19f, 0.6f, -0.5f}, {0.09f, 0.09f, 0.55f}, kSteel, false},
          {"Exhaust Trail", BikePart::Exhaust, 1, false, AccessoryPosition::None, "Escapamento trilha", 1, false, "",
           Soft(900), Shape::Cylinder, {-0.18f, 0.82f, -0.6f}, {0.1f, 0.1f, 0.45f}, kChrome, false},
          {"Rear Rack", BikePart::Accessories, 0, true, AccessoryPosition::Rear, "Bagageiro", 0, false, "", Soft(250),
           Shape::Box, {0, 1.02f, -0.7f}, {0.3f, 0.03f, 0.35f}, kBlack, false},
          {"Aux Lights", BikePart::Accessories, 1, true, AccessoryPosition::Front, "Faróis auxiliares", 2, false,
           "kp125t_aux_lights", Hard(50), Shape::Box, {0, 0.9f, 0.75f}, {0.3f, 0.06f, 0.06f}, kChrome, false},
          {"Hand Guards", BikePart::Plastics, 0, false, AccessoryPosition::None, "Protetor de mão", 1, false, "",
           Soft(300), Shape::Box, {0.36f, 1.2f, 0.5f}, {0.06f, 0.05f, 0.12f}, kBlack, true},
          {"Headlight Stock", BikePart::HeadUnit, 0, false, AccessoryPosition::None, "Farol original", 0, true, "",
           Soft(0), Shape::Box, {0, 1.1f, 0.73f}, {0.14f, 0.1f, 0.05f}, kBlack, false},
      }};
  return recipe;
}

// The other bikes of the range share one of the two frames' layouts in their own
// colours.
struct VariantRecipe {
  const char* NameCode;
  bool TrailFrame;  // the kp125t layout; else the Urbana one
  // Written to zones 0, 1 and 2 in this order. Third therefore paints the fenders on the Urbana
  // layout and the frame on the kp125t one.
  Color Tank, Fairing, Third;
};

// A new row is enough to add a bike: CustomizableBikeCodes reads this list, and registration and
// lookup follow from it.
const std::vector<VariantRecipe>& Variants() {
  static const std::vector<VariantRecipe> variants{
      {"sport300", false, {0.95f, 0.78f, 0.1f}, {0.1f, 0.1f, 0.12f}, {0.95f, 0.78f, 0.1f}},
      {"naked600", false, {0.2f, 0.62f, 0.22f}, {0.08f, 0.08f, 0.1f}, {0.3f, 0.3f, 0.32f}},
      {"trail450", true, {0.95f, 0.45f, 0.08f}, {0.96f, 0.96f, 0.96f}, {0.12f, 0.12f, 0.12f}},
      {"minimoto", false, {0.95f, 0.45f, 0.7f}, {0.98f, 0.98f, 0.98f}, {0.98f, 0.98f, 0.98f}},
      {"cafe250", false, {0.45f, 0.25f, 0.12f}, {0.9f, 0.85f, 0.72f}, {0.2f, 0.2f, 0.22f}},
  };
  return variants;
}

// Makes a variant's recipe on the first request and returns the stored one after that; an unknown
// code gives null. The pointer stays valid because a deque does not move its elements when more
// are added at the end.
const ModelRecipe* VariantOf(const std::string& nameCode) {
  static std::deque<ModelRecipe> made;  // stable addresses
  // Owns the rewritten store ids. PartRecipe keeps only a char pointer, and a growing vector could
  // move short strings and leave such pointers dangling.
  static std::deque<std::string> storeIds;
  for (auto& r : made)
    if (nameCode == r.NameCode) return &r;
  for (const auto& v : Variants()) {
    if (nameCode != v.NameCode) continue;
    // A copy, so the shared base recipe keeps its own colours and ids.
    ModelRecipe r = v.TrailFrame ? Kp125tRecipe() : UrbanaRecipe();
    r.NameCode = v.NameCode;
    r.Zones[0].DefaultColor = v.Tank;
    r.Zones[1].DefaultColor = v.Fairing;
    r.Zones[2].DefaultColor = v.Third;
    // Store parts get ids of their own bike ("<code>_engine_guard").
    for (auto& part : r.Parts) {
      if (part.StorePartId[0] == '\0') continue;
      std::string id = part.StorePartId;
      // Replaces all before the first underscore: "bike_engine_guard" becomes
      // "sport300_engine_guard", "kp125t_aux_lights" becomes "trail450_aux_lights". A store id in
      // the base recipes must contain an underscore, else substr gets npos and throws.
      id = std::string(v.NameCode) + id.substr(id.find('_'));
      part.StorePartId = storeIds.emplace_back(std::move(id)).c_str();
    }
    made.push_back(std::move(r));
    return &made.back();
  }
  return nullptr;
}

CustomizablePart& AddPartComponent(engine::SceneObject& o, const PartRecipe& p) {
  // The cast gives both branches of the conditional one type, the shared base; two sibling classes
  // have no common reference type by themselves.
  CustomizablePart& part = p.Removable ? static_cast<CustomizablePart&>(o.AddComponent<Code::Customization::RemovablePart>())
                                       : o.AddComponent<Code::Customization::SwitchablePart>();
  part.PartType = p.Type;
  part.AccessoryPosition = p.Mount;
  part.PartId = p.Id;
  part.DisplayName = p.DisplayName;
  part.Rarity = p.Rarity;
  // Built from the object name without the bike's code, so bikes with a part of the same name,
  // such as "Mirror Stock", share one icon path.
  part.Icon = std::string("Parts/") + p.ObjectName;
  part.DefaultState = p.Default;
  part.Bought = p.Default;  // a default part is free
  part.IsStoreBought = p.StorePartId[0] != '\0';
  part.StorePartId = p.StorePartId;
  part.Price = p.Price;
  return part;
}

// Turns a recipe into objects under root. Zones come first because the panels take their materials
// from them, and the model ends up with zones, sticker parents and parts in recipe order.
CustomizableObject& Build(engine::SceneObject& root, const ModelRecipe& recipe) {
  auto& model = root.AddComponent<CustomizableObject>();
  model.NameCode = recipe.NameCode;
  model.InvertedExhaust = recipe.InvertedExhaust;
  auto& holder = engine::SceneObject::Create("Customization", &root.GetTransform());

  for (auto& z : recipe.Zones) {
    Code::Customization::PaintablePart zone;
    zone.Name = z.Name;
    zone.Icon = z.Icon;
    zone.Material = engine::Material::Create(std::string(recipe.NameCode) + " " + z.Name, z.DefaultColor);
    zone.DefaultColor = z.DefaultColor;
    model.PaintableParts.push_back(std::move(zone));
  }

  auto& panels = engine::SceneObject::Create("Panels", &holder.GetTransform());
  for (auto& p : recipe.Panels) {
    // Panels of one zone get the zone's own material rather than a new one, so both side covers
    // follow a single paint change.
    auto material = p.Zone >= 0 ? model.PaintableParts[static_cast<size_t>(p.Zone)].Material
                                : engine::Material::Create(p.Name, kBlack);
    auto& panel = AddMesh(panels, p.Name, Shape::Box, p.Position, p.Size, std::move(material));
    if (p.StickerIndex < 0) continue;
    auto& parent = panel.AddComponent<Code::Stickers::StickerParent>();
    parent.Index = p.StickerIndex;
    parent.Name = p.StickerName;
    model.StickerParents.emplace_back(&parent);
  }

  for (auto& p : recipe.Parts) {
    auto& o = engine::SceneObject::Create(p.ObjectName, &holder.GetTransform());
    auto material = engine::Material::Create(p.ObjectName, p.Tint);
    AddMesh(o, "Mesh", p.MeshShape, p.Position, p.Size, material);
    // Only x changes sign: a mirror at x = 0.3 gets its twin at -0.3. Both hang under o, so
    // switching o on or off shows or hides the pair together.
    if (p.Pair) AddMesh(o, "Mesh Left", p.MeshShape, {-p.Position.x, p.Position.y, p.Position.z}, p.Size, material);
    model.Parts.emplace_back(&AddPartComponent(o, p));
    o.SetActive(p.Default);
  }
  return model;
}

}  // namespace

const std::vector<std::string>& CustomizableBikeCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> all{"bike", "kp125t"};
    for (const auto& v : Variants()) all.emplace_back(v.NameCode);
    return all;
  }();
  return codes;
}

CustomizableObject& AddBikeCustomizationUrbana(engine::SceneObject& root) { return Build(root, UrbanaRecipe()); }
CustomizableObject& AddBikeCustomizationKp125t(engine::SceneObject& root) { return Build(root, Kp125tRecipe()); }

// The two full recipes are matched before the variants. An unknown code logs an error, adds
// nothing to root and returns null, so a caller that uses the result must check it.
CustomizableObject* AddBikeCustomization(engine::SceneObject& root, const std::string& nameCode) {
  if (nameCode == "bike") return &AddBikeCustomizationUrbana(root);
  if (nameCode == "kp125t") return &AddBikeCustomizationKp125t(root);
  if (const auto* variant = VariantOf(nameCode)) return &Build(root, *variant);
  taConsole::ConsoleLog::Log("[Bike Customization] No customization data for bike \"" + nameCode + "\"",
                             taConsole::ConsoleLog::LogType::Error);
  return nullptr;
}

// Adds fixed shapes under a separate "Body" object with materials of their own; no
// CustomizableObject lists them, so paint and part changes pass them by.
void AddBikeDisplayBody(engine::SceneObject& root) {
  auto& body = engine::SceneObject::Create("Body", &root.GetTransform());
  auto frame = engine::Material::Create("Frame", kSteel);
  auto tyre = engine::Material::Create("Tyre", kBlack);
  AddMesh(body, "Frame", Shape::Box, {0, 0.65f, 0}, {0.12f, 0.3f, 1.0f}, frame);
  AddMesh(body, "Seat", Shape::Box, {0, 0.95f, -0.3f}, {0.24f, 0.08f, 0.55f}, tyre);
  AddMesh(body, "Fork", Shape::Box, {0, 0.75f, 0.62f}, {0.06f, 0.6f, 0.06f}, frame);
  AddMesh(body, "Handlebar", Shape::Cylinder, {0, 1.15f, 0.5f}, {0.03f, 0.03f, 0.6f}, frame)
      .GetTransform()
      .SetLocalEulerAngles({0, 90, 90});
  for (float z : {0.65f, -0.65f}) {
    // The centre height of 0.31 is half the 0.62 diameter, so the tyre just touches y = 0.
    auto& wheel = AddMesh(body, z > 0 ? "Front Wheel" : "Rear Wheel", Shape::Cylinder, {0, 0.31f, z}, {0.62f, 0.62f, 0.1f}, tyre);
    // Turns the cylinder's axis from y to x, across the bike, in place of the lengthwise turn
    // AddMesh gave it.
    wheel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    wheel.GetTransform().SetLocalScale({0.62f, 0.1f, 0.62f});
  }
}

// Registers builders under paths such as "Bikes/sport300/Customization". Each builder keeps its
// own copy of the code, so it can still run after this loop has ended.
void RegisterCustomizationModels() {
  for (const std::string& code : CustomizableBikeCodes())
    engine::Prefabs::Register("Bikes/" + code + "/Customization", [code](engine::SceneObject& root) {
      AddBikeDisplayBody(root);
      AddBikeCustomization(root, code);
    });
}

}  // namespace content
