// Small views of the hub that show the player's state:
//   UIFillPlayerCurrency     money and diamonds of the live record, refreshed by ServicesController
//   UITopBar                 "{used}/{MaxBikes}": garage places taken by the owned bikes
//   GetLoggedInEmailService  the signed-in e-mail, or that this is a guest
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "framework/services/ServicesController.h"

namespace Code::Services {

class UIFillPlayerCurrency : public engine::Cloneable<UIFillPlayerCurrency>, public IService {
 public:
  engine::Ref<engine::Text> _cashAmount;
  engine::Ref<engine::Text> _diamondAmount;

  void Awake() override;  // registers with ServicesController
  void Start() override { OnReloadServices(); }
  // SoftCurrency and HardCurrency as decimal text; nothing without a save holder.
  void OnReloadServices() override;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_cashAmount);
    map.Remap(_diamondAmount);
  }
};

class UITopBar : public engine::Cloneable<UITopBar> {
 public:
  engine::Ref<engine::Text> _bikeCount;

  // Places taken: the inventory weights of the owned bikes (0 or less takes none); a
  // bike missing from the catalogue is logged and counts as one place.
  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_bikeCount); }
};

class GetLoggedInEmailService : public engine::Cloneable<GetLoggedInEmailService> {
 public:
  static constexpr const char* kGuestText = "<color=red> Modo Convidado! </color>";
  static constexpr const char* kNoAccountText = "<color=red> Email error! </color>";
  engine::Ref<engine::Text> _text;

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }
};

}  // namespace Code::Services
