#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
  QualityLevel low{"Low", false, {}};
  QualityLevel high{"High", true, {}};
  return {low, high};
}

struct QualityState {
  std::vector<QualityLevel> levels = DefaultLevels();
  int current = 1;
};

QualityState& Quality() {
  static QualityState s;
  static bool hooked = [] {
    World::Get().AddResetListener([] {
      RenderSettings::ResetToDefaults();
      QualitySettings::ResetToDefaults();
    });
    return true;
  }();
  (void)hooked;
  return s;
}

// Registers the reset listener at start-up, before any test or scene touches a setting.
struct Hook {
  Hook() { Quality(); }
} gHook;

}  // namespace

float RenderSettings::FogVisibility(float distance) {
  if (!Fog) return 1.f;
  float span = FogEndDistance - FogStartDistance;
  if (span <= 1e-6f) return distance < FogEndDistance ? 1.f : 0.f;
  return std::clamp((FogEndDistance - distance) / span, 0.f, 1.f);
}

void RenderSettings::ResetToDefaults() {
  AmbientLight = {0.4f, 0.42f, 0.46f, 1.f};
  Fog = false;
  FogKind = FogMode::Linear;
  FogStartDistance = 60.f;
  FogEndDistance = 150.f;
  FogColor = {0.62f, 0.70f, 0.78f, 1.f};
  SkyboxColor = {0.50f, 0.68f, 0.88f, 1.f};
}

int QualitySettings::GetQualityLevel() { return Quality().current; }

void QualitySettings::SetQualityLevel(int level, bool) {
  auto& q = Quality();
  q.current = std::clamp(level, 0, static_cast<int>(q.levels.size()) - 1);
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> out;
  for (auto& l : Quality().levels) out.push_back(l.Name);
  return out;
}

int QualitySettings::LevelCount() { return static_cast<int>(Quality().levels.size()); }

RenderPipelineAsset* QualitySettings::GetRenderPipelineAsset(int level) {
  auto& q = Quality();
  if (level < 0 || level >= static_cast<int>(q.levels.size())) return nullptr;
  return &q.levels[level].Pipeline;
}

RenderPipelineAsset& QualitySettings::CurrentPipeline() { return Quality().levels[Quality().current].Pipeline; }

bool QualitySettings::ShadowsEnabled() { return Quality().levels[Quality().current].Shadows; }

void QualitySettings::ResetToDefaults() {
  auto& q = Quality();
  q.levels = DefaultLevels();
  q.current = 1;
  LodBias = 1.f;
  GlobalTextureMipmapLimit = 0;
}

}  // namespace engine
