// A test-scene runner for actors without a traffic manager. DebugRunner binds itself in
// the container when created; every AttachToDebugRunner hands the runner the IActor
// components of its own object when created. On Start the runner initialises them by
// ascending ExecutionOder (equal values keep their order); each frame it ticks them in
// the order they were added. Actors destroyed since are skipped.
#pragma once
#include <vector>

#include "city/traffic/IActor.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace taComp {

class DebugRunner : public engine::Component {
 public:
  void Add(IActor& actor);
  std::vector<IActor*> Actors() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Entry {
    IActor* Actor;
    engine::Ref<engine::Component> Life;  // the actor as a component: empty once destroyed
  };
  std::vector<Entry> _actors;
};

class AttachToDebugRunner : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace taComp
