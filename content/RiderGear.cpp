/*
 * Assembles helmet models from simple meshes and paints small icons pixel by pixel. One table,
 * kHelmets, feeds both: its rows become prefab builders in RegisterHelmetTemplates and discs in
 * the same colours in RegisterGearIcons. The two register functions share nothing but that
 * constant table, so neither relies on the other having run. Rider busts and currency discs come
 * from values written out in RegisterGearIcons.
 */
#include "content/RiderGear.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/RideLooks.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteAtlas.h"

namespace content {

namespace {

using engine::Color;

// A helmet is a shell sphere plus optional parts; a part whose flag is false is not built. Shell
// and Trim also colour the icon, so a change shows in both places.
struct HelmetLook {
  const char* Model;  // prefab name, as the catalogue names it
  const char* Icon;   // sprite name
  Color Shell, Trim;
  bool Visor = false, ChinGuard = false, Peak = false, Stripe = false, Spoiler = false, Goggles = false;
};

// The flags are positional and omitted ones stay false: Motocross's false, true, true gives a chin
// guard and a peak but no visor. A new flag belongs at the end of HelmetLook, or the existing rows
// change meaning.
const HelmetLook kHelmets[] = {
    {"Helmets/Open Face", "Helmets/open_face", {0.92f, 0.92f, 0.94f, 1}, {0.3f, 0.3f, 0.32f, 1}},
    {"Helmets/Full Face", "Helmets/full_face", {0.92f, 0.92f, 0.94f, 1}, {0.08f, 0.09f, 0.12f, 1}, true},
    {"Helmets/Motocross", "Helmets/motocross", {0.96f, 0.45f, 0.08f, 1}, {0.1f, 0.1f, 0.1f, 1}, false, true, true},
    {"Helmets/Retro", "Helmets/retro", {0.78f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.9f, 1}, false, false, false, true,
     false, true},
    {"Helmets/Racing", "Helmets/racing", {0.06f, 0.06f, 0.07f, 1}, {0.95f, 0.75f, 0.15f, 1}, true, false, false,
     false, true},
    {"Helmets/Azul", "Helmets/azul", {0.1f, 0.3f, 0.75f, 1}, {0.95f, 0.95f, 0.95f, 1}, true, false, false, true},
    {"Helmets/Ouro", "Helmets/ouro", {0.93f, 0.74f, 0.2f, 1}, {0.2f, 0.12f, 0.05f, 1}, true, false, false, false,
     true},
};

void BuildHelmet(engine::SceneObject& root, const HelmetLook& look) {
  root.SetName(look.Model);
  auto shell = engine::Material::Create(std::string(look.Model) + " Shell", look.Shell);
  auto trim = engine::Material::Create(std::string(look.Model) + " Trim", look.Trim);
  // The sphere's front lies at about z 0.14 (radius 0.15, shifted back 0.01), and the parts below
  // are placed against that surface. A new radius means moving them too.
  RideLooks::AddPart(root, "Shell", engine::Mesh::Sphere(0.15f, 14, 10), shell, {0, 0.01f, -0.01f});
  if (look.Visor) RideLooks::AddPart(root, "Visor", RideLooks::BoxMesh({0.2f, 0.07f, 0.05f}), trim, {0, 0, 0.13f});
  if (look.ChinGuard)
    RideLooks::AddPart(root, "Chin Guard", RideLooks::BoxMesh({0.16f, 0.06f, 0.08f}), shell, {0, -0.09f, 0.12f});
  if (look.Peak) RideLooks::AddPart(root, "Peak", RideLooks::BoxMesh({0.22f, 0.02f, 0.12f}), trim, {0, 0.07f, 0.16f});
  if (look.Stripe) RideLooks::AddPart(root, "Stripe", RideLooks::BoxMesh({0.05f, 0.04f, 0.3f}), trim, {0, 0.15f, 0});
  if (look.Spoiler)
    RideLooks::AddPart(root, "Spoiler", RideLooks::BoxMesh({0.18f, 0.03f, 0.06f}), trim, {0, 0.1f, -0.15f});
  if (look.Goggles)
    RideLooks::AddPart(root, "Goggles", RideLooks::BoxMesh({0.2f, 0.05f, 0.04f}), trim, {0, 0.05f, 0.14f});
}

// A round picture: a disc of colour fill with an optional band of colour band across
// it between the heights bandLow..bandHigh (0..1 of the picture).
void AddDisc(const std::string& name, Color fill, Color band, float bandLow, float bandHigh) {
  constexpr int kSize = 48;
  engine::SpriteAtlas::Add(name, kSize, kSize, [=](int x, int y) {
    // The added half samples pixel centres, which keeps the disc symmetrical.
    const float u = (x + 0.5f) / kSize - 0.5f, v = (y + 0.5f) / kSize - 0.5f;
    // The square root of 0.22 is about 0.47, so the disc's radius is some 22.5 of the 48 pixels;
    // the corners stay transparent.
    if (u * u + v * v > 0.22f) return Color{0, 0, 0, 0};
    const float h = (y + 0.5f) / kSize;
    return h >= bandLow && h <= bandHigh ? band : fill;
  });
}

// A rider's bust: head on shoulders in the jacket's colour.
void AddBust(const std::string& name, Color jacket, Color skin, Color hair) {
  constexpr int kSize = 48;
  engine::SpriteAtlas::Add(name, kSize, kSize, [=](int x, int y) {
    const float u = (x + 0.5f) / kSize - 0.5f, v = (y + 0.5f) / kSize;
    const float headU = u, headV = v - 0.62f;
    // The head is a circle centred 0.62 up with a radius of about 0.19, and its part above 0.72 is
    // hair.
    if (headU * headU + headV * headV < 0.035f) return v > 0.72f ? hair : skin;
    // The half width is 0.42 at the shoulders and narrows to 0.378 at the bottom edge.
    if (v < 0.42f && std::abs(u) < 0.42f - (0.42f - v) * 0.1f) return jacket;
    return Color{0, 0, 0, 0};
  });
}

}  // namespace

void RegisterHelmetTemplates() {
  for (const auto& look : kHelmets)
    engine::Prefabs::Register(look.Model, [look](engine::SceneObject& root) { BuildHelmet(root, look); });
}

void RegisterGearIcons() {
  // Without a visor the band starts at 2, above the greatest height of 47.5/48, so it is never
  // drawn. With one it covers pixel rows 22 to 28.
  for (const auto& look : kHelmets) AddDisc(look.Icon, look.Shell, look.Trim, look.Visor ? 0.45f : 2, 0.6f);
  AddDisc("Helmets/none", {0.35f, 0.35f, 0.38f, 1}, {0.85f, 0.2f, 0.2f, 1}, 0.45f, 0.55f);
  struct Bust {
    const char* Id;
    Color Jacket, Skin, Hair;
  };
  // Ids, jackets, skin and hair repeat the riders in RegisterRiderTemplates; change both together
  // so that a picture matches its rider.
  const Bust busts[] = {
      {"ch00", {0.16f, 0.30f, 0.62f, 1}, {0.85f, 0.66f, 0.52f, 1}, {0.20f, 0.13f, 0.08f, 1}},
      {"ch02m", {0.70f, 0.14f, 0.12f, 1}, {0.55f, 0.38f, 0.27f, 1}, {0.05f, 0.05f, 0.05f, 1}},
      {"ch01f", {0.48f, 0.22f, 0.62f, 1}, {0.92f, 0.74f, 0.62f, 1}, {0.55f, 0.30f, 0.12f, 1}},
      {"ch03f", {0.12f, 0.55f, 0.35f, 1}, {0.45f, 0.30f, 0.22f, 1}, {0.08f, 0.06f, 0.05f, 1}},
      {"ch04m", {0.92f, 0.78f, 0.15f, 1}, {0.78f, 0.58f, 0.45f, 1}, {0.6f, 0.6f, 0.6f, 1}},
  };
  for (const auto& b : busts) AddBust(std::string("RiderIcons/") + b.Id, b.Jacket, b.Skin, b.Hair);
  AddDisc("Currency/Money", {0.35f, 0.8f, 0.35f, 1}, {0.2f, 0.55f, 0.2f, 1}, 0.4f, 0.6f);
  AddDisc("Currency/Diamond", {0.4f, 0.75f, 1, 1}, {0.75f, 0.92f, 1, 1}, 0.55f, 0.7f);
}

}  // namespace content
