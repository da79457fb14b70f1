#include "content/ConsoleContent.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/TaConsole.h"

namespace content {

engine::SceneObject& BuildConsole() {
  auto& root = engine::SceneObject::Create("Debug Console");
  auto& authenticator = root.AddComponent<taConsole::ConsoleAuthenticator>();
  auto list = engine::Resources::Load<taConsole::AuthenticatedPlayerList>("console/AuthenticatedPlayerList");
  authenticator.PlayerList = std::make_shared<const taConsole::AuthenticatedPlayerList>(list.value_or(taConsole::AuthenticatedPlayerList{}));
  auto& console = root.AddComponent<taConsole::TaConsole>();
  console.Authenticator = &authenticator;
  return root;
}

}  // namespace content
