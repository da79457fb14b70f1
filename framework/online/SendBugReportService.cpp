/*
 * Builds a bug report from the console log, the device and player names and the user's text, and
 * writes it as one document to the cloud database. The constructor registers a console command
 * that leads to SendBugReport. That method masks e-mail addresses in the log with StripEmails,
 * gets the document's name from DocumentId and leaves the outcome of the write to a callback.
 */
#include "framework/online/SendBugReportService.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/DeviceInfo.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"

namespace Game::Services {

using taConsole::ConsoleLog;

namespace {

// The cast is needed because isalnum is undefined for negative values other than EOF, and a plain
// char can be negative for non-ASCII bytes.
bool LocalPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool DomainPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

}  // namespace

SendBugReportService::SendBugReportService() {
  engine::Log::Info("[Bug Reporting System] Initializing Bug Report Service");
  // The command holds a weak_ptr to _life and tests it before it uses this. A shared_ptr in its
  // place would keep _life alive, and the test would still pass after the service is destroyed.
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod("sendReport", taConsole::ConsoleOwner(_life), [life = std::weak_ptr<int>(_life), this] {
      if (!life.expired()) SendBugReport();
    });
}

std::string SendBugReportService::DocumentId(int year, int month, int day, const std::string& playerName) {
  char date[32];
  // Month 3 and day 7 are padded to "03.07". The same player on the same day gets the same id, so
  // a second report that day goes to the same document.
  std::snprintf(date, sizeof(date), "%d.%02d.%02d-", year, month, day);
  std::string name;
  for (unsigned char c : playerName) {
    if (name.size() >= kMaxNameInId) break;
    // Slashes and control characters become underscores, so "A/B" turns into "A_B".
    name.push_back(c == '/' || c < 0x20 || c == 0x7f ? '_' : static_cast<char>(c));
  }
  // Never cut a UTF-8 character in half.
  while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
  if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80)) name.pop_back();
  return date + name;
}

std::string SendBugReportService::StripEmails(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = text.find('@', i);
    if (at == std::string::npos) break;
    // Walks back from the '@' over the local part, but not past i, so that text already copied is
    // not taken again.
    size_t begin = at;
    while (begin > i && LocalPart(text[begin - 1])) --begin;
    size_t end = at + 1;
    while (end < text.size() && DomainPart(text[end])) ++end;
    std::string domain = text.substr(at + 1, end - at - 1);
    while (!domain.empty() && domain.back() == '.') {
      domain.pop_back();
      --end;
    }
    // An address needs a local part and a dot in its domain, so "@b.com" and "a@b" are copied
    // unchanged.
    if (begin < at && domain.find('.') != std::string::npos) {
      out.append(text, i, begin - i);
      out += "[email]";
    } else {
      out.append(text, i, end - i);
    }
    // end lies past the '@' even when the domain is empty, so each round moves forward and the
    // loop ends.
    i = end;
  }
  out.append(text, i, std::string::npos);
  return out;
}

void SendBugReportService::SendBugReport(const std::string& userInput) {
  if (userInput.empty()) return;
  const std::string uniqueId = engine::DeviceInfo::DeviceUniqueIdentifier();

  std::string deviceName = engine::DeviceInfo::DeviceModel();
  if (deviceName.empty()) {
    ConsoleLog::Log("[Bug Reporting System]: Failed to get Device Name, getting Unique Identifier");
    // With neither a model nor an identifier, a fixed text keeps the field from being empty.
    deviceName = uniqueId.empty() ? "DEVICE_NAME" : uniqueId;
  }
  std::string playerName = GameServicesController::PlayerName();
  if (playerName.empty() || playerName == "NULL_PLAYER") {
    ConsoleLog::Log("[Bug Reporting System]: Failed to get Player Name");
    // Players without a name would all share one document a day: the device tells them apart.
    playerName = uniqueId.empty() ? "PLAYER_NAME" : "PLAYER_NAME-" + uniqueId;
  }
  ConsoleLog::Log("[Bug Reporting System] Device name: " + deviceName);
  ConsoleLog::Log("[Bug Reporting System] Player name: " + playerName);

  const std::string log = StripEmails(ConsoleLog::GetRawLog());
  engine::DateTime now = engine::Clock::Now();
  const std::string id = DocumentId(now.Year(), now.Month(), now.Day(), playerName);
  engine::Log::Info("[Bug Reporting System] Bug Report has a Size of: " + std::to_string(log.size() * 2));

  auto documents = engine::online::OnlineServices::Documents();
  if (!documents) {
    ConsoleLog::Log("[Bug Reporting System] No cloud database: report not sent", ConsoleLog::LogType::Error);
    return;
  }
  engine::online::Document doc;
  doc["DeviceId"] = deviceName;
  doc["PlayerName"] = playerName;
  doc["Log"] = log;
  doc["UserInput"] = userInput;
  // The callback captures nothing, so it doesn't need the service to be alive when the answer
  // comes. The outcome appears only in the log; the caller is not told.
  documents->Set(kCollection, id, doc).Then([](const engine::Async<engine::Unit>& a) {
    if (a.IsFaulted())
      ConsoleLog::Log("[Bug Reporting System] Report not sent: " + a.ErrorMessage(), ConsoleLog::LogType::Error);
    else
      ConsoleLog::Log("[Bug Reporting System] Report sent!");
  });
}

}  // namespace Game::Services
