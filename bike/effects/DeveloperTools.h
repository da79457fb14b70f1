// Developer utilities on scene objects: FPSGUI, a frame-rate label (counted over
// quarter seconds) switched on with ShowFps; RealtimeTextureQuality, which adds
// the console command "mipLimit N" setting the global texture mipmap limit;
// RandomColor, one random colour on every vertex of its mesh; TweenSequence, a list
// of tweens with a completion event each, whose Play starts the first.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace Plugins::VelkoBike::Helpers {

class FPSGUI : public engine::Component {
 public:
  void ShowFps();  // switches the label on and logs "[FPSGUI] Fps is now True."
  bool Showing() const { return _show; }
  int Fps() const { return _fps; }  // frames in the last quarter second x 4
  engine::Text* Label() const { return _label.Get(); }

  void Update() override;

 private:
  bool _show = false;
  int _frames = 0;
  float _elapsed = 0;
  int _fps = 0;
  engine::Ref<engine::Text> _label;
};

class RealtimeTextureQuality : public engine::Component {
 public:
  void Start() override;
};

// On start, the object's mesh gets its own copy (a shared mesh keeps its colours)
// with every vertex in one colour drawn in HSV space. A mesh without vertex data on
// the CPU is left alone.
class RandomColor : public engine::Component {
 public:
  void Start() override;
};

struct TweenItem {
  std::function<engine::Tween()> Animation;  // makes and starts the tween
  engine::Event<> OnComplete;                // raised when that tween completes
};

class TweenSequence : public engine::Component {
 public:
  std::vector<TweenItem> Items;
  // Plays the first item's tween; its completion raises the item's event. Nothing
  // happens without items or without an animation.
  void Play();
  engine::Tween Playing() const { return _playing; }

 private:
  engine::Tween _playing;
};

}  // namespace Plugins::VelkoBike::Helpers
