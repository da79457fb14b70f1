// The game's string tables: one data asset per language, "localization/<code>"
// ({"Language", "Entries": {key: text}}). The active language is the setting
// "language" when a table exists for it, else Brazilian Portuguese ("pt-BR"). A key the
// table lacks comes back as the key itself, with a warning. Tables are read once and
// kept until Reload.
#pragma once
#include <string>
#include <unordered_map>

namespace Game::Localization {

class StringTables {
 public:
  static constexpr const char* kDefaultLanguage = "pt-BR";
  static constexpr const char* kLanguageKey = "language";

  // The text of key in the active language's table.
  static std::string Get(const std::string& key);
  static bool Has(const std::string& key);
  static std::string ActiveLanguage();
  // Forgets the loaded table (tests, a change of language).
  static void Reload();
};

}  // namespace Game::Localization
