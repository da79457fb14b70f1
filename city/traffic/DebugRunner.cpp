/*
 * Collects actors in one list, then initialises and ticks those still alive. Attachers look the
 * runner up in the container during their own Awake, so it must be bound by then; otherwise they
 * log a warning and add nothing.
 */
#include "city/traffic/DebugRunner.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace taComp {

// An actor that is not a Component gets an empty Life, so Actors leaves it out.
void DebugRunner::Add(IActor& actor) { _actors.push_back({&actor, dynamic_cast<engine::Component*>(&actor)}); }

std::vector<IActor*> DebugRunner::Actors() const {
  std::vector<IActor*> out;
  for (auto& e : _actors)
    if (e.Life) out.push_back(e.Actor);
  return out;
}

void DebugRunner::Awake() { taJect::Container::Bind<DebugRunner>().To(this); }

void DebugRunner::Start() {
  std::vector<IActor*> ordered = Actors();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](IActor* a, IActor* b) { return a->ExecutionOder() < b->ExecutionOder(); });
  for (IActor* actor : ordered) actor->Initialize();
}

void DebugRunner::Update() {
  // Actors returns a fresh list, so an actor added during a Tick doesn't disturb the loop and is
  // first ticked next frame.
  for (IActor* actor : Actors()) actor->Tick();
}

void AttachToDebugRunner::Awake() {
  auto* runner = taJect::Container::Find<DebugRunner>();
  if (!runner) {
    taConsole::ConsoleLog::Log("[Traffic] No debug runner for " + GetSceneObject().Name(),
                               taConsole::ConsoleLog::LogType::Warning);
    return;
  }
  for (IActor* actor : GetSceneObject().GetComponents<IActor>()) runner->Add(*actor);
}

}  // namespace taComp
