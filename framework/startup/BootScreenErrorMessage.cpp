/*
 * Appends lines to the boot text and swaps the loading object for the message, skipping references
 * that are unset.
 */
#include "framework/startup/BootScreenErrorMessage.h"

namespace Game::Presenters {

void BootScreenErrorMessage::PrintResponse(const std::string& response) {
  if (_response) _response->SetText(_response->GetText() + response + "\n");
}

void BootScreenErrorMessage::Show() {
  if (_loading) _loading->SetActive(false);
  if (_message) _message->SetActive(true);
}

}  // namespace Game::Presenters
