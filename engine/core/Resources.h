// Data assets: JSON files under the assets root, named by their path without ".json"
// ("catalogues/bikes" reads <root>/catalogues/bikes.json). The root is SetRoot's,
// else $RIDECITY_ASSETS, else the build's assets/ folder. Paths are relative and
// never leave the root. A missing or malformed asset is logged with its path and
// reads as nullopt; LoadAll skips bad files and goes on.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Resources {
 public:
  static std::string Root();
  static void SetRoot(const std::string& path);  // "" goes back to the default

  // The file an asset path names, or nullopt (logged) for an unsafe path.
  static std::optional<std::string> FilePath(std::string_view path);
  static bool Exists(std::string_view path);

  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // A typed asset through T's from_json.
  template <class T>
  static std::optional<T> Load(std::string_view path);

  // Every JSON asset under folder and its subfolders, sorted by asset path.
  static std::vector<std::pair<std::string, nlohmann::json>> LoadAllJson(std::string_view folder);
  template <class T>
  static std::vector<T> LoadAll(std::string_view folder);

 private:
  template <class T>
  static std::optional<T> Convert(const nlohmann::json& j, std::string_view path);
  static void ReportShape(std::string_view path, const char* what);
};

template <class T>
std::optional<T> Resources::Convert(const nlohmann::json& j, std::string_view path) {
  try {
    return j.get<T>();
  } catch (const std::exception& e) {
    ReportShape(path, e.what());
    return std::nullopt;
  }
}

template <class T>
std::optional<T> Resources::Load(std::string_view path) {
  auto j = LoadJson(path);
  if (!j) return std::nullopt;
  return Convert<T>(*j, path);
}

template <class T>
std::vector<T> Resources::LoadAll(std::string_view folder) {
  std::vector<T> out;
  for (auto& [path, j] : LoadAllJson(folder))
    if (auto v = Convert<T>(j, path)) out.push_back(std::move(*v));
  return out;
}

}  // namespace engine
