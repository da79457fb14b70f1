/*
 * Turns the registered cameras, renderers, lights, decals and post-processing volume into one
 * FrameDescription. Build works camera by camera in Depth order: each drawable renderer is tested
 * against layer mask, frustum and cull distance, then becomes an InstanceData in the batch whose
 * BatchKey it matches. Transparent batches are then sorted far to near and opaque ones near to
 * far, with decals collected against the same frustum planes. Shadows come after the views because
 * they are fitted around one of them, and their casters pass through the same Drawable,
 * LayerVisible, TooFar and FillInstance helpers.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// What must match for two instances to share a batch. Base colour and emission are left out
// because FillInstance stores them per instance, so a red and a blue box can go together. The
// texture is a borrowed pointer compared by content, so the string must outlive the map.
struct BatchKey {
  const Mesh* mesh;
  const std::string* texture;
  float sx, sy;
  ShaderKind shader;
  bool receive, mirrored;
  bool operator==(const BatchKey& o) const {
    return mesh == o.mesh && *texture == *o.texture && sx == o.sx && sy == o.sy && shader == o.shader &&
           receive == o.receive && mirrored == o.mirrored;
  }
};
// Hashes the texture name's characters, not its address, to agree with operator==; hashing the
// pointer would split equal keys into separate batches.
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<std::string>()(*k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<float>()(k.sx) * 31 + std::hash<float>()(k.sy);
    h ^= static_cast<size_t>(k.shader) * 131 + (k.receive ? 7 : 0) + (k.mirrored ? 13 : 0);
    return h;
  }
};

const Material& DefaultMaterial() {
  static const Material m("Default", Color{0.7f, 0.7f, 0.7f, 1.f});
  return m;
}

// Fills model, normal matrix and returns the determinant's sign (false: mirrored).
bool FillInstance(InstanceData& d, const Mat4& m, const Material& mat) {
  std::copy(m.m, m.m + 16, d.Model);
  float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  float e = m.At(1, 0), f = m.At(1, 1), g = m.At(1, 2);
  float h = m.At(2, 0), i = m.At(2, 1), j = m.At(2, 2);
  // Cofactors: det times the inverse transpose; the shader normalizes.
  float c00 = f * j - g * i, c01 = -(e * j - g * h), c02 = e * i - f * h;
  // Nothing is divided by det, so a scale of 0 on one axis yields no infinities. Scale (2, 1, 1)
  // gives the diagonal 1, 2, 2, the same ratio as the inverse transpose's 0.5, 1, 1.
  float c10 = -(b * j - c * i), c11 = a * j - c * h, c12 = -(a * i - b * h);
  float c20 = b * g - c * f, c21 = -(a * g - c * e), c22 = a * f - b * e;
  float det = a * c00 + b * c01 + c * c02;
  // A negative determinant would turn the normals around. Scale (-1, 1, 1) gives cofactors 1, -1,
  // -1 and det -1; times s they become -1, 1, 1, as the inverse transpose has them.
  float s = det < 0 ? -1.f : 1.f;
  float n[9] = {c00 * s, c01 * s, c02 * s, c10 * s, c11 * s, c12 * s, c20 * s, c21 * s, c22 * s};
  std::copy(n, n + 9, d.Normal);
  d.Tint[0] = mat.BaseColor.r;
  d.Tint[1] = mat.BaseColor.g;
  d.Tint[2] = mat.BaseColor.b;
  d.Tint[3] = mat.BaseColor.a;
  Color em = mat.Emission();
  d.Emission[0] = em.r;
  d.Emission[1] = em.g;
  d.Emission[2] = em.b;
  return det >= 0;
}

// One cell of an atlas from the renderer's property block: Pad = cell size (0: the
// whole texture), Extra = offset.
void ApplyAtlasCell(InstanceData& d, const MeshRenderer& r) {
  if (!r.HasPropertyBlock()) return;
  static const int offset = Shader::PropertyToID("_Offset"), size = Shader::PropertyToID("_AtlasSize");
  const MaterialPropertyBlock& b = r.PropertyBlock();
  if (!b.HasFloat(size)) return;
  d.Pad = b.GetFloat(size);
  Vec4 o = b.GetVector(offset);
  d.Extra[0] = o.x;
  d.Extra[1] = o.y;
}

// The range test comes first because shifting a 32-bit value by a negative amount, or by 32 or
// more, is undefined. Mask 5 (binary 101) shows layers 0 and 2.
bool LayerVisible(unsigned int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

bool Drawable(const MeshRenderer& r) {
  const auto& mesh = r.GetMesh();
  return mesh && mesh->HasIndices() && r.IsActiveAndEnabled();
}

// The decals seen by a view: each on the meshes of its parent object.
void CollectDecals(CameraView& v, const Camera& cam, const Vec4 planes[6]) {
  for (DecalProjector* d : RenderRegistry<DecalProjector>::Items()) {
    if (!d->IsActiveAndEnabled() || !d->Material) continue;
    const Transform* parent = d->GetTransform().Parent();
    if (!parent) continue;
    // Sizes are metres whatever the scale of the mesh the decal sits on.
    const Transform& t = d->GetTransform();
    // PivotDistance moves the box's centre along the decal's forward axis: with 0.5 and a Size.z
    // of 1 the box starts at the decal's own position and reaches 1 m ahead.
    const Mat4 box = Mat4::TRS(t.Position() + t.Forward() * d->PivotDistance, t.Rotation(), d->Size);
    Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    if (!RenderQueue::BoxInFrustum(unit.Transformed(box), planes)) continue;
    const Mat4 toDecal = box.Inverse();
    for (MeshRenderer* r : parent->GetSceneObject().GetComponents<MeshRenderer>()) {
      if (!Drawable(*r) || !LayerVisible(cam.CullingMask, r->GetSceneObject().Layer())) continue;
      DecalDraw draw;
      draw.Mesh = r->GetMesh();
      draw.Mirrored = !FillInstance(draw.Target, r->LocalToWorld(), *d->Material);
      draw.WorldToDecal = toDecal;
      draw.Forward = d->GetTransform().Forward();
      draw.Texture = d->Material->TextureName;
      draw.UvScale = d->UvScale;
      draw.UvBias = d->UvBias;
      v.Decals.push_back(std::move(draw));
    }
  }
}

bool TooFar(const MeshRenderer& r, const Bounds& wb, const Vec3& eye) {
  // A LodCullDistance of 100 hides the renderer beyond 50 at a bias of 0.5.
  if (r.LodCullDistance <= 0) return false;
  return Vec3::Distance(wb.Center(), eye) > r.LodCullDistance * std::max(0.f, QualitySettings::LodBias);
}

// Fits an orthographic light camera around the part of one view that receives shadows, then
// batches the renderers that can cast into it. The fit must come first, since lightView, radius
// and back decide which casters are kept.
void SetupShadows(FrameDescription& f, const CameraView& view, const Light& sun) {
  const Camera& cam = *view.Camera;
  const RenderPipelineAsset& pipe = QualitySettings::CurrentPipeline();
  float farZ = std::min(cam.FarClipPlane, std::max(1.f, pipe.ShadowDistance));
  float nearZ = std::max(0.01f, cam.NearClipPlane);
  // The bounding sphere of the shadowed slice of the view.
  Mat4 camToWorld = view.View.Inverse();
  float aspect = view.PixelRect.Height > 0 ? view.PixelRect.Width / view.PixelRect.Height : 1.f;
  Vec3 corners[8];
  int k = 0;
  for (float z : {nearZ, farZ}) {
    // Half the slice's height at depth z: it grows with z in perspective and stays constant for an
    // orthographic camera.
    float hy = cam.Orthographic ? cam.OrthographicSize : z * std::tan(cam.FieldOfView * 0.008726646259971648f);
    float hx = hy * aspect;
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) corners[k++] = camToWorld.MultiplyPoint({sx * hx, sy * hy, z});
  }
  Vec3 centre{};
  for (auto& c : corners) centre += c / 8.f;
  float radius = 0;
  for (auto& c : corners) radius = std::max(radius, Vec3::Distance(c, centre));
  // The sphere keeps its size when the camera turns, and rounding up absorbs small float
  // differences (41.3 becomes 42), so the texel size, and with it the snapping grid, stays steady.
  radius = std::ceil(radius);

  Vec3 dir = sun.GetTransform().Forward().Normalized();
  // LookRotation needs an up vector that is not parallel to dir, so a light pointing almost
  // straight up or down uses Forward.
  Quat q = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  Mat4 lightRot = Mat4::Rotate(q).Inverse();
  // Snap the centre to whole shadow-map texels so the shadows do not shimmer as the camera moves.
  int res = std::clamp(pipe.ShadowResolution, 256, 8192);
  float texel = 2.f * radius / static_cast<float>(res);
  Vec3 lc = lightRot.MultiplyPoint(centre);
  // With radius 64 and 1024 pixels a texel is 0.125 m, so x = 10.3 becomes 82 texels, or 10.25. z
  // is not snapped, as it shifts only depth.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  float back = radius + 250.f;  // tall casters between the light and the slice
  Mat4 lightView = Mat4::Translate(-lc) * lightRot;
  Mat4 proj = Mat4::Orthographic(-radius, radius, -radius, radius, -back, radius);
  f.Shadows.Enabled = true;
  f.Shadows.LightViewProjection = proj * lightView;
  f.Shadows.Strength = std::clamp(sun.ShadowStrength, 0.f, 1.f);
  f.Shadows.Resolution = res;

  std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
  static const std::string kNone;
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::Items()) {
    if (!r->ShadowCasting || !Drawable(*r)) continue;
    if (!LayerVisible(cam.CullingMask, r->GetSceneObject().Layer())) continue;
    const Mat4& m = r->LocalToWorld();
    Bounds wb = r->GetMesh()->GetBounds().Transformed(m);
    // Tested against the light's box, not the camera's frustum, so an object outside the view can
    // still cast its shadow into it.
    Bounds lb = wb.Transformed(lightView);
    if (lb.Max.x < -radius || lb.Min.x > radius || lb.Max.y < -radius || lb.Min.y > radius || lb.Max.z < -back ||
        lb.Min.z > radius)
      continue;
    if (TooFar(*r, wb, view.Position)) continue;
    InstanceData d;
    const Material& mat = r->SharedMaterial() ? *r->SharedMaterial() : DefaultMaterial();
    bool mirrored = !FillInstance(d, m, mat);
    // Measured from the view's position, as in Build, so the shadow comes from the same mesh that
    // view draws.
    const auto& mesh = r->MeshAtDistance(Vec3::Distance(wb.Center(), view.Position));
    // Only the mesh and the mirroring vary here; the other fields are constants, so casters merge
    // whatever their textures or receive flags.
    BatchKey key{mesh.get(), &kNone, 1, 1, ShaderKind::Lit, true, mirrored};
    auto it = index.find(key);
    if (it == index.end()) {
      Batch b;
      b.Mesh = mesh;
      b.Mirrored = mirrored;
      f.Shadows.Casters.push_back(std::move(b));
      it = index.emplace(key, f.Shadows.Casters.size() - 1).first;
    }
    f.Shadows.Casters[it->second].Instances.push_back(d);
  }
}

}  // namespace

// A point is inside when each clip coordinate lies between -w and w. The condition -w <= x becomes
// dot(r3 + r0, p) >= 0, so each sum or difference of rows is a plane whose normal points inward.
void RenderQueue::FrustumPlanes(const Mat4& vp, Vec4 out[6]) {
  auto row = [&](int r) { return Vec4{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  out[0] = r3 + r0;  // left
  out[1] = r3 - r0;  // right
  out[2] = r3 + r1;  // bottom
  out[3] = r3 - r1;  // top
  out[4] = r3 + r2;  // near
  out[5] = r3 - r2;  // far
  for (int i = 0; i < 6; ++i) {
    float l = std::sqrt(out[i].x * out[i].x + out[i].y * out[i].y + out[i].z * out[i].z);
    if (l > 1e-12f) out[i] = out[i] * (1.f / l);
  }
}

// Tests the corner farthest along each plane's normal: if even that is behind, the whole box is.
// For the plane x + 5 >= 0, Max.x = -6 gives -1 and the box is rejected, while Max.x = -4 gives 1
// and passes. A box just outside a frustum edge may still be kept.
bool RenderQueue::BoxInFrustum(const Bounds& b, const Vec4 planes[6]) {
  for (int i = 0; i < 6; ++i) {
    const Vec4& p = planes[i];
    Vec3 v{p.x >= 0 ? b.Max.x : b.Min.x, p.y >= 0 ? b.Max.y : b.Min.y, p.z >= 0 ? b.Max.z : b.Min.z};
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  return true;
}

FrameDescription RenderQueue::Build(Vec2 screenSize) {
  FrameDescription f;
  f.RenderScale = std::clamp(QualitySettings::CurrentPipeline().RenderScale, 0.1f, 2.f);

  LightingSetup& L = f.Lighting;
  L.Ambient = RenderSettings::AmbientLight;
  L.Fog = RenderSettings::Fog;
  L.FogStart = RenderSettings::FogStartDistance;
  L.FogEnd = RenderSettings::FogEndDistance;
  L.FogColor = RenderSettings::FogColor;
  Light* sun = Light::MainDirectional();
  if (sun && sun->IsActiveAndEnabled()) {
    L.HasSun = true;
    L.SunDirection = sun->GetTransform().Forward().Normalized();
    float k = std::max(0.f, sun->Intensity);
    L.SunColor = {sun->LightColor.r * k, sun->LightColor.g * k, sun->LightColor.b * k, 1.f};
  }

  std::vector<Camera*> cams;
  for (Camera* c : RenderRegistry<Camera>::Items())
    if (c->IsActiveAndEnabled()) cams.push_back(c);
  // Lower Depth comes first; the InstanceId tie-break gives equal depths a fixed order whatever
  // the registry's order.
  std::sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    return a->Depth != b->Depth ? a->Depth < b->Depth : a->InstanceId() < b->InstanceId();
  });

  for (Camera* cam : cams) {
    CameraView v;
    v.Camera = cam;
    v.PixelRect = cam->PixelRect(screenSize);
    // A rectangle below one pixel has nothing to show, and skipping it keeps the height division
    // below away from 0.
    if (v.PixelRect.Width < 1 || v.PixelRect.Height < 1) continue;
    v.View = cam->WorldToCameraMatrix();
    v.Projection = cam->ProjectionMatrix(v.PixelRect.Width / v.PixelRect.Height);
    v.ViewProjection = v.Projection * v.View;
    v.Position = cam->GetTransform().Position();
    v.ClearFlags = cam->ClearFlags;
    v.ClearColor = cam->ClearFlags == CameraClearFlags::Skybox ? RenderSettings::SkyboxColor : cam->BackgroundColor;
    Vec4 planes[6];
    FrustumPlanes(v.ViewProjection, planes);
    Vec3 fwd = cam->GetTransform().Forward();

    std::unordered_map<BatchKey, size_t, BatchKeyHash> opaque, transparent;
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::Items()) {
      if (!Drawable(*r)) continue;
      if (!LayerVisible(cam->CullingMask, r->GetSceneObject().Layer())) {
        ++v.Culled;
        continue;
      }
      const Mat4& m = r->LocalToWorld();
      Bounds wb = r->GetMesh()->GetBounds().Transformed(m);
      if (!BoxInFrustum(wb, planes) || TooFar(*r, wb, v.Position)) {
        ++v.Culled;
        continue;
      }
      const Material& mat = r->SharedMaterial() ? *r->SharedMaterial() : DefaultMaterial();
      InstanceData d;
      bool mirrored = !FillInstance(d, m, mat);
      ApplyAtlasCell(d, *r);
      bool blended = mat.IsTransparent();
      const auto& mesh = r->MeshAtDistance(Vec3::Distance(wb.Center(), v.Position));
      BatchKey key{mesh.get(), &mat.TextureName, mat.TextureScale.x, mat.TextureScale.y, mat.Shader,
                   r->ReceiveShadows, mirrored};
      auto& index = blended ? transparent : opaque;
      auto& list = blended ? v.Transparent : v.Opaque;
      auto it = index.find(key);
      // The map stores positions in the list, not pointers, because push_back may move the
      // batches.
      if (it == index.end()) {
        Batch b;
        b.Mesh = mesh;
        b.Texture = mat.TextureName;
        b.TextureScale = mat.TextureScale;
        b.Shader = mat.Shader;
        b.ReceiveShadows = r->ReceiveShadows;
        b.Mirrored = mirrored;
        list.push_back(std::move(b));
        // The key points at the material's own name, which outlives this build.
        it = index.emplace(key, list.size() - 1).first;
      }
      Batch& b = list[it->second];
      b.Instances.push_back(d);
      // Raises the batch's depth to that of its farthest instance centre, measured along the view
      // direction; the batch sort below relies on it.
      if (blended) b.SortDepth = std::max(b.SortDepth, Vec3::Dot(wb.Center() - v.Position, fwd));
      ++v.Visible;
    }
    CollectDecals(v, *cam, planes);
    // Far to near, so blending composes; instances inside a batch likewise.
    for (Batch& b : v.Transparent)
      std::sort(b.Instances.begin(), b.Instances.end(), [&](const InstanceData& x, const InstanceData& y) {
        // Elements 12 to 14 of the matrix are the translation, so instances are ordered by their
        // origin.
        Vec3 px{x.Model[12], x.Model[13], x.Model[14]}, py{y.Model[12], y.Model[13], y.Model[14]};
        return Vec3::Dot(px - v.Position, fwd) > Vec3::Dot(py - v.Position, fwd);
      });
    std::sort(v.Transparent.begin(), v.Transparent.end(),
              [](const Batch& a, const Batch& b) { return a.SortDepth > b.SortDepth; });
    // Opaque geometry near to far (instances by their origin, batches by their nearest
    // instance), so the depth test turns away hidden pixels before they are shaded: a
    // software renderer spends its frame on shading.
    auto distance = [&](const InstanceData& x) {
      return (Vec3{x.Model[12], x.Model[13], x.Model[14]} - v.Position).SqrMagnitude();
    };
    for (Batch& b : v.Opaque) {
      std::stable_sort(b.Instances.begin(), b.Instances.end(),
                       [&](const InstanceData& x, const InstanceData& y) { return distance(x) < distance(y); });
      // Here SortDepth is a squared distance to the nearest instance, so it has to be read after
      // the instance sort.
      b.SortDepth = b.Instances.empty() ? 0.f : distance(b.Instances.front());
    }
    std::stable_sort(v.Opaque.begin(), v.Opaque.end(),
                     [](const Batch& a, const Batch& b) { return a.SortDepth < b.SortDepth; });
    f.Views.push_back(std::move(v));
  }

  // Shadows follow the main camera (or the first one drawn).
  if (!f.Views.empty() && L.HasSun && sun->Shadows != LightShadows::None && QualitySettings::ShadowsEnabled()) {
    // One shadow setup serves the frame. sv starts at the first view in Depth order and moves to
    // the main camera's if that was drawn; it points into f.Views, so no view may be added before
    // SetupShadows returns.
    const CameraView* sv = &f.Views.front();
    Camera* main = Camera::Main();
    for (auto& v : f.Views)
      if (v.Camera == main) sv = &v;
    SetupShadows(f, *sv, *sun);
  }

  if (PostProcessVolume* vol = PostProcessVolume::Active()) {
    const Camera* main = Camera::Main();
    // Without a main camera the last view decides, the one with the highest Depth.
    if (!main && !f.Views.empty()) main = f.Views.back().Camera;
    if (main && main->RenderPostProcessing) {
      f.PostProcess.Enabled = true;
      f.PostProcess.Saturation = vol->Saturation;
      f.PostProcess.Contrast = vol->Contrast;
      f.PostProcess.Vignette = vol->Vignette;
    }
  }
  return f;
}

}  // namespace engine
