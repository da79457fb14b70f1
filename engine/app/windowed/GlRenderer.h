// The OpenGL 3.3 core renderer (through libepoxy; needs a current context). Each
// frame: a shadow map from the main directional light when quality allows, the
// cameras into an offscreen target at the render scale (Lambert + ambient, emission,
// linear fog, instanced batches), a composite pass to the window (stretching and the
// post-processing grade), then the 2D overlays. ReadPixels reads the window's back
// buffer, so it is valid after RenderFrame and before the buffers are swapped.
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
