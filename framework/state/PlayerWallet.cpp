/*
 * Passes money amounts to subscribed handlers through two events, one for gains and one for
 * spending. EventOf maps an operation to its event, and subscribing, unsubscribing and raising all
 * go through it. Each event holds an immutable handler list behind an atomic pointer, so changes
 * copy the list and raises need no lock.
 */
#include "framework/state/PlayerWallet.h"

#include <stdexcept>
#include <string>

#include "engine/core/Format.h"
#include "framework/console/ConsoleLog.h"

namespace Code::GlobalControllers {

using taConsole::ConsoleLog;

PlayerWallet::Event::Event() {
  // The empty handler takes id 0, so the first Add returns 1 and a new event has a Count of 1.
  _list.store(std::make_shared<const List>(List{{_nextId++, [](int32_t) {}}}));
}

// When another thread swaps first, the failed exchange reloads current and change runs again on a
// new copy. It must therefore give the same result when repeated.
void PlayerWallet::Event::Swap(const std::function<void(List&)>& change) {
  auto current = _list.load();
  for (;;) {
    auto next = std::make_shared<List>(*current);
    change(*next);
    std::shared_ptr<const List> replacement = std::move(next);
    if (_list.compare_exchange_weak(current, replacement)) return;
  }
}

int PlayerWallet::Event::Add(Handler handler) {
  int id = _nextId++;
  // The handler is copied, not moved, because a retry needs it again; the id is drawn beforehand
  // so that it stays the same.
  Swap([&](List& list) { list.push_back({id, handler}); });
  return id;
}

void PlayerWallet::Event::Remove(int id) {
  Swap([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.Id == id; }); });
}

void PlayerWallet::Event::Invoke(int32_t amount) const {
  auto list = _list.load();
  // A handler removed during the raise may still be called from this snapshot. Empty functions are
  // skipped, since calling one would throw std::bad_function_call.
  for (const Entry& e : *list)
    if (e.Fn) e.Fn(amount);
}

int PlayerWallet::Event::Count() const { return static_cast<int>(_list.load()->size()); }

PlayerWallet::Event& PlayerWallet::EventOf(WalletOperation operation) {
  switch (operation) {
    case WalletOperation::Add: return MoneyGained;
    case WalletOperation::Subtract: return MoneySpent;
  }
  throw std::out_of_range("operation: " + std::to_string(static_cast<int>(operation)) + " is not a wallet operation");
}

int PlayerWallet::Subscribe(WalletOperation operation, Handler action) { return EventOf(operation).Add(std::move(action)); }

// Ids are counted per event, so the operation must be the one given to Subscribe.
void PlayerWallet::Unsubscribe(WalletOperation operation, int id) { EventOf(operation).Remove(id); }

void PlayerWallet::OperatePlayerCurrency(WalletOperation operation, int32_t amount) {
  // Looked up first so that an invalid operation throws before a line is logged.
  Event& event = EventOf(operation);
  ConsoleLog::Log(engine::Format(operation == WalletOperation::Subtract ? "[Player Wallet] Player spent {0} cash!"
                                                                         : "[Player Wallet] Player gained {0} cash!",
                                 amount));
  event.Invoke(amount);
}

}  // namespace Code::GlobalControllers
