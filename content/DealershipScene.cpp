/*
 * Builds the dealership in code: the sprites, the showroom, the camera, the whole screen, and one
 * display-model prefab for each customizable bike code. Register hands Build and the model
 * builders over to be run later. Build adds the loader, controller and info presenter to one root
 * object, and the helpers fill their reference fields as they create the widgets. The screen is
 * built last because its helpers need those components to exist. Object names matter, as the
 * console class finds its buttons by path.
 */
#include "content/DealershipScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "content/BikeCustomization.h"
#include "content/ConsoleKeys.h"
#include "content/UiKit.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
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
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/console/ConsoleLog.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "menus/dealership/BikeButton.h"
#include "menus/dealership/BikeInfoPresenter.h"
#include "menus/dealership/BikePresentationController.h"
#include "menus/dealership/DealershipBikeLoader.h"
#include "menus/dealership/DealershipCamera.h"
#include "menus/dealership/DealershipController.h"
#include "menus/garage/GarageCatalogue.h"

namespace content {

using engine::Color;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Code::Dealership::DealershipController;
namespace kit = content::ui;

namespace {

// These two names tie the drawing to its users: AddShopSprites draws the pictures under them,
// while the top bar and the bike buttons refer to them by name. A changed name has to stay the
// same on both sides.
constexpr const char* kMoneyIcon = "Shop/Money";
constexpr const char* kDiamondIcon = "Shop/Diamond";

// The colour a bike is known by (its tank), for its icon.
Color BikeColour(const std::string& code) {
  // Made on the first call and kept for later ones. The keys are bike ids, matched exactly.
  static const std::map<std::string, Color> colours{
      {"bike", {0.72f, 0.08f, 0.1f}},      {"kp125t", {0.05f, 0.25f, 0.62f}}, {"sport300", {0.95f, 0.78f, 0.1f}},
      {"naked600", {0.2f, 0.62f, 0.22f}}, {"trail450", {0.95f, 0.45f, 0.08f}}, {"minimoto", {0.95f, 0.45f, 0.7f}},
      {"cafe250", {0.45f, 0.25f, 0.12f}}};
  auto it = colours.find(code);
  // A bike that isn't in the table gets a mid grey, so a new catalogue entry still has an icon and
  // a badge before it is given a colour here.
  return it == colours.end() ? Color{0.6f, 0.6f, 0.6f} : it->second;
}

// A side view: two wheels, the frame and the tank in the bike's colour.
void AddBikeIcon(const std::string& name, Color paint) {
  // The painter is asked for each pixel, with y counting up from the wheels to the handlebar. The
  // tests run in order and the first match wins, so earlier parts lie over later ones: pixel (46,
  // 47) is inside both the tank and the seat, and comes out as tank.
  engine::SpriteAtlas::Add(name, 120, 72, [paint](int x, int y) {
    const auto disc = [&](float cx, float cy, float r) { return std::hypot(x - cx, y - cy) < r; };
    // A tyre is a ring, 17 pixels in radius with a hole of 7. Pixels in the hole fall through to
    // the tests below, which is how the fork reaches into the front wheel: (92, 22) is about 4.5
    // from that wheel's centre and ends up fork grey.
    if (disc(24, 20, 17) && !disc(24, 20, 7)) return Color{0.1f, 0.1f, 0.11f, 1};
    if (disc(96, 20, 17) && !disc(96, 20, 7)) return Color{0.1f, 0.1f, 0.11f, 1};
    if (y >= 36 && y < 50 && x >= 44 && x < 84) return paint;                     // tank
    if (y >= 46 && y < 52 && x >= 22 && x < 50) return Color{0.12f, 0.12f, 0.12f, 1};  // seat
    if (y >= 24 && y < 36 && x >= 30 && x < 90) return Color{0.5f, 0.5f, 0.53f, 1};    // frame and engine
    if (x >= 88 && x < 94 && y >= 20 && y < 60) return Color{0.55f, 0.55f, 0.58f, 1};  // fork
    if (y >= 58 && y < 62 && x >= 80 && x < 104) return Color{0.2f, 0.2f, 0.2f, 1};    // handlebar
    // Whatever no part claimed is transparent, so the button's background shows around the bike.
    return Color{0, 0, 0, 0};
  });
}

// A brand badge: a rounded band in the brand's colour with a white chevron.
void AddLogo(const std::string& name, Color colour) {
  engine::SpriteAtlas::Add(name, 160, 64, [colour](int x, int y) {
    // Distances from the middle of the 160 by 64 picture. The halves come from pixel indices
    // running 0 to 159 and 0 to 63, and make the badge exactly symmetric.
    const float dx = std::fabs(x - 79.5f), dy = std::fabs(y - 31.5f);
    // The band reaches 76 to the sides and 28 up and down, with corners rounded by circles of
    // radius 16 centred at (60, 12); 60 + 16 and 12 + 16 give the same limits, so the edges meet
    // smoothly. Pixel (153, 57) has dx 73.5 and dy 25.5, about 19.1 from the corner's centre, and
    // is cut away.
    if (dx > 76 || dy > 28 || (dx > 60 && dy > 12 && std::hypot(dx - 60, dy - 12) > 16)) return Color{0, 0, 0, 0};
    // The chevron is a V with its tip at y 12, rising 1.1 per pixel to both sides and less than 6
    // thick either way. At x 100, dx is 20.5 and the stroke's middle is at 34.55, so rows 29 to 40
    // are white.
    if (dx < 36 && std::fabs((y - 12.f) - dx * 1.1f) < 6) return Color{1, 1, 1, 1};
    return colour;
  });
}

}  // namespace

// May be called again at no cost in duplicates: a name the atlas already holds is left as it is.
// It reads the bike catalogue, so that has to be available by then.
void AddShopSprites() {
  // The money icon stands for both currency icons here, since the two are added together. A third
  // one put inside this block would depend on the same test.
  if (!engine::SpriteAtlas::Has(kMoneyIcon)) {
    engine::SpriteAtlas::Add(kMoneyIcon, 48, 48, [](int x, int y) {
      const float r = std::hypot(x - 23.5f, y - 23.5f);
      // A coin of radius 23 with a darker rim from 19 outwards; the corners beyond it stay
      // transparent.
      if (r > 23) return Color{0, 0, 0, 0};
      return r > 19 ? Color{0.2f, 0.55f, 0.2f, 1} : Color{0.35f, 0.8f, 0.35f, 1};
    });
    engine::SpriteAtlas::Add(kDiamondIcon, 48, 48, [](int x, int y) {
      // A rhombus: 20 to each side, and 20 / 0.8 = 25 up and down. The picture ends 23.5 from its
      // centre, so the top and bottom points are trimmed to a flat tip two pixels wide.
      return std::fabs(x - 23.5f) + std::fabs(y - 23.5f) * 0.8f < 20 ? Color{0.45f, 0.8f, 1, 1} : Color{0, 0, 0, 0};
    });
  }
  for (const auto& bike : Code::Garage::BikeCatalogue()->Data) {
    // Bikes may share an icon or a logo name. The first one in catalogue order then draws it, and
    // its colour is what the later ones show as well.
    if (!engine::SpriteAtlas::Has(bike.Icon)) AddBikeIcon(bike.Icon, BikeColour(bike.BikeId));
    if (!engine::SpriteAtlas::Has(bike.LogoPath)) AddLogo(bike.LogoPath, BikeColour(bike.BikeId));
  }
}

namespace {

// The console's hand on the dealership, for scripted runs: "dealership <bike id>" taps
// that bike's button, "dealership buy" the buy button, "dealership back" leaves.
class DealershipKeys : public ConsoleKeys {
 protected:
  const char* Key() const override { return "dealership"; }
  void Run(const std::string& what) override {
    // Any word other than "buy" and "back" is taken as a bike id and appended to the list's path.
    // The paths repeat the object names given in BuildScreen and BikeButtonFor, so a renamed
    // widget has to be renamed here too.
    const std::string path = what == "buy"    ? "Dealership Canvas/Buy"
                             : what == "back" ? "Dealership Canvas/Top Bar/Back"
                                              : "Dealership Canvas/Bikes/View/Content/" + what;
    // An unknown id ends up here with a warning in the console, and the run goes on.
    if (!Tap(path))
      taConsole::ConsoleLog::Log("[Dealership] No shown button for '" + what + "' (a bike id, buy or back)",
                                 taConsole::ConsoleLog::LogType::Warning);
  }
};

// A plain box under parent, with position local to it. The size goes into the mesh and the
// transform's scale is left alone, so a child such as the headlight's glow isn't stretched along
// with the box.
engine::SceneObject& Block(const std::string& name, engine::Transform& parent, const Vec3& position, const Vec3& size,
                           const std::shared_ptr<engine::Material>& material) {
  auto& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(position);
  o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
  return o;
}

// The display model of a bike: body, default look, lights, smoke, sound and shots. The
// stand it goes on is at the world's origin, so the shots are written in world space.
void BuildDealershipModel(engine::SceneObject& root, const std::string& code) {
  AddBikeDisplayBody(root);
  AddBikeCustomization(root, code);
  // The presenter's fields are filled in below with objects made under this same root, so a part
  // added to the model has to be handed to it here to take part in the show.
  auto& show = root.AddComponent<Code::Dealership::BikePresentationController>();

  auto& t = root.GetTransform();
  // The static materials are created with the first model and shared by the later ones. Changing
  // one at run time would change the lights of the other bikes too.
  static auto headlight = engine::Material::Create("Headlight", {1, 0.97f, 0.8f, 1}, engine::ShaderKind::Unlit);
  static auto taillight = engine::Material::Create("Tail Light", {1, 0.1f, 0.08f, 1}, engine::ShaderKind::Unlit);
  auto& head = Block("Headlight Beam", t, {0, 1.1f, 0.7f}, {0.16f, 0.1f, 0.04f}, headlight);
  // The glow is a child of the beam, so the list of lights needs just the beam: switching that off
  // takes the glow with it.
  auto& headGlow = engine::SceneObject::Create("Headlight Glow", &head.GetTransform());
  auto& glow = headGlow.AddComponent<engine::Light>();
  glow.Type = engine::LightType::Point;
  glow.LightColor = {1, 0.95f, 0.8f, 1};
  glow.Intensity = 1.5f;
  glow.Range = 4;
  auto& tail = Block("Tail Light", t, {0, 0.95f, -0.85f}, {0.14f, 0.05f, 0.03f}, taillight);
  show._lights = {&head, &tail};

  static auto smokeMaterial =
      engine::Material::Create("Exhaust Smoke", {0.8f, 0.8f, 0.82f, 0.35f}, engine::ShaderKind::Transparent);
  auto& smoke = engine::SceneObject::Create("Smoke", &t);
  // The four puffs trail back, up and outwards while growing: the first sits at (0.22, 0.45,
  // -0.95) with size 0.08, the last at (0.37, 0.69, -1.49) with size 0.20.
  for (int i = 0; i < 4; ++i) {
    auto& puff = engine::SceneObject::Create("Puff", &smoke.GetTransform());
    puff.GetTransform().SetLocalPosition({0.22f + 0.05f * i, 0.45f + 0.08f * i, -0.95f - 0.18f * i});
    puff.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.08f + 0.04f * i, 10, 8), smokeMaterial);
  }
  show._smoke = &smoke;

  auto& startup = root.AddComponent<engine::AudioSource>();
  // The clip is looked up under the bike's code followed by "_00". It loops, and with
  // play-on-awake off the model stays silent until something starts it.
  startup.SetClip(engine::AudioResources::TryLoad(code + "_00/exhaust_idle"));
  startup.SetLoop(true);
  startup.SetPlayOnAwake(false);
  show._startup = &startup;
  // A second source on its own object, so a shot's sound doesn't have to replace the looping clip
  // on the first one.
  auto& fxObject = engine::SceneObject::Create("Shot FX", &t);
  auto& fx = fxObject.AddComponent<engine::AudioSource>();
  fx.SetPlayOnAwake(false);
  show._fxs = &fx;

  // The three look points are children of the model and turn with whatever it is placed under,
  // unlike the camera positions in the shots, which are plain world coordinates. Moving the stand
  // away from the origin would separate the two.
  auto& front = engine::SceneObject::Create("Look Front", &t);
  front.GetTransform().SetLocalPosition({0, 0.9f, 0.6f});
  auto& middle = engine::SceneObject::Create("Look Middle", &t);
  middle.GetTransform().SetLocalPosition({0, 0.75f, 0});
  auto& rear = engine::SceneObject::Create("Look Rear", &t);
  rear.GetTransform().SetLocalPosition({0, 0.6f, -0.8f});
  // The first shot's clip is common to the bikes, the second comes from the bike's own folder, and
  // the third has none, so code that plays a shot has to accept a null clip.
  show._shots = {
      {1.6f, {2.4f, 0.7f, 1.2f}, {0.9f, 0.9f, 2.6f}, &front, engine::AudioResources::TryLoad("Ignition")},
      {1.8f, {-2.6f, 1.3f, -1.0f}, {-2.6f, 1.1f, 1.4f}, &middle, engine::AudioResources::TryLoad(code + "_00/rev")},
      {1.6f, {1.0f, 0.5f, -2.6f}, {2.2f, 1.4f, -2.2f}, &rear, nullptr},
  };
}

// The result of GetComponent is dereferenced at once: the component passed in must sit on an
// object that has a RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.GetSceneObject().GetComponent<engine::RectTransform>(); }

void BuildShowroom(engine::SceneObject& root, Code::Dealership::DealershipBikeLoader& loader) {
  auto& t = root.GetTransform();
  auto wall = engine::Material::Create("Showroom Wall", {0.16f, 0.17f, 0.2f, 1});
  auto stripe = engine::Material::Create("Showroom Stripe", {0.96f, 0.62f, 0.1f, 1}, engine::ShaderKind::Unlit);
  auto under = engine::Material::Create("Showroom Under Floor", {0.04f, 0.04f, 0.05f, 1});
  // The floor is see-through at 0.72 opacity, which lets the mirrored bike below it show faintly
  // as a reflection. An opaque material here would hide it.
  auto gloss = engine::Material::Create("Showroom Floor", {0.1f, 0.1f, 0.12f, 0.72f}, engine::ShaderKind::Transparent);
  // The dark plane closes the view beneath the glossy floor. At 2.5 down it leaves room for the
  // upside-down bike, whose headlight, 1.1 high on the model, hangs at -1.1.
  Block("Under Floor", t, {0, -2.5f, 0}, {30, 0.1f, 30}, under);
  // Centred at -0.01 and 0.02 thick, so its top is at y 0, the plane the reflection is mirrored
  // in.
  Block("Floor", t, {0, -0.01f, 0}, {30, 0.02f, 30}, gloss);
  Block("Back Wall", t, {0, 3, 6}, {30, 8, 0.2f}, wall);
  Block("Left Wall", t, {-8, 3, 0}, {0.2f, 8, 30}, wall);
  Block("Right Wall", t, {8, 3, 0}, {0.2f, 8, 30}, wall);
  Block("Stripe", t, {0, 2.4f, 5.85f}, {16, 0.12f, 0.05f}, stripe);
  auto& sun = engine::SceneObject::Create("Showroom Light", &t);
  sun.AddComponent<engine::Light>().Intensity = 1.1f;
  sun.GetTransform().SetEulerAngles({55, -35, 0});
  // Ambient light and fog are shared static settings, not parts of the root, so they are set
  // explicitly with the showroom.
  engine::RenderSettings::AmbientLight = {0.45f, 0.45f, 0.5f};
  engine::RenderSettings::Fog = false;

  auto& holder = engine::SceneObject::Create("Bike Holder", &t);
  holder.GetTransform().SetEulerAngles({0, 145, 0});
  auto& reflection = engine::SceneObject::Create("Bike Reflection Holder", &t);
  // The same 145 degrees as the real holder. If the two differed, the reflection would no longer
  // line up with the bike above it.
  reflection.GetTransform().SetEulerAngles({0, 145, 0});
  // Scaling y by -1 mirrors the copy through the floor: a point at height 0.9 appears at -0.9,
  // while x and z stay put.
  reflection.GetTransform().SetLocalScale({1, -1, 1});
  loader._bikeHolder = &holder;
  loader._bikeReflectionHolder = &reflection;
}

Code::Dealership::BikeButton& BikeButtonFor(const Game::Scriptables::BikeData& bike, engine::RectTransform& row,
                                            DealershipController& controller) {
  // The object is named after the bike's id, which is how the console command finds it. The
  // button's own white image serves as the frame, seen around the smaller panel laid over it.
  auto& button = kit::PushButton(bike.BikeId, row, {0, 1}, {0, 0}, {250, 200}, "", {1, 1, 1, 1});
  // The row's layout group sets the size of its children, so 250 by 200 has to be given as a
  // preferred size too and not just as the rect's.
  auto& layout = button.GetSceneObject().AddComponent<engine::LayoutElement>();
  layout.SetPreferredWidth(250);
  layout.SetPreferredHeight(200);
  auto& rect = RectOf(button);
  auto& bikeButton = button.GetSceneObject().AddComponent<Code::Dealership::BikeButton>();
  bikeButton._bikeId = bike.BikeId;
  bikeButton._frame = button.GetSceneObject().GetComponent<engine::Image>();
  bikeButton._hardCurrencyIcon = kDiamondIcon;
  bikeButton._softCurrencyIcon = kMoneyIcon;
  // Centred and 16 smaller in both directions, this leaves an 8 unit border of the frame visible:
  // (250 - 234) / 2 and (200 - 184) / 2.
  auto& back = kit::Panel("Back", rect, {0.5f, 0.5f}, {0, 0}, {234, 184}, {0.12f, 0.13f, 0.17f, 1});
  RectOf(back).SetPivot({0.5f, 0.5f});
  // The layers on top of the button give up raycasts so that taps land on the button's own image.
  back.SetRaycastTarget(false);
  auto& picture = kit::Panel("Picture", rect, {0.5f, 1}, {0, -16}, {200, 120}, {1, 1, 1, 1});
  picture.SetType(engine::ImageType::Simple);
  picture.SetRaycastTarget(false);
  bikeButton._bikePicture = &picture;
  auto& icon = kit::Panel("Price Icon", rect, {0.5f, 0}, {-80, 16}, {40, 40}, {1, 1, 1, 1});
  icon.SetType(engine::ImageType::Simple);
  icon.SetRaycastTarget(false);
  bikeButton._priceIcon = &icon;
  bikeButton._priceValue = &kit::Label("Price", rect, {0.5f, 0}, {20, 12}, {170, 48}, "", 32);
  bikeButton._priceValue->SetRaycastTarget(false);
  // Made after the picture and the price, so the shade lies over them. The level in its text is
  // fixed at build time; afterwards the overlay is just switched on or off.
  auto& locked = kit::Panel("Locked", rect, {0.5f, 0.5f}, {0, 0}, {234, 184}, {0, 0, 0, 0.7f});
  RectOf(locked).SetPivot({0.5f, 0.5f});
  locked.SetRaycastTarget(false);
  kit::Label("Text", locked, {0.5f, 0.5f}, {0, 0}, {220, 60}, "Nível " + std::to_string(bike.UnlockLevel), 34)
      .SetRaycastTarget(false);
  bikeButton._lockedFrame = &locked.GetSceneObject();
  locked.GetSceneObject().SetActive(false);
  // The listener holds a Ref and tests it on each tap, so an empty one makes the tap do nothing.
  button.OnClick.AddListener([ref = Ref<Code::Dealership::BikeButton>(&bikeButton)] {
    if (ref) ref->SelectBike();
  });
  // The buttons are appended as they are made, so the controller's list follows the catalogue's
  // order.
  controller._bikeButtons.emplace_back(&bikeButton);
  return bikeButton;
}

void BuildScreen(engine::SceneObject& root, DealershipController& controller,
                 Code::Dealership::BikeInfoPresenter& info) {
  auto& canvas = kit::MakeCanvas("Dealership Canvas", 10, &root.GetTransform());
  // Binds a button to one of the controller's methods through a member pointer. The listener
  // copies the Ref and the pointer, so it stays usable after this local helper is gone.
  auto onClick = [&controller](engine::Button& b, void (DealershipController::*method)()) {
    b.OnClick.AddListener([ref = Ref<DealershipController>(&controller), method] {
      if (ref) (ref.Get()->*method)();
    });
  };

  auto& bar = kit::Panel("Top Bar", canvas, {0.5f, 1}, {0, 0}, {1920, 110}, {0.05f, 0.06f, 0.09f, 0.85f});
  auto& barRect = RectOf(bar);
  onClick(kit::PushButton("Back", barRect, {0, 0.5f}, {30, 0}, {260, 80}, "Voltar", kit::kQuietButtonColor), &DealershipController::ReturnToMainMenu);
  kit::Label("Title", barRect, {0.5f, 0.5f}, {0, 0}, {700, 80}, "Concessionária", 50);
  kit::Panel("Money Icon", barRect, {1, 0.5f}, {-600, 0}, {56, 56}, {1, 1, 1, 1}).SetSprite(kMoneyIcon);
  controller._softCurrencyAmount =
      &kit::Label("Money", barRect, {1, 0.5f}, {-340, 0}, {240, 70}, "0", 40, engine::TextAnchor::MiddleLeft);
  kit::Panel("Diamond Icon", barRect, {1, 0.5f}, {-250, 0}, {56, 56}, {1, 1, 1, 1}).SetSprite(kDiamondIcon);
  controller._hardCurrencyAmount =
      &kit::Label("Diamonds", barRect, {1, 0.5f}, {-30, 0}, {180, 70}, "0", 40, engine::TextAnchor::MiddleLeft);

  // The bike on show.
  auto& infoPanel = kit::Panel("Info", canvas, {1, 1}, {-30, -130}, {560, 500});
  auto& infoRect = RectOf(infoPanel);
  info._name = &kit::Label("Name", infoRect, {0.5f, 1}, {0, -20}, {520, 70}, "", 46);
  auto& logo = kit::Panel("Logo", infoRect, {0.5f, 1}, {0, -100}, {200, 80}, {1, 1, 1, 1});
  logo.SetType(engine::ImageType::Simple);
  info._logo = &logo;
  // One row of the stat table: the object's name, the caption the player reads, and where in the
  // info presenter to store the row's text and bar. The pointers let one loop fill eight separate
  // fields.
  struct Stat {
    const char* name;
    const char* caption;
    engine::Ref<engine::Text>* text;
    engine::Ref<engine::Image>* bar;
  };
  const Stat stats[] = {{"Power", "Potência", &info._power, &info._powerBar},
                        {"Torque", "Torque", &info._torque, &info._torqueBar},
                        {"Accel", "0-100 km/h", &info._accel, &info._accelBar},
                        {"Top Speed", "Velocidade máx.", &info._topSpeed, &info._topSpeedBar}};
  // Rows start at -190 and step down by 72, to -262, -334 and -406. A bar lies 50 under its row,
  // so the last is at -456 and still fits the panel's height of 500. A fifth row would not.
  float y = -190;
  for (const auto& s : stats) {
    kit::Label(std::string(s.name) + " Caption", infoRect, {0, 1}, {30, y}, {280, 48}, s.caption, 30,
               engine::TextAnchor::MiddleLeft);
    *s.text = &kit::Label(s.name, infoRect, {1, 1}, {-30, y}, {220, 48}, "", 32, engine::TextAnchor::MiddleRight);
    auto& track = kit::Panel(std::string(s.name) + " Bar", infoRect, {0, 1}, {30, y - 50}, {500, 12},
                             {0.05f, 0.05f, 0.07f, 1});
    // The fill has the full size of its track and is revealed by its fill amount, so showing a
    // value doesn't touch the rect.
    auto& fill = kit::Panel("Fill", track, {0, 0.5f}, {0, 0}, {500, 12}, kit::kButtonColor);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    *s.bar = &fill;
    y -= 72;
  }
  // The bars are filled against the best of the range.
  for (const auto& bike : Code::Garage::BikeCatalogue()->Data) {
    // Each best starts from the presenter's own initial value and can just rise here, so that
    // value has to be at or below the real figures.
    info._bestPower = std::max(info._bestPower, static_cast<float>(bike.Power));
    info._bestTorque = std::max(info._bestTorque, bike.Torque);
    info._bestTopSpeed = std::max(info._bestTopSpeed, static_cast<float>(bike.TopSpeed));
    // The time is stored as text, of which strtof reads the leading number: "4.5 s" gives 4.5.
    // Lower is better here, so text without a number, which reads as 0, is skipped; otherwise it
    // would win as the best time.
    if (const float accel = std::strtof(bike.Accel.c_str(), nullptr); accel > 0)
      info._bestAccel = std::min(info._bestAccel, accel);
  }
  controller._bikeInfoPanel = &infoPanel.GetSceneObject();

  auto& buy = kit::PushButton("Buy", canvas, {1, 0}, {-30, 300}, {460, 110}, "COMPRAR", kit::kButtonColor, 48);
  onClick(buy, &DealershipController::Buy);
  controller._buyButton = &buy;
  auto& noCash = kit::PushButton("No Cash", canvas, {1, 0}, {-30, 300}, {460, 110}, "Saldo insuficiente",
                                 kit::kQuietButtonColor, 38);
  controller._noCashButton = &noCash;
  // Both buttons occupy the same place, so they are meant to be shown one at a time. They start
  // hidden, until the controller decides which one applies.
  buy.GetSceneObject().SetActive(false);
  noCash.GetSceneObject().SetActive(false);

  // The row of bikes, scrolled sideways.
  auto& bikes = kit::Rect("Bikes", canvas, {0.5f, 0}, {0, 20}, {1860, 260});
  // Centred pivot: the content's anchors are read from the view's centre.
  auto& view = kit::Panel("View", bikes, {0.5f, 1}, {0, -110}, {1860, 220}, {0, 0, 0, 0.35f});
  RectOf(view).SetPivot({0.5f, 0.5f});
  // Clips the buttons that are scrolled past the view's edges.
  view.GetSceneObject().AddComponent<engine::RectMask2D>();
  auto& content = engine::SceneObject::Create("Content", &view.GetSceneObject().GetTransform())
                      .AddComponent<engine::RectTransform>();
  // Anchored and pivoted at the top left, so the content grows to the right as it gets wider and
  // the first bike stays at the start.
  content.SetAnchors({0, 1}, {0, 1});
  content.SetPivot({0, 1});
  content.SetSizeDelta({1860, 220});
  auto& layout = content.GetSceneObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(16);
  // With 10 above and 10 below, the content's 220 leaves exactly the 200 a button asks for.
  layout.SetPadding({16, 16, 10, 10});
  layout.SetChildControlWidth(true);
  layout.SetChildControlHeight(true);
  // Without this a short row would be stretched over the whole width instead of keeping its 250
  // wide buttons.
  layout.SetChildForceExpandWidth(false);
  // The fitter takes over the width, so 1860 above is just a starting value. Seven bikes, for
  // instance, need 32 + 7 * 250 + 6 * 16 = 1878, which is slightly wider than the view and
  // therefore scrolls.
  content.GetSceneObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetVertical(false);
  auto& track = kit::Panel("Scrollbar", bikes, {0.5f, 0}, {0, 0}, {1860, 24}, {0.1f, 0.1f, 0.12f, 1});
  auto& handle = kit::Panel("Handle", track, {0, 0.5f}, {0, 0}, {300, 24}, kit::kButtonColor);
  auto& scrollbar = track.GetSceneObject().AddComponent<engine::Scrollbar>();
  scrollbar.SetHandleRect(&RectOf(handle));
  scroll.SetHorizontalScrollbar(&scrollbar);
  controller.bikeListParent = &content.GetSceneObject();
  controller.bikeButtonsHorizontalScrollBar = &scrollbar;
  controller._bikesPanel = &bikes.GetSceneObject();
  // Comes after the layout is set up and creates the buttons inside it, adding them to the
  // controller on the way.
  for (const auto& bike : Code::Garage::BikeCatalogue()->Data) BikeButtonFor(bike, content, controller);

  // No garage slot is free.
  auto& cantBuy = kit::Fill("Cant Buy Panel", canvas);
  // The shade covers the screen and takes the taps, so nothing behind the message can be pressed
  // while it is open.
  cantBuy.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  auto& box = kit::Panel("Box", cantBuy, {0.5f, 0.5f}, {0, 0}, {900, 420});
  auto& boxRect = RectOf(box);
  boxRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", boxRect, {0.5f, 1}, {0, -36}, {840, 70}, "Garagem cheia", 48);
  kit::Label("Message", boxRect, {0.5f, 0.5f}, {0, 20}, {820, 150},
             "Venda uma moto na garagem para liberar uma vaga.", 34)
      .SetWordWrap(true);
  onClick(kit::PushButton("OK", boxRect, {0.5f, 0}, {0, 40}, {360, 90}, "OK"), &DealershipController::CloseCantBuyPanel);
  controller._cantBuyPanel = &cantBuy.GetSceneObject();
  cantBuy.GetSceneObject().SetActive(false);
}

}  // namespace

void DealershipScene::Build(engine::Scene&) {
  // The pictures are drawn before the widgets that refer to them by name are made.
  AddShopSprites();
  auto& root = engine::SceneObject::Create("Dealership");
  // Opens the building phase that EndBuilding closes with the same root. In between, components
  // already exist while their references are still being filled in.
  engine::World::Get().BeginBuilding(root);
  auto& loader = root.AddComponent<Code::Dealership::DealershipBikeLoader>();
  BuildShowroom(root, loader);

  auto& cameraObject = engine::SceneObject::Create("Dealership Camera", &root.GetTransform());
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({-0.5f, 1.45f, -3.7f});
  cameraObject.GetTransform().SetEulerAngles({12, 10, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.08f, 0.08f, 0.1f, 1};
  cameraObject.AddComponent<Code::Dealership::DealershipCamera>();

  auto& controller = root.AddComponent<DealershipController>();
  root.AddComponent<DealershipKeys>();
  auto& info = root.AddComponent<Code::Dealership::BikeInfoPresenter>();
  // The controller gets its helpers here; its widget references are filled by BuildScreen.
  controller._bikeInfoPresenter = &info;
  controller._dealershipBikeLoader = &loader;
  BuildScreen(root, controller, info);
  engine::World::Get().EndBuilding(root);
}

void DealershipScene::Register() {
  engine::SceneManager::Register(kDealershipScene, Path, Name, Build);
  // The builder runs later than this loop, so it captures the code by value. The prefab's name
  // carries the same code that the clips are looked up by.
  for (const std::string& code : CustomizableBikeCodes())
    engine::Prefabs::Register("Bikes/" + code + "/Dealership",
                              [code](engine::SceneObject& root) { BuildDealershipModel(root, code); });
}

}  // namespace content
