#include "content/Content.h"

#include "content/BikeTemplates.h"
#include "content/TestTrack.h"
#include "content/ConsoleContent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"

#include <cctype>

namespace content {

namespace {
std::string Loose(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '-' && c != '_') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}
}  // namespace

std::string SceneName(const std::string& typed) {
  for (const char* name : {"Boot", "Test Track"})
    if (Loose(typed) == Loose(name)) return name;
  return typed;
}

void RegisterAll() {
  // The boot scene: the debug console and the holders of the save record and the
  // account (both kept for the whole run); the login flow comes with it later.
  engine::SceneManager::Register(kBootScene, "Scenes/Boot", "Boot", [](engine::Scene&) {
    BuildConsole();
    auto& services = engine::SceneObject::Create("Boot Services");
    services.AddComponent<Game::Services::CloudSavingService>();
    services.AddComponent<Game::Services::GameServicesController>();
  });
  RegisterBikeTemplates();
  engine::SceneManager::Register(kTestTrackScene, "Scenes/Test Track", "Test Track", TestTrack::Build);
}

}  // namespace content
