// Texts looked up by key in the string tables. Answers come through a callback in a
// later frame, on the main thread, as the lookups of a localization package would:
//   LocalizeText(key, cb)     cb(text) once; the engine log gets
//                             "[Localization Controller] Localizing for key K : text"
//   LocalizeTexts(keys, cb)   the keys looked up one after another, cb(texts) once with
//                             the texts in key order (an empty list answers empty)
// The controller object survives scene loads; the last one created is Instance.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Localization {

class LocalizationController : public engine::Component {
 public:
  static LocalizationController* Instance() { return _instance.Get(); }

  static void LocalizeText(const std::string& key, std::function<void(const std::string&)> onStringLocalized);
  static void LocalizeTexts(std::vector<std::string> toLocalize,
                            std::function<void(const std::vector<std::string>&)> onTextsLocalized);

  void Awake() override;

 private:
  static inline engine::Ref<LocalizationController> _instance;
};

// A text component whose text is a key of the tables (authored; no behaviour).
class LoadLocalization : public engine::Component {
 public:
  std::string _localizationAsset;
  engine::Ref<engine::Component> _text;
};

}  // namespace Game::Localization
