/*
 * Answers debug key queries from the current keyboard, lowercasing the letter first; without a
 * keyboard the answer is false.
 */
#include "bike/input/KeyboardDebugKeys.h"

#include <cctype>
#include <string>

#include "engine/input/Devices.h"

namespace VelkoBike::Input {

bool KeyboardDebugKeys::WasPressedThisFrame(char key) const {
  auto* keyboard = engine::Keyboard::Current();
  return keyboard && keyboard->WasPressedThisFrame(std::string(1, static_cast<char>(std::tolower(key))));
}

}  // namespace VelkoBike::Input
