/*
 * Builds the whole riding HUD in code, as one tree under a canvas laid out for 1280 by 720. Small
 * helpers make rects, labels, buttons and sticks; the Build functions arrange them, put presenters
 * on them and fill the presenters' reference fields. Taps travel from a button's listener, through
 * a Ref, to a presenter's method. Later siblings lie over earlier ones, so the order of creation
 * decides what covers what. Without controls, both the touch controls and the walking canvas are
 * left out.
 */
#include "content/GameHud.h"

#include <string>

#include "bike/camera/BikeCameraChanger.h"
#include "bike/hud/BikeGauges.h"
#include "bike/hud/GameUIController.h"
#include "bike/hud/UIBikePosesPresenter.h"
#include "bike/hud/UIThirdPersonRpm.h"
#include "bike/hud/UIToastsAndReticle.h"
#include "bike/player/UIInputControllers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"

namespace content {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using Game::Presenters::GameUIController;

constexpr int kHudSortingOrder = 50;  // over the world, under the console
constexpr Color kPanelShade{0.02f, 0.03f, 0.06f, 0.78f};
constexpr Color kButtonColour{0.16f, 0.18f, 0.24f, 0.95f};
constexpr Color kAccent{1.f, 0.62f, 0.1f, 1.f};

// The anchor is used as the pivot too, so position is the offset of the rect's matching corner
// from the parent's: anchor (1, 0) with (-24, 24) leaves 24 units to the right edge and to the
// bottom. A caller that sets another pivot afterwards changes which point the position refers to.
RectTransform& Rect(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& r = engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

RectTransform& Stretch(const std::string& name, engine::Component& parent) {
  auto& r = engine::SceneObject::Create(name, &parent.GetTransform()).AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the rect exactly as large as its
  // parent, and it follows the parent when that is resized.
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  return r;
}

engine::Text& Label(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto& label = Rect(name, parent, anchor, position, size).GetSceneObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(Color::White());
  label.SetAlignment(align);
  // Labels don't take raycasts, so a caption on top of a button leaves the tap to the button.
  label.SetRaycastTarget(false);
  return label;
}

engine::Button& PushButton(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& caption, float fontSize = 30) {
  auto& rect = Rect(name, parent, anchor, position, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor(kButtonColour);
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  // The image is both the visible background and the area that can be tapped.
  button.SetTargetGraphic(&image);
  Label("Text", rect, {0.5f, 0.5f}, {}, size, caption, fontSize);
  return button;
}

// A full-screen shaded panel with a centred box and a title (the builder switches it off
// once its presenter is on it).
RectTransform& Panel(const std::string& name, engine::Component& parent, const std::string& title, Vec2 boxSize) {
  // The result is the inner box, where callers put their widgets. The full-screen object, which
  // carries the presenter and is switched on and off, is the box's parent.
  auto& panel = Stretch(name, parent);
  panel.GetSceneObject().AddComponent<engine::Image>().SetColor(kPanelShade);  // takes the taps behind it
  auto& box = Rect("Box", panel, {0.5f, 0.5f}, {}, boxSize);
  box.SetPivot({0.5f, 0.5f});
  box.GetSceneObject().AddComponent<engine::Image>().SetColor({0.09f, 0.1f, 0.14f, 0.96f});
  auto& t = Label("Title", box, {0.5f, 1}, {0, -24}, {boxSize.x - 40, 64}, title, 46);
  t.SetColor(kAccent);
  return box;
}

// A hold button: its caption on a round-cornered square.
Game::Presenters::UIThrottleButton& HoldButton(const std::string& name, engine::Component& parent, Vec2 anchor,
                                               Vec2 position, Vec2 size, const std::string& caption) {
  auto& rect = Rect(name, parent, anchor, position, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor({1, 1, 1, 0.22f});
  // The same component serves every hold button here: brake, clutch, action, crouch and sprint as
  // well as the throttle. What a press means is decided by the controller field it is stored in.
  auto& button = rect.GetSceneObject().AddComponent<Game::Presenters::UIThrottleButton>();
  button.SetTargetGraphic(&image);
  Label("Text", rect, {0.5f, 0.5f}, {}, size, caption, 24).GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  return button;
}

// A floating stick over an invisible touch area (origin at its bottom-left corner).
Game::Presenters::UIJoystickArea& Stick(const std::string& name, engine::Component& parent, Vec2 position, Vec2 size) {
  auto& area = Rect(name, parent, {0, 0}, position, size);
  area.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the touches
  auto& stick = area.GetSceneObject().AddComponent<Game::Presenters::UIJoystickArea>();
  stick._area = &area;
  // As large as the area and starting at the same corner, so a position measured in the touch area
  // is valid unchanged for the base and the knob.
  auto& graphics = Rect("Graphics", area, {0, 0}, {}, size);
  auto& group = graphics.GetSceneObject().AddComponent<engine::CanvasGroup>();
  // The graphics start invisible, and they don't block raycasts, so even when shown they leave the
  // touches to the area beneath them.
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  stick._group = &group;
  // Makes one round part in the middle of the area, with its pivot at its own centre so that its
  // position is the centre of the disc. For the 440 by 380 steering stick that is (220, 190).
  auto round = [&](const char* part, float d, float alpha) -> RectTransform& {
    auto& r = Rect(part, graphics, {0, 0}, {size.x * 0.5f, size.y * 0.5f}, {d, d});
    r.SetPivot({0.5f, 0.5f});
    auto& img = r.GetSceneObject().AddComponent<engine::Image>();
    img.SetColor({1, 1, 1, alpha});
    img.SetRaycastTarget(false);
    return r;
  };
  stick._base = &round("Base", 220, 0.16f);
  // Made after the base, so the knob is drawn on top of it.
  stick._knob = &round("Knob", 100, 0.45f);
  return stick;
}

void BuildRidingControls(RectTransform& ridingCanvas) {
  auto& controls = Stretch("Controls", ridingCanvas);
  // On the canvas: it keeps reading the keyboard while the widgets are hidden.
  auto& ui = ridingCanvas.GetSceneObject().AddComponent<Game::Presenters::UIBikeInputController>();
  // The controller gets the widgets as one object, which it can hide without disabling itself.
  ui._widgets = &controls.GetSceneObject();
  ui._steer = &Stick("Steer Stick", controls, {0, 0}, {440, 380});
  // Starts at x 440, where the steering area ends, so a touch belongs to one stick or the other.
  // It covers y 260 to 520 and leaves the strip above for the look area, which begins at 550.
  ui._aim = &Stick("Aim Stick", controls, {440, 260}, {400, 260});
  // The right-hand cluster keeps gaps of 16. Measured from the right edge, the throttle covers 24
  // to 174, the brake 190 to 320, and the gear buttons start at 336. The clutch starts at 356 up,
  // 16 over the throttle's top at 340.
  ui._throttle = &HoldButton("Throttle", controls, {1, 0}, {-24, 190}, {150, 150}, "ACEL.");
  ui._brake = &HoldButton("Brake", controls, {1, 0}, {-190, 190}, {130, 130}, "FREIO");
  ui._clutch = &HoldButton("Clutch", controls, {1, 0}, {-24, 356}, {110, 84}, "EMBR.");
  ui._action = &HoldButton("Action", controls, {0.5f, 0}, {-80, 24}, {160, 80}, "Descer");
  // A holder for the two gear buttons, so a single reference is enough to show or hide both. They
  // are 92 high and pinned to the top and bottom of its 200, which leaves 16 between them.
  auto& gears = Rect("Gear Buttons", controls, {1, 0}, {-336, 190}, {110, 200});
  // The listeners copy this Ref and test it before each call, as the other buttons in the HUD do
  // with their presenters.
  engine::Ref<Game::Presenters::UIBikeInputController> c = &ui;
  PushButton("Gear Up", gears, {0, 1}, {}, {110, 92}, "+", 40).OnClick.AddListener([c] {
    if (c) c->GearUp();
  });
  PushButton("Gear Down", gears, {0, 0}, {}, {110, 92}, "-", 40).OnClick.AddListener([c] {
    if (c) c->GearDown();
  });
  ui._gearButtons = &gears.GetSceneObject();

  // The look area across the top middle (the riding controls leave it without effect).
  auto& look = Rect("Camera Area", controls, {0, 0}, {440, 550}, {400, 140});
  look.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the touches
  ui._cameraArea = &look.GetSceneObject().AddComponent<Game::Presenters::UICameraMovementArea>();

  // The slide throttle on the right edge over the clutch: a slim track with a handle
  // that follows the finger up and down (nothing listens to it yet).
  auto& slide = Rect("Throttle Area", controls, {1, 0}, {-88, 452}, {64, 150});
  // Moves the pivot from the right corner to the left one, so -88 is now the left edge: with a
  // width of 64 the track ends 24 from the screen's edge, in line with the throttle. Its bottom at
  // 452 is 12 above the clutch.
  slide.SetPivot({0, 0});
  slide.GetSceneObject().AddComponent<engine::Image>().SetColor({1, 1, 1, 0.1f});
  auto& throttleArea = slide.GetSceneObject().AddComponent<Game::Presenters::UIThrottleArea>();
  throttleArea._area = &slide;
  auto& handle = Rect("Handle", slide, {0, 0}, {0, 75}, {64, 26});
  // With the pivot halfway up the handle, its y is the height of its middle; 75 is the centre of
  // the 150 high track.
  handle.SetPivot({0, 0.5f});
  auto& handleImage = handle.GetSceneObject().AddComponent<engine::Image>();
  handleImage.SetColor({1, 1, 1, 0.4f});
  // Touches on the handle go through to the track, which is where the throttle area listens.
  handleImage.SetRaycastTarget(false);
  throttleArea._handle = &handle;
  controls.GetSceneObject().SetActive(false);  // until the screen is used
}

void BuildWalkingCanvas(RectTransform& hud) {
  auto& canvas = Stretch("Walking Canvas", hud);
  auto& controls = Stretch("Controls", canvas);
  // On the canvas and not on the widgets, as with the riding controls, so hiding the widgets
  // leaves this component active.
  auto& ui = canvas.GetSceneObject().AddComponent<Game::Presenters::UIHumanoidInputController>();
  ui._widgets = &controls.GetSceneObject();
  ui._walk = &Stick("Walk Stick", controls, {0, 0}, {440, 380});
  // At the reference size this is the entire right half of the screen. Crouch and Sprint lie
  // within it and are created later, so they are on top and get their own touches.
  ui._aim = &Stick("Aim Stick", controls, {640, 0}, {640, 720});
  // Centred 80 left of the middle and 160 wide, it covers x 480 to 640 and ends just where the aim
  // area begins.
  ui._action = &HoldButton("Action", controls, {0.5f, 0}, {-80, 24}, {160, 80}, "Usar");
  ui._crouch = &HoldButton("Crouch", controls, {1, 0}, {-24, 24}, {130, 100}, "Agachar");
  ui._sprint = &HoldButton("Sprint", controls, {1, 0}, {-170, 24}, {130, 100}, "Correr");
  controls.GetSceneObject().SetActive(false);

  // The crosshair at the centre: a small closed dot, a ring that opens over something to use.
  auto& reticle = Rect("Reticle", canvas, {0.5f, 0.5f}, {}, {48, 48});
  reticle.SetPivot({0.5f, 0.5f});
  // Both crosshair images are handed to one presenter on their common parent, which can then
  // switch between them.
  auto& presenter = reticle.GetSceneObject().AddComponent<Game::Presenters::UIPlayerInteractPresenter>();
  auto& closed = Rect("Closed", reticle, {0.5f, 0.5f}, {}, {8, 8});
  closed.SetPivot({0.5f, 0.5f});
  presenter._closed = &closed.GetSceneObject().AddComponent<engine::Image>();
  auto& open = Rect("Open", reticle, {0.5f, 0.5f}, {}, {40, 40});
  open.SetPivot({0.5f, 0.5f});
  presenter._open = &open.GetSceneObject().AddComponent<engine::Image>();
  presenter._open->SetColor({1, 1, 1, 0.6f});
  // The crosshair reaches into the aim area, so its images must not take the touches meant for the
  // stick.
  for (auto* image : {presenter._closed.Get(), presenter._open.Get()}) image->SetRaycastTarget(false);
  canvas.GetSceneObject().AddComponent<Game::Presenters::UIPlayerCanvasPresenter>();
}

// The pose wheel on the left, beside the minimap's top: the pose button, and one wheel
// button per pose slot in an arc to its right.
void BuildPoseWheel(RectTransform& canvas) {
  constexpr int kSlots = 3;
  // Anchored to the middle of the left edge, so the wheel keeps its height relative to the centre
  // when the screen's proportions change.
  auto& wheel = Rect("Pose Wheel", canvas, {0, 0.5f}, {212, 105}, {360, 360});
  wheel.SetPivot({0, 0.5f});
  wheel.GetSceneObject().AddComponent<Game::Presenters::BikeCanvasPoses>();
  auto& poseButton = Rect("Pose Button", wheel, {0, 0.5f}, {}, {110, 110});
  poseButton.SetPivot({0, 0.5f});
  auto& image = poseButton.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor({1, 1, 1, 0.3f});
  // Anchored and pivoted at the bottom middle: a 30 high label at -30 hangs directly beneath the
  // button.
  Label("Text", poseButton, {0.5f, 0}, {0, -30}, {110, 30}, "Poses", 22).GetComponent<RectTransform>()->SetPivot({0.5f, 0});
  auto& presenter = poseButton.GetSceneObject().AddComponent<Game::Presenters::UIBikePosesPresenter>();
  presenter.CurrentBikePose = &image;
  presenter._wheel = &wheel.GetSceneObject();
  // Offsets from the left middle of the wheel, from top to bottom; the middle slot is pushed out
  // to form the arc. The pose button ends at x 110, which leaves 40 to the nearest slots. A new
  // slot needs an entry here and a higher kSlots.
  const Vec2 places[kSlots] = {{150, 110}, {200, 0}, {150, -110}};
  for (int i = 0; i < kSlots; ++i) {
    auto& r = Rect("Pose " + std::to_string(i), wheel, {0, 0.5f}, places[i], {96, 96});
    r.SetPivot({0, 0.5f});
    auto& button = r.GetSceneObject().AddComponent<Game::Presenters::UIBikePoseButtonPresenter>();
    button.PoseIcon = &r.GetSceneObject().AddComponent<engine::Image>();
    // The index and the position in EquippedPoses are the same number, because the slots are
    // appended in this order. Button and presenter also refer to each other, so both sides have to
    // be set.
    button.PoseIndex = i;
    button.PosesPresenter = &presenter;
    presenter.EquippedPoses.emplace_back(&button);
  }
}

void BuildRidingCanvas(RectTransform& hud, GameUIController& ui, bool withControls) {
  auto& canvas = Stretch("Riding Canvas", hud);
  // Comes first, so the gauge, the pose wheel and the corner buttons lie over the touch areas.
  // When it is skipped, the canvas has no bike input controller at all.
  if (withControls) BuildRidingControls(canvas);
  auto& presenter = canvas.GetSceneObject().AddComponent<Game::Presenters::UIBikeCanvasPresenter>();

  // The gauge in the bottom-right corner: speed, unit and gear over the rev bar.
  auto& gauge = Rect("Gauge", canvas, {1, 0}, {-24, 24}, {330, 150});
  gauge.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.5f});
  auto& rpm = gauge.GetSceneObject().AddComponent<Game::Presenters::UIThirdPersonRpm>();
  // The texts given here are placeholders; the gauge component gets references to the speed, the
  // gear and the bar to update them.
  rpm._speed = &Label("Speed", gauge, {0, 1}, {16, -8}, {190, 90}, "000", 78, engine::TextAnchor::MiddleLeft);
  Label("Unit", gauge, {0, 1}, {176, -50}, {70, 40}, "km/h", 22, engine::TextAnchor::MiddleLeft);
  auto& gearBox = Rect("Gear Box", gauge, {1, 1}, {-14, -14}, {64, 76});
  gearBox.GetSceneObject().AddComponent<engine::Image>().SetColor({1, 1, 1, 0.12f});
  rpm._gear = &Label("Gear", gearBox, {0.5f, 0.5f}, {}, {64, 76}, "N", 56);
  rpm._gear->GetTransform().GetSceneObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  auto& barBack = Rect("Rev Bar", gauge, {0, 0}, {16, 16}, {298, 26});
  barBack.GetSceneObject().AddComponent<engine::Image>().SetColor({1, 1, 1, 0.18f});
  auto& fillRect = Rect("Fill", barBack, {0, 0}, {}, {298, 26});
  auto& fill = fillRect.GetSceneObject().AddComponent<engine::Image>();
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetColor(Color::White());
  // The bar is revealed by its fill amount and keeps its size; 0.08 of 298 shows about 24 units
  // before the first update.
  fill.SetFillAmount(0.08f);
  fill.SetRaycastTarget(false);
  rpm._fill = &fill;

  BuildPoseWheel(canvas);

  presenter._frameRateText =
      &Label("Frame Rate", canvas, {0, 1}, {16, -12}, {200, 36}, "0.00", 24, engine::TextAnchor::MiddleLeft);

  // The pause and camera buttons in the top-right corner.
  engine::Ref<GameUIController> controller = &ui;
  // The three buttons run leftwards from the corner with gaps of 16: pause covers 20 to 104 from
  // the right edge, camera 120 to 270, ESC 286 to 386. A wider caption means moving the ones after
  // it.
  PushButton("Pause Button", canvas, {1, 1}, {-20, -20}, {84, 84}, "II", 38).OnClick.AddListener([controller] {
    if (controller) controller->ShowPausePanel();
  });
  // The camera changer is looked up at the moment of the tap, so it may appear after the HUD is
  // built; as long as there is none, the button does nothing.
  PushButton("Camera Button", canvas, {1, 1}, {-120, -20}, {150, 84}, "Câmera", 28).OnClick.AddListener([] {
    if (auto* changer = engine::FindObjectOfType<Game::Entities::BikeCameraChanger>()) changer->Switch();
  });
  // The ESC switch, only for a bike that has the module.
  auto& esc = PushButton("Esc Button", canvas, {1, 1}, {-286, -20}, {100, 84}, "ESC", 28);
  auto& escPresenter = esc.GetSceneObject().AddComponent<Game::Presenters::UIEscModulePresenter>();
  // The button's own background doubles as the presenter's image, so there is no separate
  // indicator to keep in step.
  escPresenter._image = esc.GetSceneObject().GetComponent<engine::Image>();
  engine::Ref<Game::Presenters::UIEscModulePresenter> escRef = &escPresenter;
  esc.OnClick.AddListener([escRef] {
    if (escRef) escRef->ToggleEsc();
  });
}

void BuildPausePanel(engine::Component& root, GameUIController& ui) {
  auto& box = Panel("Pause Panel", root, "PAUSADO", {560, 560});
  // Panel returned the box, so its parent is the full-screen object. The presenter belongs there:
  // switching that object also switches the shade that holds back taps on the HUD.
  auto& panelObject = box.GetTransform().Parent()->GetSceneObject();
  auto& pause = panelObject.AddComponent<Game::Presenters::PausePanel>();
  engine::Ref<Game::Presenters::PausePanel> p = &pause;
  PushButton("Resume", box, {0.5f, 1}, {0, -110}, {360, 72}, "Continuar").OnClick.AddListener([p] {
    if (p) p->Resume();
  });
  PushButton("Quit", box, {0.5f, 1}, {0, -196}, {360, 72}, "Sair").OnClick.AddListener([p] {
    if (p) p->Quit();
  });
  // Stored as an object and not as a text, like the two gear buttons further down, so the gear
  // choice can be shown or hidden as a group.
  pause._gearModeLabel = &Label("Gear Mode", box, {0.5f, 0}, {0, 196}, {480, 40}, "Câmbio", 28).GetSceneObject();
  auto& automatic = PushButton("Automatic Gear", box, {0.5f, 0}, {-122, 112}, {230, 72}, "Automático", 26);
  // The choice is passed as a number: 0 for automatic, 1 for manual.
  automatic.OnClick.AddListener([p] {
    if (p) p->SetGear(0);
  });
  auto& manual = PushButton("Manual Gear", box, {0.5f, 0}, {122, 112}, {230, 72}, "Manual", 26);
  manual.OnClick.AddListener([p] {
    if (p) p->SetGear(1);
  });
  // Reporting a problem: the form, or the game's page in the browser.
  PushButton("Report Bug", box, {0.5f, 0}, {-122, 24}, {230, 52}, "Reportar problema", 20).OnClick.AddListener([p] {
    if (p) p->OpenBugReportScreen();
  });
  PushButton("Bug Page", box, {0.5f, 0}, {122, 24}, {230, 52}, "Problemas no site", 20).OnClick.AddListener([p] {
    if (p) p->BugReport();
  });
  pause._automaticGearButton = &automatic.GetSceneObject();
  pause._manualGearButton = &manual.GetSceneObject();
  ui._pausePanel = &pause;
  // Switched off last, when the presenter and its references are in place; ShowPausePanel is what
  // the pause button calls to bring it up.
  panelObject.SetActive(false);
}

void BuildCrashPanel(engine::Component& root, GameUIController& ui) {
  auto& box = Panel("Crash Panel", root, "VOCÊ CAIU!", {560, 400});
  // As with the pause panel, the presenter goes on the box's full-screen parent, so the shade and
  // the box are shown together.
  auto& panelObject = box.GetTransform().Parent()->GetSceneObject();
  auto& crash = panelObject.AddComponent<Game::Presenters::CrashedPanel>();
  engine::Ref<Game::Presenters::CrashedPanel> c = &crash;
  PushButton("Restart", box, {0.5f, 1}, {0, -110}, {360, 72}, "Reiniciar").OnClick.AddListener([c] {
    if (c) c->Restart();
  });
  PushButton("Quit", box, {0.5f, 1}, {0, -196}, {360, 72}, "Sair").OnClick.AddListener([c] {
    if (c) c->Quit();
  });
  PushButton("Bug Page", box, {0.5f, 0}, {0, 24}, {260, 52}, "Problemas no site", 20).OnClick.AddListener([c] {
    if (c) c->BugReport();
  });
  ui._crashedPanel = &crash;
  panelObject.SetActive(false);
}

}  // namespace

GameUIController& GameHud::Build(bool withControls) {
  auto& root = engine::SceneObject::Create("Game UI");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // The offsets and sizes used throughout are in units of this resolution and are scaled with the
  // screen.
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetSortingOrder(kHudSortingOrder);
  auto& ui = root.AddComponent<GameUIController>();
  ui._sfxTrigger = &root.AddComponent<Game::Audio::SfxTrigger>();

  auto& hud = Stretch("HUD", canvas);
  // The HUD is a child of its own next to the crash and pause panels, so it can be hidden without
  // hiding them.
  ui._hud = &hud.GetSceneObject();
  BuildRidingCanvas(hud, ui, withControls);
  // Walking needs its own sticks and buttons, so this canvas, crosshair included, exists just when
  // the controls do.
  if (withControls) BuildWalkingCanvas(hud);
  BuildCrashPanel(canvas, ui);
  BuildPausePanel(canvas, ui);  // over the crash panel: a pause is the player's latest wish
  // The toast, waiting off screen on the left under the top edge.
  // 500 wide: at x = -500 it is just off the screen.
  auto& toastSlot = Rect("Toast Slot", hud, {0, 1}, {0, -120}, {500, 70});
  // The slot stays in place while the toast inside it is the rect that gets moved. Both are under
  // the HUD, so the crash and pause panels cover a toast even though they were made earlier.
  auto& toast = Rect("Toast", toastSlot, {0, 0}, {}, {500, 70});
  auto& toastPresenter = toastSlot.GetSceneObject().AddComponent<Game::Presenters::UIGenericNotificationPresenter>();
  toastPresenter.ParentRect = &toast;
  toastPresenter.Background = &toast.GetSceneObject().AddComponent<engine::Image>();
  toastPresenter.Background->SetRaycastTarget(false);
  // The icon covers x 16 to 68, so the text starts at 84 after another 16, and its 400 end at 484
  // inside the 500 wide toast.
  toastPresenter.NotificationText = &Label("Text", toast, {0, 0.5f}, {84, 0}, {400, 60}, "", 26, engine::TextAnchor::MiddleLeft);
  toastPresenter.NotificationText->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
  auto& icon = Rect("Icon", toast, {0, 0.5f}, {16, 0}, {52, 52});
  icon.SetPivot({0, 0.5f});
  toastPresenter.NotificationIcon = &icon.GetSceneObject().AddComponent<engine::Image>();
  toastPresenter.NotificationIcon->SetRaycastTarget(false);

  // The last child of the canvas, opaque and full-screen, so it covers the HUD and both panels
  // while it is shown. It starts hidden, and the controller gets the reference to show it.
  auto& loading = Stretch("Loading Panel", canvas);
  loading.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 1});
  Label("Text", loading, {0.5f, 0.5f}, {}, {600, 80}, "Carregando...", 40).GetTransform().GetSceneObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  loading.GetSceneObject().SetActive(false);
  ui._loadingPanel = &loading.GetSceneObject();
  return ui;
}

}  // namespace content
