// Player-written bug reports, stored as documents of the cloud database: collection
// "bug-reports", one document per player and day ("2026.12.05-Name", a later report
// of the day replaces the earlier), fields DeviceId, PlayerName, Log, UserInput. The
// log sent is the console's raw log with e-mail addresses blanked. The console
// command "sendReport" sends a test report.
#pragma once
#include <memory>
#include <string>

namespace Game::Services {

class SendBugReportService {
 public:
  static constexpr const char* kCollection = "bug-reports";
  static constexpr size_t kMaxNameInId = 64;

  struct ReportLog {
    std::string DeviceId;
    std::string PlayerName;
    std::string Log;
    std::string UserInput;
  };

  SendBugReportService();

  // Nothing for an empty text; otherwise writes the day's document.
  void SendBugReport(const std::string& userInput);
  void SendBugReport() { SendBugReport("THIS IS A TEST REPORT"); }

  // "yyyy.MM.dd-" + the name with '/' and control characters replaced, capped.
  static std::string DocumentId(int year, int month, int day, const std::string& playerName);
  // text with every e-mail address replaced by "[email]".
  static std::string StripEmails(const std::string& text);

 private:
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Game::Services
