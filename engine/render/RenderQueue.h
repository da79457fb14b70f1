// What to draw this frame, worked out without any GPU: for each enabled camera (in
// Depth order) the visible mesh renderers, culled by the view frustum, the far clip,
// their layer and their LOD distance, and grouped into instanced batches (one per
// mesh, texture, shader kind, shadow receiving and handedness, whatever the colours);
// and the light, fog and shadow set-up that goes with it. A backend turns batches into
// draw calls; tests read the same description to check culling and batching.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

// One object in a batch: 36 floats, uploaded as is.
struct InstanceData {
  float Model[16];
  float Normal[9];  // rows of the normal matrix (inverse transpose of the model's 3x3)
  float Tint[4];
  float Emission[3];
  float Pad = 0;                // atlas cell size from the property block (0: none)
  float Extra[3] = {0, 0, 0};   // atlas cell offset (x, y)
};
static_assert(sizeof(InstanceData) == 36 * sizeof(float));

struct Batch {
  std::shared_ptr<engine::Mesh> Mesh;
  std::string Texture;  // empty: untextured
  Vec2 TextureScale{1, 1};
  ShaderKind Shader = ShaderKind::Lit;
  bool ReceiveShadows = true;
  bool Mirrored = false;   // negative determinant: fronts wind the other way
  float SortDepth = 0;     // transparent: farthest first; opaque: nearest instance (squared), nearest first
  std::vector<InstanceData> Instances;
};

// One decal on one of its target meshes: the mesh drawn again, textured where it lies
// inside the decal's box.
struct DecalDraw {
  std::shared_ptr<engine::Mesh> Mesh;
  InstanceData Target;  // the target's placement (tint: the decal material's colour)
  Mat4 WorldToDecal;    // world to the decal box's space, the box being -0.5..0.5
  Vec3 Forward;         // the way the decal projects (world, unit)
  std::string Texture;  // empty: the material's colour only
  Vec2 UvScale{1, 1}, UvBias{0, 0};
  bool Mirrored = false;
};

struct CameraView {
  const engine::Camera* Camera = nullptr;
  Rect PixelRect;
  Mat4 View, Projection, ViewProjection;
  Vec3 Position;
  CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
  Color ClearColor;
  std::vector<Batch> Opaque;
  std::vector<Batch> Transparent;
  std::vector<DecalDraw> Decals;  // after the transparent batches
  int Visible = 0;  // objects drawn
  int Culled = 0;   // objects skipped by frustum, distance or layer
};

struct ShadowSetup {
  bool Enabled = false;
  Mat4 LightViewProjection;  // world to shadow-map clip space
  float Strength = 0.8f;
  int Resolution = 2048;
  std::vector<Batch> Casters;  // by mesh and handedness
};

struct LightingSetup {
  Color Ambient;
  bool HasSun = false;
  Vec3 SunDirection{0, -1, 0};  // the way the light travels
  Color SunColor;               // colour times intensity
  bool Fog = false;
  float FogStart = 0, FogEnd = 0;
  Color FogColor;
};

struct PostProcessSetup {
  bool Enabled = false;
  float Saturation = 1, Contrast = 1, Vignette = 0;
};

struct FrameDescription {
  std::vector<CameraView> Views;
  LightingSetup Lighting;
  ShadowSetup Shadows;
  PostProcessSetup PostProcess;
  float RenderScale = 1;
};

class RenderQueue {
 public:
  // Gathers the frame for a screen of the given size in pixels.
  static FrameDescription Build(Vec2 screenSize);
  // The six planes of a view-projection matrix, inward normals (a, b, c, d).
  static void FrustumPlanes(const Mat4& viewProjection, Vec4 out[6]);
  static bool BoxInFrustum(const Bounds& b, const Vec4 planes[6]);
};

}  // namespace engine
