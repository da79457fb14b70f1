// The typed wrapper of one console command: a handler of zero to four parameters made
// into one operation over the argument texts of a command line.
//   From(void())          ignores the arguments
//   From<T>(void(T))      converts the first argument to T (int, long, float, double,
//                         bool or std::string); further arguments are ignored
//   From<T1..T4>(...)     passes the first two to four texts as they are, so every
//                         parameter must be std::string (checked when compiling)
// Invoke never throws: a missing argument, an argument that does not convert or a
// failure inside the handler becomes one Error line of ConsoleLog with its message.
//
// Numbers are read as whole tokens in the invariant form, whatever the machine's
// locale: "12", "-3", "+4", "0.5", "1e3"; "12abc", "1,5", " 3", "nan" and "inf" fail.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Console::Scripts::ConsoleActions {

using Arguments = std::vector<std::string>;

// A command argument that is missing or does not convert.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts one argument text; throws ArgumentError naming the text and the type.
int ParseInt(const std::string& text);
long long ParseLong(const std::string& text);
float ParseFloat(const std::string& text);
double ParseDouble(const std::string& text);
bool ParseBool(const std::string& text);  // "true" or "false", any case

template <class T>
T ConvertArgument(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<T, int>) {
    return ParseInt(text);
  } else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>) {
    return static_cast<T>(ParseLong(text));
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(text);
  } else if constexpr (std::is_same_v<T, double>) {
    return ParseDouble(text);
  } else {
    static_assert(!sizeof(T), "a console argument is int, long, float, double, bool or std::string");
  }
}

// The argument at index, or ArgumentError when the command line has too few.
const std::string& ArgumentAt(const Arguments& arguments, size_t index);

class ConsoleAction {
 public:
  ConsoleAction() = default;

  static ConsoleAction From(std::function<void()> handler) {
    return ConsoleAction([h = std::move(handler)](const Arguments&) { h(); });
  }
  template <class T1>
  static ConsoleAction From(std::type_identity_t<std::function<void(T1)>> handler) {
    using P1 = std::remove_cvref_t<T1>;
    return ConsoleAction([h = std::move(handler)](const Arguments& a) { h(ConvertArgument<P1>(ArgumentAt(a, 0))); });
  }
  template <class T1, class T2>
  static ConsoleAction From(std::type_identity_t<std::function<void(T1, T2)>> handler) {
    AssertTexts<T1, T2>();
    return ConsoleAction([h = std::move(handler)](const Arguments& a) { h(ArgumentAt(a, 0), ArgumentAt(a, 1)); });
  }
  template <class T1, class T2, class T3>
  static ConsoleAction From(std::type_identity_t<std::function<void(T1, T2, T3)>> handler) {
    AssertTexts<T1, T2, T3>();
    return ConsoleAction(
        [h = std::move(handler)](const Arguments& a) { h(ArgumentAt(a, 0), ArgumentAt(a, 1), ArgumentAt(a, 2)); });
  }
  template <class T1, class T2, class T3, class T4>
  static ConsoleAction From(std::type_identity_t<std::function<void(T1, T2, T3, T4)>> handler) {
    AssertTexts<T1, T2, T3, T4>();
    return ConsoleAction([h = std::move(handler)](const Arguments& a) {
      h(ArgumentAt(a, 0), ArgumentAt(a, 1), ArgumentAt(a, 2), ArgumentAt(a, 3));
    });
  }

  // Runs the command; any failure is logged as an Error line and swallowed.
  void Invoke(const Arguments& arguments) const;
  bool Empty() const { return !_action; }

 private:
  explicit ConsoleAction(std::function<void(const Arguments&)> action) : _action(std::move(action)) {}

  template <class... Ts>
  static constexpr void AssertTexts() {
    static_assert((std::is_same_v<std::remove_cvref_t<Ts>, std::string> && ...),
                  "console commands of two or more parameters take std::string parameters only");
  }

  std::function<void(const Arguments&)> _action;
};

}  // namespace Console::Scripts::ConsoleActions
