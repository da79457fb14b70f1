// The keyboard as the bike's debug stopwatches see it (T: 0-100 km/h, R: top speed).
// Empty until the input layer installs a query: then there is no keyboard and the
// stopwatches are skipped.
#pragma once
#include <functional>

namespace VelkoBike {

class DebugKeys {
 public:
  using Query = std::function<bool(char key)>;  // pressed this frame, key 'A'..'Z'
  static void Install(Query pressedThisFrame) { TheQuery() = std::move(pressedThisFrame); }
  static bool KeyboardPresent() { return static_cast<bool>(TheQuery()); }
  static bool WasPressedThisFrame(char key) { return TheQuery() && TheQuery()(key); }

 private:
  static Query& TheQuery() {
    static Query query;
    return query;
  }
};

}  // namespace VelkoBike
