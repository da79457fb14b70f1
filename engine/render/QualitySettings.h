// Quality levels and the engine-wide graphics settings the renderer honours. Level 0
// ("Low") draws no shadows, level 1 ("High") does. Each level has its own render
// pipeline settings (render scale: the 3D scene is drawn at that fraction of the
// screen's resolution, then stretched). World::Reset puts the defaults back.
// The target frame rate is Application::TargetFrameRate.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct RenderPipelineAsset {
  float RenderScale = 1.f;      // clamped to 0.1..2 when drawn
  float ShadowDistance = 60.f;  // metres of the view that receive shadows
  int ShadowResolution = 1024;  // pixels per side of the shadow map
};

struct QualityLevel {
  std::string Name;
  bool Shadows = true;
  RenderPipelineAsset Pipeline;
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the defined ones.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static std::vector<std::string> Names();
  static int LevelCount();
  // nullptr when there is no such level.
  static RenderPipelineAsset* GetRenderPipelineAsset(int level);
  static RenderPipelineAsset& CurrentPipeline();
  // Shadows of the current level.
  static bool ShadowsEnabled();

  static float LodBias;
  // Mip levels dropped from every mipmapped texture (0 = full resolution).
  static int GlobalTextureMipmapLimit;

  static void ResetToDefaults();
};

}  // namespace engine
