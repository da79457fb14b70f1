// Slides a panel out of the way to show the bike, and back: open at anchored x 150,
// closed at -1400, in 0.3 s, the button's picture telling which (sprite 0 open, 1 closed).
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Code::Customization {

class ShowBikeButton : public engine::Component {
 public:
  engine::Ref<engine::Image> _target;
  std::array<std::string, 2> _stateSprites{"Icons/Eye", "Icons/Menu"};
  engine::Ref<engine::RectTransform> _parent;  // the sliding panel
  bool _opened = true;

  static constexpr float kOpenX = 150, kClosedX = -1400, kSeconds = 0.3f;

  void Start() override;
  void Toggle();
  void Open();
  void Close();
};

}  // namespace Code::Customization
