// The renderer interface. A backend (OpenGL in the windowed build) draws the frame
// that RenderQueue describes, then the 2D overlays (the UI) on top, and can read the
// finished picture back. Headless runs have no renderer. Overlay sources are called
// once per frame, in the order added, to fill the 2D draw list.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/DrawList2D.h"

namespace engine {

// An RGBA picture, 8 bits per channel, top row first (as image files store it).
struct PixelImage {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;
  // x from the left, y from the top.
  Color At(int x, int yFromTop) const;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

struct RenderStats {
  int Views = 0;
  int DrawCalls = 0;  // scene and shadow batches, 2D commands
  int ShadowDrawCalls = 0;
  int Instances = 0;
  long long Triangles = 0;
  int Culled = 0;
  int OverlayCommands = 0;
  int SceneWidth = 0, SceneHeight = 0;  // the offscreen target, after the render scale
};

using OverlaySource = std::function<void(DrawList2D& list, int width, int height)>;

class Renderer {
 public:
  virtual ~Renderer();
  virtual const char* Name() const = 0;
  // Draws every enabled camera and the overlays into a target of width x height pixels.
  virtual void RenderFrame(int width, int height) = 0;
  // The picture last drawn, overlays included. False when there is none.
  virtual bool ReadPixels(PixelImage& out) = 0;
  const RenderStats& LastStats() const { return _stats; }

  int AddOverlay(OverlaySource source);
  void RemoveOverlay(int id);

  // The renderer of the open window, or nullptr (headless).
  static Renderer* Active();
  static void SetActive(Renderer* renderer);

 protected:
  // Runs the overlay sources into list (cleared first).
  void CollectOverlays(DrawList2D& list, int width, int height);
  RenderStats _stats;

 private:
  struct Overlay {
    int id;
    OverlaySource fn;
  };
  std::vector<Overlay> _overlays;
  int _nextOverlay = 1;
};

}  // namespace engine
