/*
 * Turns button presses of the settings rows into integer levels, saves each one, applies what the
 * engine can take at once and repaints the rows. The settings store is the shared state: a setter
 * writes its level first, because the apply and repaint steps read mostly from the store and not
 * from arguments. Awake wires the buttons, Initialize brings engine and store into line, and Open
 * replays the stored preset through the same setters that the buttons call. Logout undoes the
 * session in a fixed order and ends by loading the boot scene.
 */
#include "menus/settings/SettingsPanel.h"

#include <algorithm>

#include "bike/camera/GraphicsPresets.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/SaveSystem.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/online/BugReportScreen.h"
#include "framework/services/GameAudioController.h"
#include "framework/startup/UIBootLoginPresenter.h"

namespace Game::Menus {

using engine::QualitySettings;
using engine::SettingsStore;
using taConsole::ConsoleLog;

namespace {

constexpr int kBootScene = 0;
constexpr int kFullScaleMemory = 4096;  // MB: below it the full render scale keeps one mip level off

// Saves on each call, so a choice is kept even if the game ends right after the press. Choosing
// one of the listed presets passes through here six times: five options, then the preset itself.
void StoreInt(const char* key, int value) {
  SettingsStore::SetInt(key, value);
  SettingsStore::Save();
}

// Null when no audio controller is bound, so callers test the result before use.
Code::GlobalControllers::GameAudioController* Audio() {
  Code::GlobalControllers::GameAudioController* audio = nullptr;
  taJect::Container::TryResolvePermanent(audio);
  return audio;
}

}  // namespace

const std::vector<std::string>& LogoutDeletedKeys() {
  static const std::vector<std::string> keys = {Game::Presenters::kOfflineUserKey,
                                                Game::Presenters::kLoginEmailKey,
                                                "LocalSave",
                                                "riderId",
                                                "AdsRewardedLastDay",
                                                "DailyAdsWatched",
                                                "AdsRewarded"};
  return keys;
}

int FrameRateForLevel(int level) {
  if (level == 0) return 30;
  if (level == 2) return 120;
  return 60;
}

// These limits are separate from kFullScaleMemory: a device with 3500 MB gets the highest caps, 2
// and 3, yet still keeps mip limit 1 at full render scale.
DetailCaps CapsForMemory(int megabytes) {
  if (megabytes < 2048) return {0, 0};
  if (megabytes <= 3072) return {1, 2};
  return {2, 3};
}

void SettingsPanel::Awake() {
  taJect::Container::Bind<ISettingsPanel>().To(this, *this);
  WireButtons();
}

// An Open that comes before the first Start has set _opened, and the panel then stays up.
void SettingsPanel::Start() {
  // Built shown so that it wakes and binds; closed until the player opens it.
  if (!_opened) Close();
}

// Runs once per panel. AddListener adds to what is there, so a second pass would make each press
// act twice. The listeners hold a Ref to the panel and test it, so a press does nothing once that
// reference is empty.
void SettingsPanel::WireButtons() {
  if (_wired) return;
  _wired = true;
  using Op = void (SettingsPanel::*)(int);
  // The index is captured as the level while wiring, so the order of Buttons decides which level
  // is stored. An empty slot is skipped but keeps its number: with slot 1 empty, the third button
  // still sends level 2.
  auto wire = [this](const engine::Ref<ButtonSet>& set, Op op) {
    if (!set) return;
    for (size_t i = 0; i < set->Buttons.size(); ++i)
      if (auto* b = set->Buttons[i].Get())
        b->OnClick.AddListener([self = engine::Ref<SettingsPanel>(this), op, level = static_cast<int>(i)] {
          if (self) (self.Get()->*op)(level);
        });
  };
  wire(_fps, &SettingsPanel::SetFPS);
  wire(_resolution, &SettingsPanel::SetRenderScale);
  wire(_presets, &SettingsPanel::SetPreset);
  wire(_distance, &SettingsPanel::SetDrawDistance);
  wire(_detailScale, &SettingsPanel::SetDetailLevel);
  wire(_lodBias, &SettingsPanel::SetLODLevel);
  wire(_postProcessing, &SettingsPanel::SetPostProcessing);
  // Shadows are wired apart because their setter takes a bool: button 1 switches them on, any
  // other button off.
  if (_shadows)
    for (size_t i = 0; i < _shadows->Buttons.size(); ++i)
      if (auto* b = _shadows->Buttons[i].Get())
        b->OnClick.AddListener([self = engine::Ref<SettingsPanel>(this), on = i == 1] {
          if (self) self->ToggleShadows(on);
        });
  // The switch has one event for on and one for off; both lead to the same method with true or
  // false.
  auto toggle = [this](const engine::Ref<taToggle>& t, void (SettingsPanel::*op)(bool)) {
    if (!t) return;
    t->_onToggleOn.AddListener([self = engine::Ref<SettingsPanel>(this), op] {
      if (self) (self.Get()->*op)(true);
    });
    t->_onToggleOff.AddListener([self = engine::Ref<SettingsPanel>(this), op] {
      if (self) (self.Get()->*op)(false);
    });
  };
  toggle(_soundToggle, &SettingsPanel::ToggleSound);
  toggle(_bgmToggle, &SettingsPanel::ToggleMusic);
}

// Applies the stored options to the engine and writes corrected levels back, so that later readers
// of the store find levels this device may use.
void SettingsPanel::Initialize() {
  HideIllustration();
  const int memory = engine::DeviceInfo::SystemMemorySize();
  if (auto* audio = Audio()) {
    // The switches start from the audio controller's state, not from the settings store; without a
    // controller they are left as they are.
    if (_soundToggle) _soundToggle->Initialize(audio->SFXState());
    if (_bgmToggle) _bgmToggle->Initialize(audio->BGMState());
  }
  // A level above the known range goes back to the default instead of to the nearest level: a
  // stored draw distance of 5 becomes 2, a stored frame rate level of 3 becomes 1.
  if (SettingsStore::GetInt(kDrawDistanceKey, 2) > 3) StoreInt(kDrawDistanceKey, 2);
  if (SettingsStore::GetInt(kFpsKey, 1) > 2) StoreInt(kFpsKey, 1);
  engine::Application::Get().TargetFrameRate = FrameRateForLevel(SettingsStore::GetInt(kFpsKey, 1));
  QualitySettings::SetQualityLevel(SettingsStore::GetInt(kQualityKey, 1), true);
  // A level without a bias gives an empty result, and the engine's current bias then stays.
  if (auto bias = Graphics::LodBiasForLevel(SettingsStore::GetInt(kLodBiasKey, 1))) QualitySettings::LodBias = *bias;
  // Without a pipeline asset only the render scale is left out; the caps still hold.
  if (QualitySettings::GetRenderPipelineAsset(SettingsStore::GetInt(kQualityKey, 1)))
    ApplyRenderScale(SettingsStore::GetInt(kRenderScaleKey, 2));
  else
    ConsoleLog::Log("[Settings] No render pipeline asset for the quality level: the render scale stays",
                    ConsoleLog::LogType::Warning);
  _maxMipLevel = memory < kFullScaleMemory ? 1 : 0;
  const DetailCaps caps = CapsForMemory(memory);
  _maxDetailOption = caps.MaxDetail;
  _maxLODBiasLevel = caps.MaxLodBias;
  // Lowers the stored levels to the caps and never raises them. With 2560 MB the caps are 1 and 2,
  // so a stored detail of 2 becomes 1 and a LOD level of 3 becomes 2, while a detail of 0 stays 0.
  // One Save below covers both writes.
  SettingsStore::SetInt(kDetailKey, std::min(SettingsStore::GetInt(kDetailKey, 0), _maxDetailOption));
  SettingsStore::SetInt(kLodBiasKey, std::min(SettingsStore::GetInt(kLodBiasKey, 1), _maxLODBiasLevel));
  SettingsStore::Save();
  ApplyPostProcessing();
}

void SettingsPanel::Open() {
  _opened = true;
  HideIllustration();
  GetSceneObject().SetActive(true);
  // Must come before SetPreset. This pass hides the buttons above the memory caps; the custom
  // branch of SetPreset then sets the caps to 2 and 3, and a later pass would no longer find those
  // buttons too high.
  RefreshButtons();
  // Replaying the stored preset restores the locks and the picture. Under a listed preset it also
  // writes the five options again; under custom they keep their stored levels.
  SetPreset(SettingsStore::GetInt(kGraphicPresetKey, 2));
  auto& t = GetTransform();
  // Starts from zero so that each opening plays the growth again; OutBack runs a little past full
  // size before it settles.
  t.SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(t, engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
}

// Nothing is left to save here, since each setter has already stored its level.
void SettingsPanel::Close() {
  GetSceneObject().SetActive(false);
  HideIllustration();
}

// Asks the scene and not _opened, which stays true after the first Open. A hidden parent also
// counts as closed.
bool SettingsPanel::IsOpen() const { return GetSceneObject().ActiveInHierarchy(); }

void SettingsPanel::Update() {
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && keyboard->WasReleasedThisFrame(engine::Key::Escape))
    Close();
}

// Paints each row from the stored state, so a setter has to store its level before calling this.
void SettingsPanel::RefreshButtons() {
  auto tint = [](const engine::Ref<ButtonSet>& set, int current, int cap) {
    if (!set) return;
    for (size_t i = 0; i < set->Buttons.size(); ++i) {
      auto* b = set->Buttons[i].Get();
      if (!b) continue;
      const int level = static_cast<int>(i);
      // With a cap of 1, buttons 0 and 1 are tinted and button 2 is hidden. No branch here shows a
      // button again, so raising the cap later does not bring it back.
      if (level > cap) {
        // Hidden for the rest of the panel's life.
        b->GetSceneObject().SetActive(false);
        b->SetInteractable(false);
        continue;
      }
      if (auto* g = b->TargetGraphic()) g->SetColor(level == current ? kChosenTint : kOtherTint);
    }
  };
  // Far above any button index, so these rows never hide a button.
  constexpr int kNoCap = 1 << 20;
  tint(_distance, SettingsStore::GetInt(kDrawDistanceKey, 2), kNoCap);
  tint(_fps, SettingsStore::GetInt(kFpsKey, 1), kNoCap);
  tint(_resolution, SettingsStore::GetInt(kRenderScaleKey, 2), kNoCap);
  tint(_detailScale, SettingsStore::GetInt(kDetailKey, 1), _maxDetailOption);
  tint(_lodBias, SettingsStore::GetInt(kLodBiasKey, 1), _maxLODBiasLevel);
  // This row follows the engine's quality level, not the stored one: level 0 marks the "off"
  // button and level 1 the "on" button.
  tint(_shadows, QualitySettings::GetQualityLevel(), kNoCap);
  tint(_postProcessing, SettingsStore::GetInt(kPostProcessingKey, 0), kNoCap);
  tint(_presets, SettingsStore::GetInt(kGraphicPresetKey, 2), kNoCap);
}

void SettingsPanel::SetFPS(int level) {
  StoreInt(kFpsKey, level);
  engine::Application::Get().TargetFrameRate = FrameRateForLevel(level);
  RefreshButtons();
  HideIllustration();
}

void SettingsPanel::SetRenderScale(int level) {
  StoreInt(kRenderScaleKey, level);
  ApplyRenderScale(level);
  RefreshButtons();
  HideIllustration();
}

// The scale is a property of the pipeline asset, looked up by the stored quality level. Without an
// asset neither the scale nor the mip limit changes.
void SettingsPanel::ApplyRenderScale(int level) {
  auto* asset = QualitySettings::GetRenderPipelineAsset(SettingsStore::GetInt(kQualityKey, 1));
  if (!asset) return;
  const int memory = engine::DeviceInfo::SystemMemorySize();
  switch (level) {
    case 0: asset->RenderScale = 0.25f, QualitySettings::GlobalTextureMipmapLimit = 3; break;
    case 1: asset->RenderScale = 0.5f, QualitySettings::GlobalTextureMipmapLimit = 2; break;
    case 2: asset->RenderScale = 0.75f, QualitySettings::GlobalTextureMipmapLimit = 1; break;
    case 3:
      asset->RenderScale = 1.f;
      QualitySettings::GlobalTextureMipmapLimit = memory < kFullScaleMemory ? 1 : 0;
      break;
    // An unknown level gets the full scale and leaves the mip limit as it was.
    default: asset->RenderScale = 1.f; break;
  }
}

// Presets below kCustomPreset lock five rows and set their options; custom unlocks the rows and
// keeps the options. Frame rate and render scale belong to no preset and stay free in both cases.
void SettingsPanel::SetPreset(int level) {
  // Has to precede the size check: cast to size_t, -1 would be a huge number and end up as custom
  // instead of preset 2.
  if (level < 0) {
    ConsoleLog::Log("[Settings] Preset " + std::to_string(level) + " is not a preset: preset 2",
                    ConsoleLog::LogType::Warning);
    level = 2;
  }
  // With three presets in the list, level 3 is below kCustomPreset but has no entry, so it becomes
  // custom.
  if (level < kCustomPreset && static_cast<size_t>(level) >= Graphics::GetGraphicsPresetService::List().List.size()) {
    ConsoleLog::Log("[Settings] No graphics preset " + std::to_string(level) + ": custom settings",
                    ConsoleLog::LogType::Warning);
    level = kCustomPreset;
  }
  if (level < kCustomPreset) {
    for (auto* set : {&_distance, &_detailScale, &_lodBias, &_shadows, &_postProcessing})
      if (*set) (*set)->SetInteractable(false);
    const auto preset = Graphics::GetGraphicsPresetService::Get(level);
    // The ordinary setters do the work, so each option is stored, applied and repainted as if its
    // button had been pressed. Each also changes the picture, which is why the preset's own
    // picture is set last.
    SetDrawDistance(preset.DrawDistanceLevel);
    SetLODLevel(preset.DetailDistanceLevel);
    SetDetailLevel(preset.Details);
    ToggleShadows(preset.Shadows);
    SetPostProcessing(preset.PostProcessing);
  } else {
    for (auto* set : {&_distance, &_detailScale, &_lodBias, &_shadows, &_postProcessing})
      if (*set) (*set)->SetInteractable(true);
    _maxDetailOption = 2;
    _maxLODBiasLevel = 3;
  }
  // Stored after the options, so the repaints during the setters still mark the previous preset;
  // the refresh below marks the new one.
  StoreInt(kGraphicPresetKey, level);
  RefreshButtons();
  // Presets 2 and 3 and custom share picture 2.
  ShowIllustration(_detailLevelSprites, std::min(level, 2));
}

void SettingsPanel::SetDrawDistance(int level) {
  StoreInt(kDrawDistanceKey, level);
  RefreshButtons();
  ShowIllustration(_drawLevelSprites, level);
}

void SettingsPanel::SetDetailLevel(int level) {
  StoreInt(kDetailKey, level);
  RefreshButtons();
  ShowIllustration(_detailLevelSprites, level);
}

void SettingsPanel::SetLODLevel(int level) {
  // The engine's bias follows at the next hub start or level.
  StoreInt(kLodBiasKey, level);
  RefreshButtons();
  ShowIllustration(_lodLevelSprites, level);
}

// The engine's level is set before the refresh because the shadows row is tinted from it. The
// stored copy decides which pipeline asset ApplyRenderScale uses.
void SettingsPanel::ToggleShadows(bool state) {
  QualitySettings::SetQualityLevel(state ? 1 : 0, true);
  StoreInt(kQualityKey, state ? 1 : 0);
  RefreshButtons();
  ShowIllustration(_shadowLevelSprites, state ? 1 : 0);
}

// The level is stored first because ApplyPostProcessing reads it from the store.
void SettingsPanel::SetPostProcessing(int on) {
  StoreInt(kPostProcessingKey, on);
  ApplyPostProcessing();
  RefreshButtons();
  HideIllustration();
}

// Without a volume in the scene nothing happens and the choice simply stays stored. Only the value
// 1 enables the volume.
void SettingsPanel::ApplyPostProcessing() {
  if (auto* volume = engine::FindObjectOfType<engine::PostProcessVolume>(true))
    volume->SetEnabled(SettingsStore::GetInt(kPostProcessingKey, 0) == 1);
}

void SettingsPanel::ToggleSound(bool state) {
  if (auto* audio = Audio()) audio->ToggleSound(state);
  HideIllustration();
}

void SettingsPanel::ToggleMusic(bool state) {
  if (auto* audio = Audio()) audio->ToggleMusic(state);
  HideIllustration();
}

// The e-mail is read before the keys are deleted, since it is the only way here to find the
// password entry.
void SettingsPanel::Logout() {
  // The password lives in the credential store under the account's e-mail.
  const std::string email = SettingsStore::GetString(Game::Presenters::kLoginEmailKey, "");
  if (!email.empty()) engine::CredentialStore::DeletePassword(email);
  for (const auto& key : LogoutDeletedKeys()) SettingsStore::DeleteKey(key);
  SettingsStore::Save();
  ConsoleLog::Log("[Settings] Logged out");
  // Looks up the services controller in the container, so it runs before the bindings are cleared.
  // The scene load comes last.
  ResetCloudData();
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(kBootScene, engine::LoadSceneMode::Single);
}

// Each service is optional: a missing one skips its own step, and the guest state at the end is
// set in any case.
void SettingsPanel::ResetCloudData() {
  using Game::Services::GameServicesController;
  if (auto* save = Game::Services::SaveService()) save->Data = Game::Services::CloudSavingService::GetVirginSaveData();
  Game::Services::GameServicesController* services = nullptr;
  if (taJect::Container::TryResolvePermanent(services) && services->GetSaveSystem())
    services->GetSaveSystem()->ShouldUpdateOnlineSave = false;
  if (auto accounts = engine::online::OnlineServices::Accounts()) accounts->SignOut();
  GameServicesController::User.reset();
  GameServicesController::GuestUser = ::Code::Services::GuestUser();
  GameServicesController::IsGuestMode = true;
}

void SettingsPanel::OpenBugReport() {
  Game::Services::BugReportScreen* screen = nullptr;
  if (taJect::Container::TryResolvePermanent(screen) && screen) screen->Show();
}

void SettingsPanel::OnDestroy() {
  // The hub runs at 60; the scene after it runs at the player's choice.
  engine::Application::Get().TargetFrameRate = FrameRateForLevel(SettingsStore::GetInt(kFpsKey, 1));
}

// A level without a sprite hides the picture, so that no picture of another option stays up: with
// three sprites, level 3 shows none. The negative test comes before the cast to size_t.
void SettingsPanel::ShowIllustration(const std::vector<std::string>& sprites, int level) {
  if (!_graphicsImage) return;
  if (level < 0 || static_cast<size_t>(level) >= sprites.size()) return HideIllustration();
  _graphicsImage->SetSprite(sprites[static_cast<size_t>(level)]);
  _graphicsImage->GetSceneObject().SetActive(true);
}

void SettingsPanel::HideIllustration() {
  if (_graphicsImage) _graphicsImage->GetSceneObject().SetActive(false);
}

// Covers each Ref field of the panel; a new one must be added here too, or a clone's field is not
// remapped.
void SettingsPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_soundToggle);
  map.Remap(_bgmToggle);
  for (auto* set : {&_fps, &_resolution, &_presets, &_distance, &_detailScale, &_lodBias, &_shadows, &_postProcessing})
    map.Remap(*set);
  map.Remap(_graphicsImage);
}

}  // namespace Game::Menus
