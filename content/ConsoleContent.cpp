/*
 * Builds the debug console's object tree in code and links its parts. BuildConsole makes one root
 * that carries the authenticator, canvas, console and keyboard opener, with the button, version
 * label and window as children of the canvas. The small builders above it produce buttons and
 * input fields, and the references they return are stored in TaConsole near the end. Clicks then
 * travel from a button's listener to Toggle on the console or on the setting component. Creation
 * and linking happen between BeginBuilding and EndBuilding, so new pieces belong inside that span.
 */
#include "content/ConsoleContent.h"

#include <memory>
#include <string>

#include "content/UiParts.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/ConsoleSettings.h"
#include "framework/console/ConsoleWindow.h"
#include "framework/console/OpenConsoleOnKeyboard.h"
#include "framework/console/TaConsole.h"
#include "framework/util/SmallComponents.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

constexpr int kConsoleSortingOrder = 1000;  // over every other canvas

using ui_parts::Label;
using ui_parts::Rect;

// The image is added to the same object as the button and serves as its target graphic. The
// caption ignores raycasts, so a press on the letters still lands on the button's own image.
engine::Button& PushButton(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& caption) {
  auto& rect = Rect(name, parent, anchor, position, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor(Color{0.25f, 0.25f, 0.3f, 1});
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  auto& text = Label("Text", rect, {0.5f, 0.5f}, {}, size, caption, 28);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  return button;
}

// The typed text and the placeholder are two labels laid over each other in the same area. The
// field has to be given both, since it is created before either of them exists.
engine::InputField& Field(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                          const std::string& placeholder) {
  auto& rect = Rect(name, parent, anchor, position, size);
  auto& background = rect.GetSceneObject().AddComponent<engine::Image>();
  background.SetColor(Color{0.08f, 0.08f, 0.1f, 1});
  auto& field = rect.GetSceneObject().AddComponent<engine::InputField>();
  field.SetTargetGraphic(&background);
  // The labels are centred and 20 narrower than the box, which leaves 10 of padding on each side:
  // a 500 wide field gets 480 of text.
  auto& text = Label("Text", rect, {0.5f, 0.5f}, {}, size - Vec2{20, 0}, "", 28);
  text.SetAlignment(engine::TextAnchor::MiddleLeft);
  text.SetRaycastTarget(false);
  auto& hint = Label("Placeholder", rect, {0.5f, 0.5f}, {}, size - Vec2{20, 0}, placeholder, 28);
  hint.SetAlignment(engine::TextAnchor::MiddleLeft);
  hint.SetColor(Color{1, 1, 1, 0.4f});
  hint.SetRaycastTarget(false);
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

}  // namespace

engine::SceneObject& BuildConsole() {
  auto& root = engine::SceneObject::Create("Debug Console");
  // Nothing wakes before every reference is set.
  engine::World::Get().BeginBuilding(root);
  auto& authenticator = root.AddComponent<taConsole::ConsoleAuthenticator>();
  auto list = engine::Resources::Load<taConsole::AuthenticatedPlayerList>("console/AuthenticatedPlayerList");
  // A failed load falls back to a default-constructed list, so PlayerList holds a list object in
  // both cases rather than a null pointer.
  authenticator.PlayerList =
      std::make_shared<const taConsole::AuthenticatedPlayerList>(list.value_or(taConsole::AuthenticatedPlayerList{}));

  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // The positions and sizes below are units of this 1920 by 1080 layout, which the canvas scales
  // to the real screen.
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetSortingOrder(kConsoleSortingOrder);

  // The on-screen button, shown only with "showDebugConsole" = 1.
  auto& consoleButton = PushButton("Console Button", canvas, {1, 1}, {-20, -20}, {160, 60}, "Console");
  consoleButton.GetSceneObject().AddComponent<taConsole::CheckSettingToShowButton>();

  // The version label: five taps flip "showDebugConsole".
  auto& version = Label("Version", canvas, {1, 0}, {-12, 8}, {160, 32}, "", 22);
  version.SetAlignment(engine::TextAnchor::LowerRight);
  version.SetColor(Color{1, 1, 1, 0.5f});
  version.GetSceneObject().AddComponent<GetBundleCode>()._text = &version;
  auto& fiveTaps = root.AddComponent<taConsole::EnableConsoleSetting>();
  auto& versionButton = version.GetSceneObject().AddComponent<engine::Button>();
  // The button has no graphic to tint, and without a transition the label gives no visible sign
  // that it reacts to taps.
  versionButton.SetTransition(engine::SelectableTransition::None);
  // The listener keeps a Ref and tests it on each click, so a click that comes after the component
  // is gone does nothing.
  engine::Ref<taConsole::EnableConsoleSetting> taps(&fiveTaps);
  versionButton.OnClick.AddListener([taps] {
    if (taps) taps->Toggle();
  });

  // The window: log view, filter, command line, close, submit and resubmit.
  const Vec2 windowSize{1400, 800};
  auto& window = Rect("Console Window", canvas, {0.5f, 0.5f}, {}, windowSize);
  window.SetPivot({0.5f, 0.5f});
  window.GetSceneObject().AddComponent<engine::Image>().SetColor(Color{0, 0, 0, 0.85f});
  window.GetSceneObject().AddComponent<taConsole::ConsoleWindow>();

  // With a 1400 by 800 window the log is 1360 by 600. The 200 taken from the height makes room for
  // the filter row above and the command row below.
  auto& log = Label("Log", window, {0, 1}, {20, -90}, {windowSize.x - 40, windowSize.y - 200}, "", 24);
  log.SetOverflow(engine::TextOverflow::Truncate);
  log.SetAlignment(engine::TextAnchor::LowerLeft);
  log.SetRaycastTarget(false);
  auto& filter = Field("Filter", window, {0, 1}, {20, -20}, {500, 56}, "Filtrar");
  auto& close = PushButton("Close", window, {1, 1}, {-20, -20}, {56, 56}, "X");
  auto& input = Field("Input", window, {0, 0}, {20, 20}, {windowSize.x - 420, 64}, "Digite um comando");
  // Submit and Resubmit are both 170 wide and their offsets differ by 180, so a gap of 10 stays
  // between them. The input's width of 1400 - 420 = 980 keeps it clear of both.
  auto& submit = PushButton("Submit", window, {1, 0}, {-200, 20}, {170, 64}, "Enviar");
  auto& resubmit = PushButton("Resubmit", window, {1, 0}, {-20, 20}, {170, 64}, "Repetir");

  // Added after the widgets because its fields point at them. The console finds its parts through
  // these pointers, so a replaced widget has to be assigned here too.
  auto& console = root.AddComponent<taConsole::TaConsole>();
  console.ConsoleBox = &window.GetSceneObject();
  console.LogView = &log;
  console.InputField = &input;
  console.FilterField = &filter;
  console.CloseButton = &close;
  console.SubmitButton = &submit;
  console.ResubmitButton = &resubmit;
  console.Authenticator = &authenticator;
  consoleButton.OnClick.AddListener([ref = engine::Ref<taConsole::TaConsole>(&console)] {
    if (ref) ref->Toggle();
  });

  root.AddComponent<Code::Helpers::OpenConsoleOnKeyboard>()._console = &console;
  engine::World::Get().EndBuilding(root);
  return root;
}

}  // namespace content
