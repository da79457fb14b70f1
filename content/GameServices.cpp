/*
 * Puts together, in code, the run-wide services object and the sound objects of a scene: effects,
 * ambience, car pass-bys and level music. A builder creates a scene object, adds components and
 * wires them by filling their fields. Except for AddCarPassBy, which hangs its volume on a car,
 * the public builders do this between BeginBuilding and EndBuilding on their root, so new wiring
 * belongs inside that pair. Only the services object is kept across scene loads and looked for
 * before building; the sound builders make a new object on every call.
 */
#include "content/GameServices.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/UiParts.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxController.h"
#include "framework/audio/SfxControllerListener.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/audio/SoundVolumes.h"
#include "framework/audio/TrackController.h"
#include "framework/audio/UIMusicTrackPresentation.h"
#include "framework/localization/LocalizationController.h"
#include "framework/online/AdControllerEntity.h"
#include "framework/online/Analytics.h"
#include "framework/online/BugReportScreen.h"
#include "framework/online/InterstitialAdEntity.h"
#include "framework/online/NotificationManager.h"
#include "framework/online/ProcessDeeplink.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

// Just a label: BuildGameServices recognises an earlier build by its NotificationManager, not by
// this name.
constexpr const char* kServicesName = "Game Services";
// Well above the 100 of the music card's canvas, so the two can be up together with the dialog in
// front.
constexpr int kDialogSortingOrder = 800;

using ui_parts::Rect;

// Labels here let pointers through to the buttons behind them.
engine::Text& Label(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize) {
  return ui_parts::Label(name, parent, anchor, position, size, text, fontSize, false);
}

// A button that also plays a UI click.
engine::Button& PushButton(const std::string& name, engine::Component& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& caption) {
  auto& rect = Rect(name, parent, anchor, position, size);
  auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
  image.SetColor(Color{0.2f, 0.45f, 0.85f, 1});
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  auto& click = rect.GetSceneObject().AddComponent<Game::Audio::UISfxTrigger>();
  click._sfxDir = "UI/Click";
  // The listener holds a Ref and tests it on every click, so it does nothing once the trigger is
  // gone.
  button.OnClick.AddListener([ref = engine::Ref<Game::Audio::UISfxTrigger>(&click)] {
    if (ref) ref->TriggerUISfx();
  });
  // The caption box has the button's own size with anchor and pivot both in the middle, so the
  // centred text stays centred for any button size.
  auto& text = Label("Text", rect, {0.5f, 0.5f}, {}, size, caption, 32);
  text.GetSceneObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  return button;
}

// The now-playing card's record: a white disc with a label ring and a spindle hole,
// tinted with the track's colour.
void AddDiskSprite() {
  // The atlas entry is shared by name, so a second level's music finds it here and does not add it
  // again.
  if (engine::SpriteAtlas::Has("Disk")) return;
  engine::SpriteAtlas::Add("Disk", 64, 64, [](int x, int y) {
    // Distance from the pixel's centre to the disc's centre at (32, 32); the half keeps the
    // 64-pixel picture symmetric.
    float r = std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f);
    // Both edges fade over one pixel. The rim is solid up to r = 30.5 and gone at 31.5, so r = 31
    // gives 0.5; the hole is clear up to 3.5 and solid from 4.5.
    float outer = std::clamp(31.5f - r, 0.f, 1.f), hole = std::clamp(r - 3.5f, 0.f, 1.f);
    // Inside 12 is the plain white label. Outside it, one pixel in four is darker and forms the
    // grooves: r = 16.4 truncates to 16 and gets 0.7, r = 17.4 gets 0.85.
    float shade = r < 12.f ? 1.f : (static_cast<int>(r) % 4 == 0 ? 0.7f : 0.85f);
    return Color{shade, shade, shade, outer * hole};
  });
}

// Builds the dialog's canvas as a child of root, so it lives as long as the services do. The
// BugReportScreen that drives it goes on root itself and reaches the canvas, field and window
// through the pointers set at the end.
void BuildBugReportDialog(engine::SceneObject& root) {
  auto& dialog = engine::SceneObject::Create("Bug Report", &root.GetTransform());
  auto& canvas = dialog.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetSortingOrder(kDialogSortingOrder);
  auto& window = Rect("Window", canvas, {0.5f, 0.5f}, {}, {1000, 600});
  window.SetPivot({0.5f, 0.5f});
  window.GetSceneObject().AddComponent<engine::Image>().SetColor(Color{0.1f, 0.1f, 0.13f, 0.95f});
  Label("Title", window, {0, 1}, {30, -20}, {940, 60}, "Reportar um problema", 44);
  auto& fieldRect = Rect("Report", window, {0, 1}, {30, -100}, {940, 340});
  auto& fieldBack = fieldRect.GetSceneObject().AddComponent<engine::Image>();
  fieldBack.SetColor(Color{0.04f, 0.04f, 0.06f, 1});
  auto& field = fieldRect.GetSceneObject().AddComponent<engine::InputField>();
  field.SetTargetGraphic(&fieldBack);
  // Inset by 16 at the sides and 12 above and below: 940 - 32 = 908 and 340 - 24 = 316. Change
  // these together with the field's size.
  auto& text = Label("Text", fieldRect, {0, 1}, {16, -12}, {908, 316}, "", 30);
  text.SetAlignment(engine::TextAnchor::UpperLeft);
  // Same box, font size and alignment as the typed text, so the hint sits exactly where typing
  // will begin.
  auto& hint = Label("Placeholder", fieldRect, {0, 1}, {16, -12}, {908, 316}, "Conte o que aconteceu...", 30);
  hint.SetAlignment(engine::TextAnchor::UpperLeft);
  hint.SetColor(Color{1, 1, 1, 0.4f});
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  auto& send = PushButton("Send", window, {1, 0}, {-30, 30}, {260, 80}, "Enviar");
  auto& close = PushButton("Close", window, {0, 0}, {30, 30}, {260, 80}, "Fechar");

  auto& screen = root.AddComponent<Game::Services::BugReportScreen>();
  screen._canvas = &canvas;
  screen._inputField = &field;
  screen._animatedParts = {&window};
  engine::Ref<Game::Services::BugReportScreen> ref(&screen);
  send.OnClick.AddListener([ref] {
    if (ref) ref->SendReport();
  });
  close.OnClick.AddListener([ref] {
    if (ref) ref->Hide();
  });
}

}  // namespace

engine::SceneObject& BuildGameServices() {
  // Returns on the first match, so the loop body runs at most once. Any NotificationManager
  // already in the world counts as the whole set of services and stops the build.
  for (auto* existing : engine::FindObjectsOfType<Game::Notifications::NotificationManager>(true))
    return existing->GetSceneObject();
  auto& root = engine::SceneObject::Create(kServicesName);
  engine::DontDestroyOnLoad(root);
  engine::World::Get().BeginBuilding(root);
  root.AddComponent<Game::Localization::LocalizationController>();
  auto& notifications = root.AddComponent<Game::Notifications::NotificationManager>();
  // Without the file the manager keeps its default text and the other services are still built; an
  // empty or unreadable file gives an empty string.
  if (auto file = engine::Resources::FilePath("notifications/Notifications.json")) {
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    notifications.NotificationsJsonFile = text.str();
  }
  root.AddComponent<Game::Ads::AdControllerEntity>();
  root.AddComponent<Game::Ads::InterstitialAdEntity>();
  root.AddComponent<taAnalytics::Analytics>();
  root.AddComponent<taAnalytics::Database>();
  root.AddComponent<Game::Services::ProcessDeeplink>();
  // Built before EndBuilding, so the dialog's fields are filled by the time the root is finished.
  BuildBugReportDialog(root);
  engine::World::Get().EndBuilding(root);
  return root;
}

engine::SceneObject& BuildSceneSound() {
  auto mixer = engine::AudioMixer::Load("MainAudioMixer");
  auto& o = engine::SceneObject::Create("Sfx Controller");
  engine::World::Get().BeginBuilding(o);
  auto& controller = o.AddComponent<Game::Audio::SfxController>();
  controller._sfxMixer = mixer->FindGroup("Effects");
  controller._bgmMixer = mixer->FindGroup("Music");
  controller.SfxFolders = Game::Audio::LoadSfxFolders();
  o.AddComponent<Game::Audio::SfxControllerListener>();
  engine::World::Get().EndBuilding(o);
  return o;
}

engine::SceneObject& BuildAmbience(const std::string& clip, const engine::Vec3& center, const engine::Vec3& size,
                                   float maxVolume) {
  auto& o = engine::SceneObject::Create("Ambience");
  o.GetTransform().SetPosition(center);
  engine::World::Get().BeginBuilding(o);
  auto& volume = o.AddComponent<engine::BoxCollider>();
  volume.SetSize(size);
  // A trigger reports what enters it without blocking it, so the box can span roads and paths.
  volume.SetIsTrigger(true);
  auto& source = o.AddComponent<engine::AudioSource>();
  source.SetClip(engine::AudioResources::Load(clip));
  source.SetOutputAudioMixerGroup(engine::AudioMixer::Load("MainAudioMixer")->FindGroup("Effects"));
  auto& area = o.AddComponent<Game::Audio::AmbientSoundArea>();
  area._audioSource = &source;
  // The source's own volume is not set here; the area gets the ceiling together with the source.
  area._maxVolume = maxVolume;
  engine::World::Get().EndBuilding(o);
  return o;
}

engine::SceneObject& AddCarPassBy(engine::SceneObject& car, const engine::Vec3& center, bool bikesOnly) {
  auto& pass = engine::SceneObject::Create("Whoosh", &car.GetTransform());
  // A local position, so the volume moves and turns with the car.
  pass.GetTransform().SetLocalPosition(center);
  pass.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));  // the road probes go through it
  auto& volume = pass.AddComponent<engine::BoxCollider>();
  volume.SetSize({5.4f, 2.5f, 7.f});
  volume.SetIsTrigger(true);
  // The mask lists what to ignore, hence the complement: every layer except Bike and Player is
  // excluded. Without bikesOnly nothing is excluded here.
  if (bikesOnly) volume.SetExcludeLayers(engine::LayerMask(~engine::LayerMask::GetMask({"Bike", "Player"})));
  auto& sound = pass.AddComponent<engine::AudioSource>();
  // Fully positional, so the whoosh is heard from the car's side.
  sound.SetSpatialBlend(1);
  sound.SetMinDistance(3);
  sound.SetOutputAudioMixerGroup(engine::AudioMixer::Load("MainAudioMixer")->FindGroup("Effects"));
  pass.AddComponent<Game::Audio::WhooshSoundTrigger>()._audioSource = &sound;
  return pass;
}

engine::SceneObject& BuildLevelMusic(const std::string& track) {
  auto mixer = engine::AudioMixer::Load("MainAudioMixer");
  auto& o = engine::SceneObject::Create("Level Music");
  engine::World::Get().BeginBuilding(o);

  // The now-playing card first, so it hears the track's announcement.
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1920, 1080});
  canvas.SetSortingOrder(100);
  // Top right, off the screen until a track is announced.
  auto& card = Rect("Track Card", canvas, {1, 1}, {520, -20}, {500, 130});
  // A card to read, not to tap: the HUD's buttons under it keep their taps.
  auto& cardBack = card.GetSceneObject().AddComponent<engine::Image>();
  cardBack.SetColor(Color{0, 0, 0, 0.6f});
  cardBack.SetRaycastTarget(false);
  AddDiskSprite();
  // The card is 130 high, so a 100 disc leaves 15 above and below. The texts start at 130, which
  // is 15 + 100 + 15.
  auto& disk = Rect("Disk", card, {0, 0.5f}, {15, 0}, {100, 100}).GetSceneObject().AddComponent<engine::Image>();
  disk.SetRaycastTarget(false);
  auto& trackName = Label("Track Name", card, {0, 1}, {130, -18}, {200, 44}, "", 34);
  auto& author = Label("Author", card, {0, 1}, {130, -66}, {200, 34}, "", 26);
  author.SetColor(Color{1, 1, 1, 0.7f});
  // The card is 500 wide, so the bars begin at 500 - 10 - 150 = 340, just clear of the texts,
  // which end at 130 + 200 = 330.
  auto& bars = Rect("Visualizer", card, {1, 1}, {-10, -10}, {150, 110});
  auto& visualizer = bars.GetSceneObject().AddComponent<Game::Audio::UIFakeVisualizer>();
  for (int i = 0; i < 7; ++i) {
    // The bars all start at the same spot; their places are given after the loop.
    auto& bar = Rect("Bar " + std::to_string(i), bars, {0, 1}, {}, {12, 30});
    auto& image = bar.GetSceneObject().AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    visualizer._bars.push_back(&image);
  }
  // Needs the full list, so it comes after the last bar is pushed.
  visualizer.Organize();
  visualizer.ResetPositions();
  auto& presentation = o.AddComponent<Game::Audio::UIMusicTrackPresentation>();
  presentation._card = &card;
  // Measured from the screen's right edge, like the card's starting x of 520. Hidden, the 500-wide
  // card lies 20 past the edge; shown, it stops 20 inside it, a slide of 540. A wider card needs a
  // larger starting x.
  presentation._shownX = -20;
  presentation._disk = &disk;
  presentation._authorName = &author;
  presentation._trackName = &trackName;
  presentation._visualizer = &visualizer;

  auto& source = o.AddComponent<engine::AudioSource>();
  source.SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
  auto& controller = o.AddComponent<Game::Audio::TrackController>();
  controller._audioSource = &source;
  controller._track = Game::Audio::LoadTrack(track);
  engine::World::Get().EndBuilding(o);
  return o;
}

}  // namespace content
