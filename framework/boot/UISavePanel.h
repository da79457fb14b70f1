// The save history list of the hub: one row per record in "localDataSets", oldest
// first, each showing the record's save time and its diamonds and money.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Game::Services {

class UISaveItem : public engine::Cloneable<UISaveItem> {
 public:
  engine::Ref<engine::Text> _date;
  engine::Ref<engine::Text> _time;
  engine::Ref<engine::Text> _saveData;

  // Shows one history entry (read as stored, without the migration): its DateTime,
  // nothing in _time, and "Diamonds: {0} | Cash: {1}". An unreadable entry is logged
  // and shows nothing.
  void Initialize(const std::string& saveJson);
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_date);
    map.Remap(_time);
    map.Remap(_saveData);
  }
};

class UISavePanel : public engine::Cloneable<UISavePanel> {
 public:
  engine::Ref<engine::SceneObject> _contentParent;    // the rows go under it
  engine::Ref<engine::SceneObject> _saveItemTemplate;  // one row, kept inactive

  // Nothing when there is no history; otherwise shows the panel with one fresh row per entry.
  void Show();
  void Hide();
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_contentParent);
    map.Remap(_saveItemTemplate);
  }
};

}  // namespace Game::Services
