/*
 * Loads JSON assets by a path relative to a root folder, with or without the .json ending. A path
 * is checked by SafeRelative, joined to Root(), then read and parsed by ParseAsset. A file that is
 * missing, unreadable or malformed is logged and comes back as nullopt or is left out of the list;
 * Exists answers without logging.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"

#ifndef RIDECITY_DEFAULT_ASSETS
#define RIDECITY_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
std::mutex gRootMutex;
std::string gRoot;

constexpr std::string_view kExt = ".json";

bool EndsWithJson(std::string_view p) { return p.size() >= kExt.size() && p.substr(p.size() - kExt.size()) == kExt; }

// Relative, forward slashes, no "..": anything else could read outside the root.
bool SafeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Compares whole segments, so "a/..b" passes and "a/../b" is refused. The <= lets a trailing
  // slash give one last, empty segment.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    if (p.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nullopt, so ParseAsset reports it as malformed JSON.
  return ss.str();
}

std::optional<nlohmann::json> ParseAsset(std::string_view path, const std::string& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    Log::Error("Resources: missing asset '" + std::string(path) + "' (" + file + ")");
    return std::nullopt;
  }
  auto text = ReadText(file);
  if (!text) {
    Log::Error("Resources: cannot read asset '" + std::string(path) + "' (" + file + ")");
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Resources: malformed JSON in '" + std::string(path) + "' (" + file + "): " + e.what());
    return std::nullopt;
  }
}
}  // namespace

// The path from SetRoot wins, then a non-empty RIDECITY_ASSETS, then the compiled-in default. It
// is worked out on each call, so a new root applies from the next load.
std::string Resources::Root() {
  {
    std::lock_guard lock(gRootMutex);
    if (!gRoot.empty()) return gRoot;
  }
  const char* env = std::getenv("RIDECITY_ASSETS");
  if (env && *env) return env;
  return RIDECITY_DEFAULT_ASSETS;
}

void Resources::SetRoot(const std::string& path) {
  std::lock_guard lock(gRootMutex);
  // An empty path drops the override, and Root() goes back to the environment or the default.
  gRoot = path;
}

std::optional<std::string> Resources::FilePath(std::string_view path) {
  if (!SafeRelative(path)) {
    Log::Error("Resources: refused asset path '" + std::string(path) + "' (must be relative, inside the assets)");
    return std::nullopt;
  }
  std::string file = Root() + "/" + std::string(path);
  // "items/sword" becomes "items/sword.json" under the root; a path that already ends so is kept.
  // Whether the file exists is not checked here.
  if (!EndsWithJson(path)) file += kExt;
  return file;
}

bool Resources::Exists(std::string_view path) {
  // A refused path answers false without the log entry FilePath would make.
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  std::string file = Root() + "/" + std::string(path) + (EndsWithJson(path) ? "" : std::string(kExt));
  return fs::is_regular_file(file, ec);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto file = FilePath(path);
  if (!file) return std::nullopt;
  return ParseAsset(path, *file);
}

std::vector<std::pair<std::string, nlohmann::json>> Resources::LoadAllJson(std::string_view folderIn) {
  std::vector<std::pair<std::string, nlohmann::json>> out;
  std::string folder(folderIn);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // An empty folder means the whole root and must skip the check, which refuses empty paths.
  if (!folder.empty() && !SafeRelative(folder)) {
    Log::Error("Resources: refused asset folder '" + folder + "' (must be relative, inside the assets)");
    return out;
  }
  fs::path root = Root();
  fs::path dir = folder.empty() ? root : root / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    Log::Error("Resources: missing asset folder '" + folder + "' (" + dir.string() + ")");
    return out;
  }
  std::vector<std::string> paths;
  // With the error_code overloads a failed step ends the walk instead of throwing; the files found
  // before it are still loaded.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != kExt) continue;
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    // Keys are relative to the root, not to the folder, and lack the ending, so each can be given
    // to LoadJson as it is.
    if (!ec) paths.push_back(rel.substr(0, rel.size() - kExt.size()));
  }
  if (ec) Log::Error("Resources: cannot list asset folder '" + folder + "': " + ec.message());
  // Directory order is unspecified, so sorting makes the result repeatable. It goes by characters:
  // "a/10" comes before "a/2".
  std::sort(paths.begin(), paths.end());
  // A file that fails to parse is logged by ParseAsset and left out, while the rest still load.
  for (auto& p : paths)
    if (auto j = ParseAsset(p, (root / (p + std::string(kExt))).string())) out.emplace_back(p, std::move(*j));
  return out;
}

// For JSON that parsed but holds the wrong contents. It only logs, so the caller must still deal
// with the asset.
void Resources::ReportShape(std::string_view path, const char* what) {
  Log::Error("Resources: asset '" + std::string(path) + "' (" + Root() + "/" + std::string(path) +
             (EndsWithJson(path) ? "" : ".json") + ") has the wrong shape: " + what);
}

}  // namespace engine
