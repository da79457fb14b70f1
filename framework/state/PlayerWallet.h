// Money events. The wallet holds no balance (balances are in the save record): the
// caller changes the record, then announces the amount here so that listeners (the
// money daily challenge) hear of it. Each event's handler list starts with one empty
// handler; adding or removing a handler swaps in a new list atomically, so a raise in
// progress calls the list it started with.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Code::GlobalControllers {

class PlayerWallet {
 public:
  enum class WalletOperation : int { Add = 0, Subtract = 1 };
  using Handler = std::function<void(int32_t amount)>;

  class Event {
   public:
    Event();
    int Add(Handler handler);  // returns an id for Remove
    void Remove(int id);
    void Invoke(int32_t amount) const;
    int Count() const;  // the empty first handler included

   private:
    struct Entry {
      int Id;
      Handler Fn;
    };
    using List = std::vector<Entry>;
    void Swap(const std::function<void(List&)>& change);
    std::atomic<std::shared_ptr<const List>> _list;
    std::atomic<int> _nextId{0};
  };

  Event MoneyGained;
  Event MoneySpent;

  // Add listens to MoneyGained, Subtract to MoneySpent. Returns the handler's id in
  // that event. Any other operation throws std::out_of_range naming "operation".
  int Subscribe(WalletOperation operation, Handler action);
  void Unsubscribe(WalletOperation operation, int id);
  // Logs the amount and raises the operation's event. Any other operation throws
  // std::out_of_range naming "operation" and raises nothing.
  void OperatePlayerCurrency(WalletOperation operation, int32_t amount);

 private:
  Event& EventOf(WalletOperation operation);
};

}  // namespace Code::GlobalControllers
