// Graphics presets by level: the settings panel applies presets 0 to 3, and the camera
// takes the fog distances of the preset at the "drawDistance" index. The list is the
// data asset "GraphicsPresetList" (assets/GraphicsPresetList.json).
//
// The graphics keys (ints in the settings store) and what they become:
//   "drawDistance" (default 2): the preset for fog; far clip 0 -> 100, 1 -> 150,
//                                2 -> 250, 3 -> 500 metres
//   "lodBias"      (default 1): level-of-detail bias 0 -> 1.5, 1 -> 2.0, 2 -> 4.5, 3 -> 8.0
//   "postProcessing" (default 0): the scene's post-processing volume on exactly at 1
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace Game::Graphics {

struct GraphicsSettingPreset {
  int PresetId = 0;
  int Details = 1;              // detail level the settings panel applies
  int DrawDistanceLevel = 2;    // value for "drawDistance"
  int DetailDistanceLevel = 1;  // value for "lodBias"
  bool Shadows = true;
  int PostProcessing = 0;       // value for "postProcessing"
  float FogStartDistance = 60;  // linear fog, metres
  float FogEndDistance = 150;
};

struct GraphicsPresetList {
  std::vector<GraphicsSettingPreset> List;  // in index order
};

void from_json(const nlohmann::json& j, GraphicsSettingPreset& preset);
void from_json(const nlohmann::json& j, GraphicsPresetList& list);

class GetGraphicsPresetService {
 public:
  static constexpr const char* kAsset = "GraphicsPresetList";
  static constexpr int kFallbackLevel = 2;

  // The preset at level. A level outside the list falls back to preset 2 (logged); a
  // missing or empty list gives the preset defaults (logged).
  static GraphicsSettingPreset Get(int level);
  // The preset the "drawDistance" key chooses.
  static GraphicsSettingPreset ForDrawDistance();
  // The list as loaded now (empty, logged, when the asset cannot be read).
  static GraphicsPresetList List();
};

// Far clipping distance for a "drawDistance" value; nullopt outside 0..3.
std::optional<float> FarClipForDrawDistance(int drawDistance);
// Level-of-detail bias for a "lodBias" value; nullopt outside 0..3 (the bias stays).
std::optional<float> LodBiasForLevel(int lodBias);
// Linear fog on, between the preset's distances.
void ApplyFog(const GraphicsSettingPreset& preset);

}  // namespace Game::Graphics
