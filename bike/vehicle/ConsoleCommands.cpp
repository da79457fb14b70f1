/*
 * Holds float commands in a local list until a registrar is installed, and passes new ones
 * straight on from then on. Subscribing, invoking and installing share two function-local statics,
 * the list and the registrar, and an entry's life token decides whether its handler may still run.
 */
#include "bike/vehicle/ConsoleCommands.h"

#include <memory>
#include <vector>

namespace VelkoBike {

namespace {
struct Entry {
  std::string key;
  std::shared_ptr<engine::Object::Life> owner;
  const engine::Object* ownerObject;
  ConsoleCommands::FloatHandler handler;
  bool Alive() const { return owner && owner->target && !owner->destroyed; }
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
ConsoleCommands::Registrar& TheRegistrar() {
  static ConsoleCommands::Registrar registrar;
  return registrar;
}
}  // namespace

void ConsoleCommands::SubscribeFloat(const std::string& key, const engine::Object& owner, FloatHandler handler) {
  if (TheRegistrar()) {
    TheRegistrar()(key, owner, std::move(handler));
    return;
  }
  auto& entries = Entries();
  // Dead entries are removed here; lookups only step over them.
  std::erase_if(entries, [](const Entry& e) { return !e.Alive(); });
  entries.push_back({key, owner.LifeToken(), &owner, std::move(handler)});
}

bool ConsoleCommands::Invoke(const std::string& key, float value) {
  for (auto& e : Entries())
    if (e.key == key && e.Alive()) {
      auto handler = e.handler;  // the handler may register commands itself
      handler(value);
      return true;
    }
  return false;
}

bool ConsoleCommands::Has(const std::string& key) {
  for (auto& e : Entries())
    if (e.key == key && e.Alive()) return true;
  return false;
}

void ConsoleCommands::SetRegistrar(Registrar registrar) {
  TheRegistrar() = std::move(registrar);
  if (!TheRegistrar()) return;
  // The list is emptied before the hand-over, so a registrar that calls back into this class
  // cannot disturb the loop below.
  auto pending = std::move(Entries());
  Entries().clear();
  for (auto& e : pending)
    if (e.Alive()) TheRegistrar()(e.key, *e.ownerObject, std::move(e.handler));
}

void ConsoleCommands::Clear() {
  Entries().clear();
  TheRegistrar() = nullptr;
}

}  // namespace VelkoBike
