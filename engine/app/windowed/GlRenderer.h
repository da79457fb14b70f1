// The OpenGL 3.3 core renderer (through libepoxy; needs a current context). Each
// frame: a shadow map from the main directional light when quality allows, the
// cameras (Lambert + ambient, emission, linear fog, instanced batches), then the 2D
// overlays. At a render scale of 1 with no post-processing grade the cameras draw
// straight into the window (when it has a depth buffer); otherwise into an offscreen
// target at the render scale, which a composite pass stretches and grades onto the
// window. ReadPixels reads the window's back buffer, so it is valid after RenderFrame
// and before the buffers are swapped.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  // Compiles the shaders and makes the buffers; false with a reason when the
  // context cannot do it.
  bool Initialize(std::string* error);
  const char* Name() const override { return "OpenGL 3.3"; }
  void RenderFrame(int width, int height) override;
  bool ReadPixels(PixelImage& out) override;
  // The GL_RENDERER string of the context (for logs).
  std::string DeviceName() const;

 private:
  struct State;
  std::unique_ptr<State> _s;
};

}  // namespace engine
