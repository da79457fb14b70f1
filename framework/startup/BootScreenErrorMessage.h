// The boot screen's message: a text that grows by one line per step of the start-up
// (PrintResponse), shown in place of the loading animation by Show.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Game::Presenters {

class BootScreenErrorMessage : public engine::Cloneable<BootScreenErrorMessage> {
 public:
  engine::Ref<engine::SceneObject> _loading;
  engine::Ref<engine::SceneObject> _message;
  engine::Ref<engine::Text> _response;

  // Appends response and a line break.
  void PrintResponse(const std::string& response);
  // Loading animation off, message on.
  void Show();
  // The text so far.
  std::string Text() const { return _response ? _response->GetText() : std::string(); }

  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_loading);
    map.Remap(_message);
    map.Remap(_response);
  }
};

}  // namespace Game::Presenters
