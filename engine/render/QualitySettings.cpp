/*
 * Holds the quality levels and the current one in a single state behind Quality(), next to the
 * public settings LodBias and GlobalTextureMipmapLimit. SetQualityLevel clamps what it stores, so
 * the other functions can index the current level directly. At start-up a hook registers
 * ResetToDefaults with World.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<QualityLevel> DefaultLevels() { return {{"Low", false, {}}, {"High", true, {}}}; }

struct QualityState {
  std::vector<QualityLevel> levels = DefaultLevels();
  int current = 1;
};

QualityState& Quality() {
  // Built on first use, so a static initializer in another source file can call in before this
  // file's globals exist.
  static QualityState s;
  return s;
}

// Puts the defaults back whenever the engine is reset (registered at start-up).
struct ResetHook {
  ResetHook() { World::Get().AddResetListener([] { QualitySettings::ResetToDefaults(); }); }
} gResetHook;

}  // namespace

float QualitySettings::LodBias = 1.f;
int QualitySettings::GlobalTextureMipmapLimit = 0;

int QualitySettings::GetQualityLevel() { return Quality().current; }

void QualitySettings::SetQualityLevel(int level, bool) {
  auto& q = Quality();
  // With two levels, 5 becomes 1 and -3 becomes 0.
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
  // Replaces the levels and their pipelines, so pointers and references handed out earlier must be
  // fetched again.
  q.levels = DefaultLevels();
  q.current = 1;
  LodBias = 1.f;
  GlobalTextureMipmapLimit = 0;
}

}  // namespace engine
