/*
 * Appends each analytics event as one JSON object per line to a local file, through a service that
 * can be swapped at run time. The file is opened and closed for every event, so no handle is kept
 * between calls.
 */
#include "engine/online/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/DataPaths.h"

namespace engine::online {

namespace {
std::shared_ptr<AnalyticsService>& Current() {
  static std::shared_ptr<AnalyticsService> service;
  return service;
}
}  // namespace

std::string JsonLinesAnalytics::File() const { return _file.empty() ? DataPaths::File("analytics.jsonl") : _file; }

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  // Wall-clock seconds since the Unix epoch, with a fraction.
  line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  line["event"] = name;
  line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) line["params"][key] = value;
  const std::string file = File();
  std::error_code ec;
  // An error here is ignored on purpose of the stream check below: if the folder is missing,
  // opening fails and the write throws.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  // Invalid UTF-8 in a parameter is replaced rather than failing the event.
  if (!(out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n'))
    throw std::runtime_error("cannot write the analytics file '" + file + "'");
}

AnalyticsService& Analytics::Get() {
  auto& s = Current();
  // Also runs after Use(nullptr), which brings back the file-based default.
  if (!s) s = std::make_shared<JsonLinesAnalytics>();
  return *s;
}

void Analytics::Use(std::shared_ptr<AnalyticsService> service) { Current() = std::move(service); }

}  // namespace engine::online
