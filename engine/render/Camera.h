// A camera renders the scene from its object's pose: it looks along its forward axis
// (+z, into the screen) with +x to the right and +y up. Perspective cameras use a
// vertical field of view in degrees; orthographic ones show OrthographicSize metres
// from the centre to the top edge. Enabled cameras render in order of Depth (lowest
// first); Camera::Main() is the first enabled camera tagged "MainCamera".
// Screen points are pixels with the origin at the bottom-left corner; viewport
// points run 0..1 over the camera's rectangle. The z of a screen or viewport point is
// the distance in metres in front of the camera.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

enum class CameraClearFlags {
  Skybox,      // RenderSettings::SkyboxColor
  SolidColor,  // BackgroundColor
  DepthOnly,   // keep the colour of cameras drawn before, clear depth
  Nothing,
};

enum class AntiAliasingMode { None, Fxaa };


class Camera : public Cloneable<Camera> {
 public:
  Camera() = default;
  Camera(const Camera& o);
  ~Camera() override;

  float FieldOfView = 60.f;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.f;
  bool Orthographic = false;
  float OrthographicSize = 5.f;
  CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  float Depth = 0.f;
  Rect ViewportRect{0, 0, 1, 1};            // normalized, 0..1 of the screen
  unsigned int CullingMask = ~0u;  // bit i set: objects on layer i are drawn
  bool RenderPostProcessing = true;
  AntiAliasingMode AntiAliasing = AntiAliasingMode::None;

  static Camera* Main();

  // The camera's rectangle in pixels on a screen of the given size.
  Rect PixelRect(Vec2 screenSize = Screen::Size()) const;
  float Aspect(Vec2 screenSize = Screen::Size()) const;

  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;

  Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize = Screen::Size()) const;
  Vec3 WorldToViewportPoint(const Vec3& world, Vec2 screenSize = Screen::Size()) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize = Screen::Size()) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport, Vec2 screenSize = Screen::Size()) const;
  // A ray from the near plane through a screen point (its z is ignored).
  Ray ScreenPointToRay(const Vec3& screen, Vec2 screenSize = Screen::Size()) const;
  Ray ScreenPointToRay(Vec2 screen, Vec2 screenSize = Screen::Size()) const {
    return ScreenPointToRay(Vec3{screen.x, screen.y, 0}, screenSize);
  }
  Ray ViewportPointToRay(const Vec3& viewport, Vec2 screenSize = Screen::Size()) const;

  void OnEnable() override;
  void OnDisable() override;
  RegistrySlot& Slot() { return _slot; }

 private:
  Vec3 ViewportToCameraSpace(float vx, float vy, float z, float aspect) const;
  RegistrySlot _slot;
};

}  // namespace engine
