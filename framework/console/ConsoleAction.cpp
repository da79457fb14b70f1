/*
 * Converts argument texts to numbers and booleans, and runs a command's handler so that exceptions
 * end up as log lines. A handler wrapped by From fetches its texts through ArgumentAt, and a
 * single typed parameter goes through one of the Parse functions, which throw ArgumentError on bad
 * input. Invoke catches that throw, and whatever the handler itself throws, and reports it to
 * ConsoleLog, so its caller gets no failure result.
 */
#include "framework/console/ConsoleAction.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/console/ConsoleLog.h"

namespace Console::Scripts::ConsoleActions {

namespace {

// from_chars takes no leading '+'; a sign must still be followed by a digit or point.
std::string_view WithoutPlus(const std::string& text) {
  std::string_view v(text);
  // "+4" becomes "4", but "+-3" keeps its plus so that from_chars rejects it instead of reading
  // -3. A lone "+" also stays and fails.
  if (!v.empty() && v.front() == '+' && v.size() > 1 && v[1] != '-' && v[1] != '+') v.remove_prefix(1);
  return v;
}

[[noreturn]] void Fail(const std::string& text, const char* what) {
  throw ArgumentError("'" + text + "' is not " + what + ".");
}
[[noreturn]] void OutOfRange(const std::string& text, const char* what) {
  throw ArgumentError("'" + text + "' is out of range for " + what + ".");
}

template <class T>
T ParseWhole(const std::string& text, const char* what) {
  std::string_view v = WithoutPlus(text);
  T value{};
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // Tested before the general failure, so 2147483648 read as a 32-bit int is reported as out of
  // range, not as "not an integer".
  if (ec == std::errc::result_out_of_range) OutOfRange(text, what);
  // The end check refuses a partly read token: for "12abc" from_chars succeeds but stops after
  // "12".
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) Fail(text, what);
  return value;
}

template <class T>
T ParseReal(const std::string& text, const char* what) {
  std::string_view v = WithoutPlus(text);
  T value{};
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) OutOfRange(text, what);
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) Fail(text, what);
  // from_chars accepts "nan" and "inf", so they pass the checks above and must be refused here.
  if (!std::isfinite(value)) Fail(text, what);
  return value;
}

}  // namespace

int ParseInt(const std::string& text) { return ParseWhole<int>(text, "an integer"); }
long long ParseLong(const std::string& text) { return ParseWhole<long long>(text, "an integer"); }
float ParseFloat(const std::string& text) { return ParseReal<float>(text, "a number"); }
double ParseDouble(const std::string& text) { return ParseReal<double>(text, "a number"); }

bool ParseBool(const std::string& text) {
  // Lowers the argument only, so word must be given in lower case.
  auto same = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (same("true")) return true;
  if (same("false")) return false;
  Fail(text, "true or false");
}

const std::string& ArgumentAt(const Arguments& arguments, size_t index) {
  if (index >= arguments.size())
    throw ArgumentError("Missing argument " + std::to_string(index + 1) + " of the command.");
  return arguments[index];
}

void ConsoleAction::Invoke(const Arguments& arguments) const {
  using taConsole::ConsoleLog;
  if (!_action) {
    ConsoleLog::Log("The command has no action.", ConsoleLog::LogType::Error);
    return;
  }
  try {
    _action(arguments);
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string(e.what()), ConsoleLog::LogType::Error);
  } catch (...) {
    ConsoleLog::Log("The command failed.", ConsoleLog::LogType::Error);
  }
}

}  // namespace Console::Scripts::ConsoleActions
