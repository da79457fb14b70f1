// Analytics events: a name and text parameters. The default (JsonLinesAnalytics)
// appends each event as one JSON line to "analytics.jsonl" in the data folder
// ({"time": unix seconds, "event": name, "params": {...}}); nothing leaves the device.
// LogEvent throws std::runtime_error when the event cannot be recorded.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::online {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

class JsonLinesAnalytics : public AnalyticsService {
 public:
  // The events file; empty: the data folder's.
  explicit JsonLinesAnalytics(std::string file = "") : _file(std::move(file)) {}
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  std::string File() const;

 private:
  std::string _file;
};

class Analytics {
 public:
  static AnalyticsService& Get();
  static void Use(std::shared_ptr<AnalyticsService> service);  // null: back to the default
};

}  // namespace engine::online
