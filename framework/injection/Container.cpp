#include "framework/injection/Container.h"

#include "engine/core/Log.h"

namespace taJect {

void Container::Initialize() {
  _contracts = std::make_shared<Table>();
  _permanentContracts = std::make_shared<Table>();
}

void Container::ClearAllBindings() { _contracts = std::make_shared<Table>(); }

// The add holds its table: a To that runs after ClearAllBindings writes into the
// dropped table, never into freed memory.
Binding::Action Container::AddTo(std::shared_ptr<Table> table) {
  return [table = std::move(table)](const ContractKey& key, const BoundValue& value) {
    return table->try_emplace(key, value).second;
  };
}

std::string Container::FailureMessage(const std::type_info& contract, const std::string& why) {
  return "Can't resolve contract for " + FullName(contract) + ": " + why;
}

std::string Container::NotAnInstance(const std::type_info& bound, const std::type_info& contract) {
  return "the bound " + FullName(bound) + " is not an instance of " + FullName(contract);
}

void Container::LogError(const std::string& message) { engine::Log::Error(message); }

}  // namespace taJect
