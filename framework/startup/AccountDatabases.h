// The registration's checks on a chosen user name and e-mail address.
//   ImproperUsernameDatabase  refused names: the empty name, "a" to "z" and "." (exact match)
//   ProperEmailDatabase       allowed e-mail domains (the text after the '@', exact match)
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Game::Services {

class ImproperUsernameDatabase {
 public:
  static const std::array<std::string_view, 28> DATABASE;
  static bool Contains(std::string_view username);
};

class ProperEmailDatabase {
 public:
  static const std::array<std::string_view, 15> DATABASE;
  // True when the address has no '@' or more than one, or its domain is not allowed.
  static bool DoesntContain(std::string_view email);
};

// Length of UTF-8 text in code points (invalid bytes count one each).
size_t CodePointCount(std::string_view utf8);
// The text without white space at either end.
std::string Trimmed(std::string_view text);

}  // namespace Game::Services
