// The players with developer access to the console: a data asset of exact,
// case-sensitive display names (assets/console/AuthenticatedPlayerList.json).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace taConsole {

struct AuthenticatedPlayerList {
  std::vector<std::string> Names;
};

inline void from_json(const nlohmann::json& j, AuthenticatedPlayerList& list) {
  list.Names = j.at("Names").get<std::vector<std::string>>();
}
inline void to_json(nlohmann::json& j, const AuthenticatedPlayerList& list) { j = {{"Names", list.Names}}; }

}  // namespace taConsole
