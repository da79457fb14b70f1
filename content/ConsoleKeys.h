// A scene's buttons on the debug console, for scripted runs: one command word whose
// argument names what to tap. Subscribes as soon as the console is up (a start straight
// into a scene may bring it up after the scene's objects).
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace content {

class ConsoleKeys : public engine::Component {
 public:
  void Update() override;

 protected:
  virtual const char* Key() const = 0;
  virtual void Run(const std::string& what) = 0;
  // Taps the shown button at path under this object; false when there is none.
  bool Tap(const std::string& path);
  bool Shown(const std::string& path) const;

 private:
  bool _subscribed = false;
};

}  // namespace content
