/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * registers enabled cameras for Main to search. The screen methods wrap the viewport ones:
 * PixelRect supplies the rectangle that maps pixels to 0..1, and Aspect takes its ratio from it.
 * ViewportToCameraSpace undoes the projection for both the point and the ray methods. The point
 * conversions compute from the fields without ProjectionMatrix, so a change to either must be
 * matched in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// A new field must be added here by hand, or clones lose it. The registry slot is not copied, so
// the copy starts with one of its own.
Camera::Camera(const Camera& o) : Cloneable<Camera>(o) {
  FieldOfView = o.FieldOfView;
  NearClipPlane = o.NearClipPlane;
  FarClipPlane = o.FarClipPlane;
  Orthographic = o.Orthographic;
  OrthographicSize = o.OrthographicSize;
  ClearFlags = o.ClearFlags;
  BackgroundColor = o.BackgroundColor;
  Depth = o.Depth;
  ViewportRect = o.ViewportRect;
  CullingMask = o.CullingMask;
  RenderPostProcessing = o.RenderPostProcessing;
  AntiAliasing = o.AntiAliasing;
}

Camera::~Camera() { RenderRegistry<Camera>::Remove(*this); }

void Camera::OnEnable() { RenderRegistry<Camera>::Add(*this); }
void Camera::OnDisable() { RenderRegistry<Camera>::Remove(*this); }

// Null when no registered camera has the tag.
Camera* Camera::Main() {
  // Registry order changes with removals; pick the earliest-made tagged camera.
  Camera* best = nullptr;
  for (Camera* c : RenderRegistry<Camera>::Items())
    if (c->GetSceneObject().CompareTag("MainCamera") && (!best || c->InstanceId() < best->InstanceId())) best = c;
  return best;
}

Rect Camera::PixelRect(Vec2 s) const {
  // Clamps the edges, not the width: X -0.25 with Width 0.5 gives edges 0 and 0.25, a quarter of
  // the screen.
  float x0 = std::clamp(ViewportRect.X, 0.f, 1.f), y0 = std::clamp(ViewportRect.Y, 0.f, 1.f);
  float x1 = std::clamp(ViewportRect.X + ViewportRect.Width, 0.f, 1.f);
  float y1 = std::clamp(ViewportRect.Y + ViewportRect.Height, 0.f, 1.f);
  return {x0 * s.x, y0 * s.y, std::max(0.f, x1 - x0) * s.x, std::max(0.f, y1 - y0) * s.y};
}

float Camera::Aspect(Vec2 s) const {
  Rect r = PixelRect(s);
  return r.Height > 0 ? r.Width / r.Height : 1.f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale keeps camera-space z in metres however the object is scaled.
  return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  float n = std::max(1e-4f, NearClipPlane);
  float f = std::max(n + 1e-3f, FarClipPlane);
  if (Orthographic) {
    float h = OrthographicSize, w = h * aspect;
    return Mat4::Orthographic(-w, w, -h, h, n, f);
  }
  return Mat4::Perspective(std::clamp(FieldOfView, 1e-3f, 179.f), aspect, n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, Vec2 s) const {
  float aspect = Aspect(s);
  Vec3 c = WorldToCameraMatrix().MultiplyPoint(world);
  if (Orthographic) {
    float h = OrthographicSize, w = h * aspect;
    return {(c.x / w + 1.f) * 0.5f, (c.y / h + 1.f) * 0.5f, c.z};
  }
  // The factor is pi/360, degrees to radians and halved; t is half the view's height at distance
  // 1.
  float t = std::tan(std::clamp(FieldOfView, 1e-3f, 179.f) * 0.008726646259971648f);
  // Points behind the camera come out mirrored, with a negative z.
  float z = std::fabs(c.z) < 1e-7f ? 1e-7f : c.z;
  // At 90 degrees and aspect 1, camera-space (5, 0, 10) gives x = (5/10 + 1)/2 = 0.75 and y = 0.5.
  // Only the divisor is kept off zero; the returned z is the real one.
  return {(c.x / (z * t * aspect) + 1.f) * 0.5f, (c.y / (z * t) + 1.f) * 0.5f, c.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 s) const {
  Vec3 v = WorldToViewportPoint(world, s);
  Rect r = PixelRect(s);
  return {r.X + v.x * r.Width, r.Y + v.y * r.Height, v.z};
}

Vec3 Camera::ViewportToCameraSpace(float vx, float vy, float z, float aspect) const {
  float nx = vx * 2.f - 1.f, ny = vy * 2.f - 1.f;
  if (Orthographic) return {nx * OrthographicSize * aspect, ny * OrthographicSize, z};
  float t = std::tan(std::clamp(FieldOfView, 1e-3f, 179.f) * 0.008726646259971648f);
  return {nx * t * aspect * z, ny * t * z, z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v, Vec2 s) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * ViewportToCameraSpace(v.x, v.y, v.z, Aspect(s));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& p, Vec2 s) const {
  Rect r = PixelRect(s);
  // An empty rectangle would divide by zero, so the point falls at the middle of the view.
  float vx = r.Width > 0 ? (p.x - r.X) / r.Width : 0.5f;
  float vy = r.Height > 0 ? (p.y - r.Y) / r.Height : 0.5f;
  return ViewportToWorldPoint({vx, vy, p.z}, s);
}

Ray Camera::ViewportPointToRay(const Vec3& v, Vec2 s) const {
  const Transform& t = GetTransform();
  float aspect = Aspect(s);
  float n = NearClipPlane;
  Vec3 nearPoint = ViewportToCameraSpace(v.x, v.y, n, aspect);
  // Orthographic rays run parallel; perspective ones fan out from the camera's position, so the
  // point at depth 1 is also the direction.
  Vec3 dir = Orthographic ? Vec3::Forward() : ViewportToCameraSpace(v.x, v.y, 1.f, aspect);
  Quat q = t.Rotation();
  return Ray(t.Position() + q * nearPoint, q * dir);
}

Ray Camera::ScreenPointToRay(const Vec3& p, Vec2 s) const {
  Rect r = PixelRect(s);
  float vx = r.Width > 0 ? (p.x - r.X) / r.Width : 0.5f;
  float vy = r.Height > 0 ? (p.y - r.Y) / r.Height : 0.5f;
  return ViewportPointToRay({vx, vy, 0}, s);
}

}  // namespace engine
