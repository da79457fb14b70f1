/*
 * Turns graphics levels into fog, far clip and level-of-detail values. The from_json overloads
 * build the preset list, Get picks one entry or a substitute for it, and ApplyFog writes a
 * preset's distances to the global render settings. The far clip and level-of-detail lookups use
 * fixed tables of their own and never consult the list.
 */
#include "bike/camera/GraphicsPresets.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSettings.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Graphics {

void from_json(const nlohmann::json& j, GraphicsSettingPreset& p) {
  // Defaults come from a fresh preset rather than from p, so values already in p do not survive
  // when a member is absent.
  GraphicsSettingPreset d;
  p.PresetId = j.value("PresetId", d.PresetId);
  p.Details = j.value("Details", d.Details);
  p.DrawDistanceLevel = j.value("DrawDistanceLevel", d.DrawDistanceLevel);
  p.DetailDistanceLevel = j.value("DetailDistanceLevel", d.DetailDistanceLevel);
  p.Shadows = j.value("Shadows", d.Shadows);
  p.PostProcessing = j.value("PostProcessing", d.PostProcessing);
  p.FogStartDistance = j.value("FogStartDistance", d.FogStartDistance);
  p.FogEndDistance = j.value("FogEndDistance", d.FogEndDistance);
}

// Unlike the members of a preset, "List" is required: at throws when it is absent.
void from_json(const nlohmann::json& j, GraphicsPresetList& list) { list.List = j.at("List").get<std::vector<GraphicsSettingPreset>>(); }

GraphicsPresetList GetGraphicsPresetService::List() {
  auto loaded = engine::Resources::Load<GraphicsPresetList>(kAsset);
  return loaded ? *loaded : GraphicsPresetList{};
}

GraphicsSettingPreset GetGraphicsPresetService::Get(int level) {
  const auto list = List().List;
  // The sign test keeps a negative level from being used as an index; the size is cast so that
  // both sides compare as signed numbers.
  if (level >= 0 && level < static_cast<int>(list.size())) return list[level];
  using taConsole::ConsoleLog;
  // With four presets, level 7 gives list[2]. With only two, index 2 does not exist either, so the
  // result is a default-constructed preset.
  if (kFallbackLevel < static_cast<int>(list.size())) {
    ConsoleLog::Log("[Graphics Presets] No preset " + std::to_string(level) + "; using preset " +
                        std::to_string(kFallbackLevel),
                    ConsoleLog::LogType::Warning);
    return list[kFallbackLevel];
  }
  ConsoleLog::Log("[Graphics Presets] No preset list; using the default preset", ConsoleLog::LogType::Error);
  return {};
}

GraphicsSettingPreset GetGraphicsPresetService::ForDrawDistance() {
  return Get(engine::SettingsStore::GetInt("drawDistance", 2));
}

std::optional<float> FarClipForDrawDistance(int drawDistance) {
  switch (drawDistance) {
    case 0: return 100.f;
    case 1: return 150.f;
    case 2: return 250.f;
    case 3: return 500.f;
    // An empty result, as for -1 or 4, lets the caller tell an unknown level from a real distance.
    default: return std::nullopt;
  }
}

std::optional<float> LodBiasForLevel(int lodBias) {
  switch (lodBias) {
    case 0: return 1.5f;
    case 1: return 2.0f;
    case 2: return 4.5f;
    case 3: return 8.0f;
    default: return std::nullopt;
  }
}

void ApplyFog(const GraphicsSettingPreset& preset) {
  engine::RenderSettings::Fog = true;
  engine::RenderSettings::FogKind = engine::FogMode::Linear;
  engine::RenderSettings::FogStartDistance = preset.FogStartDistance;
  engine::RenderSettings::FogEndDistance = preset.FogEndDistance;
}

}  // namespace Game::Graphics
