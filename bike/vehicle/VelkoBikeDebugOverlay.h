// The bike controller's debug overlay: a text area of 300 x 220 pixels at the top-left
// corner of the screen with the controller's six debug lines, refreshed every frame
// after the bike's own frame step. Empty (nothing drawn) while the bike has no input
// record or is not in debug. A screen object of its own; it goes with its bike.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace VelkoBike {

class VelkoBike;

class VelkoBikeDebugOverlay : public engine::Component {
 public:
  static constexpr float Width = 300, Height = 220;

  // Builds the overlay object for a bike.
  static VelkoBikeDebugOverlay& Create(VelkoBike& bike);

  void LateUpdate() override;
  engine::Text* Label() const { return _text.Get(); }

 private:
  engine::Ref<VelkoBike> _bike;
  engine::Ref<engine::Text> _text;
};

}  // namespace VelkoBike
