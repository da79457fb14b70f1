/*
 * Shows the stored save history as rows cloned from a template object. Each Show reads the history
 * anew, destroys the previous rows and makes one per entry, which parses its own JSON. Hide only
 * switches the panel off, so its rows stay until the next Show.
 */
#include "framework/boot/UISavePanel.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/state/LocalData.h"

namespace Game::Services {

using taConsole::ConsoleLog;

void UISaveItem::Initialize(const std::string& saveJson) {
  auto entry = Code::MainMenu::ParseLocalData(saveJson);
  if (!entry) {
    ConsoleLog::Log("[Save Panel] A history entry could not be read: " + entry.Error, ConsoleLog::LogType::Error);
    // Cleared because the cloned row would otherwise keep showing the template's own texts.
    for (auto* text : {_date.Get(), _time.Get(), _saveData.Get()})
      if (text) text->SetText("");
    return;
  }
  if (_date) _date->SetText(entry.Value->DateTime.value_or(""));
  if (_time) _time->SetText("");
  if (_saveData)
    _saveData->SetText(engine::Format("Diamonds: {0} | Cash: {1}", entry.Value->HardCurrency, entry.Value->SoftCurrency));
}

void UISavePanel::Show() {
  auto history = Game::Systems::Boot::LocalSaveStore::ReadHistory();
  if (!history) return;
  GetSceneObject().SetActive(true);
  if (!_contentParent || !_saveItemTemplate) return;
  // Rows are gathered first and destroyed afterwards, so the child list is not changed while it is
  // walked. The template is left out because it may sit under the same parent and is needed for
  // the new rows.
  std::vector<engine::SceneObject*> rows;
  for (auto& child : _contentParent->Children())
    if (child.get() != _saveItemTemplate.Get() && child->GetComponent<UISaveItem>()) rows.push_back(child.get());
  for (auto* row : rows) engine::Destroy(*row);
  for (const std::string& entry : history->Data) {
    auto& row = engine::Instantiate(*_saveItemTemplate, &_contentParent->GetTransform());
    row.SetActive(true);
    if (auto* item = row.GetComponent<UISaveItem>()) item->Initialize(entry);
  }
}

void UISavePanel::Hide() { GetSceneObject().SetActive(false); }

}  // namespace Game::Services
