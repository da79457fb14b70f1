// A line typed into the debug console (or given with --console) by a developer, who
// reaches every command: commands of every argument type are there. Whatever the line,
// the console never crashes and a number argument that reaches a command is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/ConsoleOwner.h"
#include "framework/console/TaConsole.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

taConsole::TaConsole* gConsole = nullptr;

void Finite(double v) {
  if (!std::isfinite(v)) std::abort();
}

taConsole::TaConsole& MakeConsole() {
  auto& object = engine::SceneObject::Create("Console");
  auto& auth = object.AddComponent<taConsole::ConsoleAuthenticator>();
  auth.PlayerList = std::make_shared<taConsole::AuthenticatedPlayerList>(taConsole::AuthenticatedPlayerList{{"Dev"}});
  auth.Initialize("Dev");
  auto& console = object.AddComponent<taConsole::TaConsole>();
  console.Authenticator = &auth;
  auto owner = taConsole::ConsoleOwner::ForRun();
  console.SubscribeMethod<int>("addSoftCurrency", owner, [](int) {});
  console.SubscribeMethod<int>("addHardCurrency", owner, [](int) {}, true);
  console.SubscribeMethod<float>("updateWheelieSpeed", owner, [](float v) { Finite(v); });
  console.SubscribeMethod<double>("setDistance", owner, [](double v) { Finite(v); });
  console.SubscribeMethod<long long>("addXp", owner, [](long long) {});
  console.SubscribeMethod<bool>("flag", owner, [](bool) {});
  console.SubscribeMethod<std::string>("removeBike", owner, [](std::string) {});
  console.SubscribeMethod<std::string, std::string>("pair", owner, [](std::string, std::string) {});
  console.SubscribeMethod("bikeLevelUp", "blu", owner, [] {});
  return console;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  gConsole = &MakeConsole();
  engine::Application::Get().RunFrame();  // the consoles start
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* console = gConsole;
  console->SubmitCommand(std::string(fuzz_support::Text(data, size)));
  console->RedoCommand();
  if (console->Logs().size() > 200) console->SubmitCommand("clear");  // the kept lines stay few
  return 0;
}
