// Reading data assets and catalogues from JSON. A missing member leaves its field as it
// is; a member of the wrong type throws a KeyError naming the member ("Price: Value: ..."). A catalogue's list reads
// entry by entry: a bad entry is logged as an error and the rest of the list still reads.
#pragma once
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace AssetJson {

// A member that does not read: what names it ("Price: Value: type must be number...").
class KeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// value as T; a failure is rethrown as a KeyError that starts with key, so an error
// deep in a record names the whole way to the member.
template <class T>
T ReadMember(const nlohmann::json& value, const char* key) {
  try {
    return value.get<T>();
  } catch (const std::exception& e) {
    throw KeyError(std::string(key) + ": " + e.what());
  }
}

// j[key] into field when j has that member (a null member is read like any other).
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  if (auto it = j.find(key); it != j.end()) field = ReadMember<T>(*it, key);
}

// j[key] into field when j has that member and it is not null.
template <class T>
void ReadUnlessNull(const nlohmann::json& j, const char* key, T& field) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) field = ReadMember<T>(*it, key);
}

// The member key of j, which must be there (nlohmann's out_of_range otherwise) and be an
// array (std::invalid_argument "<key> must be a list", or notAList when given).
const nlohmann::json& ListAt(const nlohmann::json& j, const char* key, const char* notAList = nullptr);

// Logs the error "<entry> <index> <failure>: <reason>".
void LogBadEntry(std::string_view entry, size_t index, std::string_view failure, const char* reason);

// What becomes of an entry that does not read.
enum class BadEntry { Skip, KeepDefault };

struct AcceptEntry {
  template <class T>
  void operator()(const T&) const {}
};

// Each entry of list as T. An entry that does not read, or that check rejects by
// throwing, goes to LogBadEntry and is left out (KeepDefault: a default T takes its place).
template <class T, class Check = AcceptEntry>
std::vector<T> ReadEntries(const nlohmann::json& list, std::string_view entry, std::string_view failure,
                           BadEntry bad = BadEntry::Skip, Check check = {}) {
  std::vector<T> out;
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      T value = list[i].get<T>();
      check(value);
      out.push_back(std::move(value));
    } catch (const std::exception& e) {
      LogBadEntry(entry, i, failure, e.what());
      if (bad == BadEntry::KeepDefault) out.emplace_back();
    }
  }
  return out;
}

// Logs the error "<tag> Could not load '<path>': <consequence>".
void LogLoadFailure(std::string_view tag, const std::string& path, std::string_view consequence);

// The asset at path through engine::Resources, or an empty T after LogLoadFailure.
template <class T>
std::shared_ptr<T> LoadOrEmpty(const std::string& path, std::string_view tag, std::string_view consequence) {
  auto loaded = engine::Resources::Load<T>(path);
  if (!loaded) {
    LogLoadFailure(tag, path, consequence);
    return std::make_shared<T>();
  }
  return std::make_shared<T>(std::move(*loaded));
}

}  // namespace AssetJson
