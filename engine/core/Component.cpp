/*
 * Forwards a component's calls to its owner object or to the World, which handles enabling and
 * routines. Name copes with having no owner; GetTransform needs one.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
const std::string& Component::Name() const {
  // Static because Name returns a reference, which must outlive the call.
  static const std::string none = "(detached)";
  return _owner ? _owner->Name() : none;
}
void Component::SetEnabled(bool enabled) { World::Get().SetEnabled(*this, enabled); }
bool Component::IsActiveAndEnabled() const { return _state.enabledInWorld; }
RoutineId Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World::Get().StopRoutine(id); }
void Component::StopAllRoutines() { World::Get().StopRoutines(*this); }

}  // namespace engine
