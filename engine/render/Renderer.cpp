/*
 * Keeps the backend-independent part of a renderer: the active pointer, which does not own its
 * renderer, the overlay list and bounds-checked pixel reads.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {
Renderer* gActive = nullptr;
}

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * Width + x) * 4;
  return {Pixels[i] / 255.f, Pixels[i + 1] / 255.f, Pixels[i + 2] / 255.f, Pixels[i + 3] / 255.f};
}

Renderer::~Renderer() {
  if (gActive == this) gActive = nullptr;
}

int Renderer::AddOverlay(OverlaySource source) {
  int id = _nextOverlay++;
  _overlays.push_back({id, std::move(source)});
  return id;
}

void Renderer::RemoveOverlay(int id) {
  std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

Renderer* Renderer::Active() { return gActive; }
void Renderer::SetActive(Renderer* renderer) { gActive = renderer; }

void Renderer::CollectOverlays(DrawList2D& list, int width, int height) {
  list.Clear();
  // Working on the copy, a source removed during this pass still runs in it, and one added waits
  // for the next.
  auto overlays = _overlays;  // a source may add or remove overlays
  for (auto& o : overlays) {
    try {
      o.fn(list, width, height);
    } catch (const std::exception& e) {
      // A failing source does not stop the later ones, and whatever it had already put in the list
      // stays there.
      Log::Exception(std::string("Overlay failed: ") + e.what());
    }
  }
}

}  // namespace engine
