/*
 * Links a scene object to the debug console: Update polls until TaConsole has an instance, then
 * registers one command that passes its argument to Run, while Tap and Shown look for active
 * objects by path.
 */
#include "content/ConsoleKeys.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/console/TaConsole.h"

namespace content {

void ConsoleKeys::Update() {
  if (_subscribed) return;
  auto* console = taConsole::TaConsole::Instance();
  if (!console) return;
  // Set before subscribing, so later frames return early and the command is registered once.
  _subscribed = true;
  console->SubscribeMethod<std::string>(Key(), *this, [self = engine::Ref<ConsoleKeys>(this)](std::string what) {
    if (self) self->Run(what);
  });
}

bool ConsoleKeys::Tap(const std::string& path) {
  auto* t = GetTransform().Find(path);
  auto* b = t && t->GetSceneObject().ActiveInHierarchy() ? t->GetSceneObject().GetComponent<engine::Button>() : nullptr;
  if (b) engine::EventSystem::Current().Click(*b);
  return b != nullptr;
}

bool ConsoleKeys::Shown(const std::string& path) const {
  auto* t = GetTransform().Find(path);
  return t && t->GetSceneObject().ActiveInHierarchy();
}

}  // namespace content
