// Turns the UI tree (UISystem::DrawList) into 2D draw commands over the 3D view:
// images with their sprite from the sprite atlas (simple, or filled horizontally,
// vertically or radially by FillAmount), raw images with their UV rect, and texts in
// DejaVu Sans with their rich-text runs. Colours are the graphics' final colours
// (canvas-group alpha included); RectMask2D areas, and texts set to Masking, clip.
// Headless code can paint into a list too (tests check what would be drawn).
#pragma once
#include "engine/render/DrawList2D.h"

namespace engine {

class Renderer;

class UiPainter {
 public:
  // Appends the whole UI, back to front.
  static void Paint(DrawList2D& list);
  // Draws the UI on top of every frame of the renderer and lets texts measure
  // themselves with the real font. Returns the overlay id.
  static int Attach(Renderer& renderer);
  // Text layout sizes from the font (no-op when the font is missing).
  static void InstallTextMeasurer();
};

}  // namespace engine
