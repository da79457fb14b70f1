// The main menu's settings popup: sound and music switches, frame rate, render scale,
// the graphics presets and the custom options, logout, the bug-report form and the
// save snapshots. Every option is an integer level in the settings store:
//   "fps"            0, 1, 2 = 30, 60, 120 frames per second (default 1)
//   "renderScale"    0..3 = scale 0.25, 0.5, 0.75, 1.0, texture mip limit 3, 2, 1 and
//                    for 3: 1 under 4096 MB of memory, else 0 (default 2)
//   "graphicPreset"  0..3 = a preset of "GraphicsPresetList", 4 = custom (default 2)
//   "drawDistance"   0..3, read by the level's camera (default 2)
//   "lodBias"        0..3 = bias 1.5, 2, 4.5, 8 (default 1), capped by memory
//   "detail"         0..2, read by the level's scene loading (default 0), capped by memory
//   "Quality"        engine quality level 0 (no shadows) or 1 (default 1)
//   "postProcessing" 1 = the scene's post-processing volume on (default 0)
// What the engine can apply at once is applied when chosen; the levels read the rest.
// Initialize (hub start) checks the stored values, applies them and caps "detail" and
// "lodBias" by the device's memory:
//   below 2048 MB: 0 and 0    2048 to 3072 MB: 1 and 2    above: 2 and 3
// The panel binds itself as the hub's ISettingsPanel when it wakes (so it is built
// shown, and closes itself before its first frame unless opened by then). While the hub
// lives it runs at 60 frames per second; when the hub ends the stored rate applies.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "framework/util/taToggle.h"
#include "menus/menu/MenuSeams.h"
#include "menus/settings/ButtonSet.h"

namespace Game::Menus {

inline constexpr const char* kFpsKey = "fps";
inline constexpr const char* kRenderScaleKey = "renderScale";
inline constexpr const char* kGraphicPresetKey = "graphicPreset";
inline constexpr const char* kDrawDistanceKey = "drawDistance";
inline constexpr const char* kLodBiasKey = "lodBias";
inline constexpr const char* kDetailKey = "detail";
inline constexpr const char* kQualityKey = "Quality";
inline constexpr const char* kPostProcessingKey = "postProcessing";
inline constexpr int kCustomPreset = 4;

// The settings keys logout deletes; every other key stays on the device.
const std::vector<std::string>& LogoutDeletedKeys();

// Frame-rate target of an "fps" level: 30 for 0, 120 for 2, 60 for anything else.
int FrameRateForLevel(int level);
// The memory caps of "detail" and "lodBias" for a device memory in MB.
struct DetailCaps {
  int MaxDetail = 2;
  int MaxLodBias = 3;
};
DetailCaps CapsForMemory(int megabytes);

class SettingsPanel : public engine::Cloneable<SettingsPanel>, public ISettingsPanel {
 public:
  static constexpr engine::Color kChosenTint{0.18f, 0.84f, 0.13f, 1};
  static constexpr engine::Color kOtherTint{1, 1, 1, 1};

  engine::Ref<taToggle> _soundToggle;
  engine::Ref<taToggle> _bgmToggle;
  engine::Ref<ButtonSet> _fps;
  engine::Ref<ButtonSet> _resolution;
  engine::Ref<ButtonSet> _presets;
  engine::Ref<ButtonSet> _distance;
  engine::Ref<ButtonSet> _detailScale;
  engine::Ref<ButtonSet> _lodBias;
  engine::Ref<ButtonSet> _shadows;
  engine::Ref<ButtonSet> _postProcessing;
  engine::Ref<engine::Image> _graphicsImage;
  std::vector<std::string> _detailLevelSprites, _drawLevelSprites, _lodLevelSprites, _shadowLevelSprites;
  int _maxDetailOption = 2;
  int _maxMipLevel = 0;
  int _maxLODBiasLevel = 3;

  // ISettingsPanel.
  void Initialize() override;
  void Open() override;
  void Close() override;
  bool IsOpen() const override;

  void RefreshButtons();
  void SetFPS(int level);
  void SetRenderScale(int level);
  void SetPreset(int level);
  void SetDrawDistance(int level);
  void SetDetailLevel(int level);
  void SetLODLevel(int level);
  void ToggleShadows(bool state);
  void SetPostProcessing(int on);
  void ToggleSound(bool state);
  void ToggleMusic(bool state);
  // Deletes the account and progress keys, resets the record, and restarts at the boot scene.
  void Logout();
  void OpenBugReport();
  // The live record becomes the new player's; the game goes on as a new guest, no account signed in.
  void ResetCloudData();

  void Awake() override;  // binds the panel and its buttons
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowIllustration(const std::vector<std::string>& sprites, int level);
  void HideIllustration();
  void ApplyRenderScale(int level);
  void ApplyPostProcessing();
  void WireButtons();
  bool _wired = false;
  bool _opened = false;
};

}  // namespace Game::Menus
