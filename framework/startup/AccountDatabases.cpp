/*
 * Exact-match lookups over two fixed tables, plus two text helpers; neither lookup folds case or
 * trims, so "A" is not among the refused names.
 */
#include "framework/startup/AccountDatabases.h"

#include <algorithm>

namespace Game::Services {

const std::array<std::string_view, 28> ImproperUsernameDatabase::DATABASE = {
    "",  "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "."};

const std::array<std::string_view, 15> ProperEmailDatabase::DATABASE = {
    "gmail.com",   "hotmail.com", "outlook.com",   "live.com",   "yahoo.com",
    "yahoo.com.br", "icloud.com", "bol.com.br",    "uol.com.br", "terra.com.br",
    "msn.com",     "protonmail.com", "proton.me",  "hotmail.com.br", "yandex.com"};

bool ImproperUsernameDatabase::Contains(std::string_view username) {
  return std::find(DATABASE.begin(), DATABASE.end(), username) != DATABASE.end();
}

bool ProperEmailDatabase::DoesntContain(std::string_view email) {
  const size_t at = email.find('@');
  // "a@b@c" stops at the second '@'; for "a@" the domain is empty, which the table does not hold,
  // so that gives true as well.
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return true;
  const std::string_view domain = email.substr(at + 1);
  return std::find(DATABASE.begin(), DATABASE.end(), domain) == DATABASE.end();
}

size_t CodePointCount(std::string_view utf8) {
  size_t n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are passed over: "é" is two bytes and counts one.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Trimmed(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  // The text kept is [b, e); all white space leaves b == e and gives an empty string.
  size_t b = 0, e = text.size();
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace Game::Services
