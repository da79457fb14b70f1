// Console commands of the bike framework, until the debug console takes them over.
// A command is registered with its owner; an entry whose owner is gone is skipped.
// When the console installs its registrar, every live command registered so far is
// handed to it, and later ones go straight to it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace VelkoBike {

class ConsoleCommands {
 public:
  using FloatHandler = std::function<void(float)>;
  using Registrar = std::function<void(const std::string& key, const engine::Object& owner, FloatHandler handler)>;

  // A one-float command, no developer access needed.
  static void SubscribeFloat(const std::string& key, const engine::Object& owner, FloatHandler handler);
  // Runs the first live command under key (the first registration wins while its
  // owner lives). False when there is none.
  static bool Invoke(const std::string& key, float value);
  static bool Has(const std::string& key);
  // The console's SubscribeMethod<float>; an empty registrar keeps commands here.
  static void SetRegistrar(Registrar registrar);
  static void Clear();
};

}  // namespace VelkoBike
