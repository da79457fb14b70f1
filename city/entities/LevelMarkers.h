// Small level components that share the mission scenes: a respawn checkpoint, a lap
// timer and the scenery cables between posts.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace Game::Entities {

// Passing its volume (an object tagged "Player") makes it the point where a crashed
// bike is put back.
class SimpleCheckpointEntity : public engine::Cloneable<SimpleCheckpointEntity> {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// A lap timer on a start line: a bike crossing it starts a lap; crossing again after
// more than 10 s ends the lap (logged with the best one) and starts the next.
class TrackTimerEntity : public engine::Cloneable<TrackTimerEntity> {
 public:
  static constexpr float kMinLap = 10;

  bool Counting() const { return _counting; }
  float Timer() const { return _timer; }
  float Last() const { return _last; }
  float Best() const { return _best; }

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _counting = false;
  float _timer = 0;
  float _last = 0;
  float _best = std::numeric_limits<float>::max();
};

// A cable between this post and Target, sagging in the middle. Bake computes five
// points per cable and builds the cable from thin segments under this post.
class PostCables : public engine::Cloneable<PostCables> {
 public:
  engine::Ref<engine::SceneObject> Target;
  int CableCount = 1;
  std::vector<engine::Vec3> Points;  // world points, five per cable

  void Bake();
};

}  // namespace Game::Entities
