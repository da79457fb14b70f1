// Small views whose content depends on the account; each acts once, before its first frame.
//   FillPlayerName      the guest's (or offline) name, else the signed-in account's
//   UIDisableOnGuest    hides its object for a guest
//   UIEnableOnPtBr      hides its object unless the system language is Portuguese
//   UIEnableOnTurkish   hides its object unless the system language is Turkish
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Game::Presenters {

// The system language's two-letter code from the locale ("pt", "tr"); "en" when unset.
std::string SystemLanguage();

class FillPlayerName : public engine::Cloneable<FillPlayerName> {
 public:
  engine::Ref<engine::Text> _text;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }
};

class UIDisableOnGuest : public engine::Cloneable<UIDisableOnGuest> {
 public:
  void Start() override;
};

class UIEnableOnPtBr : public engine::Cloneable<UIEnableOnPtBr> {
 public:
  void Start() override;
};

class UIEnableOnTurkish : public engine::Cloneable<UIEnableOnTurkish> {
 public:
  void Start() override;
};

}  // namespace Game::Presenters
