/*
 * Turns a type's mangled ABI name into the dotted form the container puts in its error messages;
 * both overloads share one helper.
 */
#include "framework/injection/ContractKey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace taJect {

namespace {
std::string Dotted(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free; on failure the mangled name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // "a::b" becomes "a.b".
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}
}  // namespace

std::string FullName(const std::type_info& type) { return Dotted(type.name()); }
std::string FullName(const std::type_index& type) { return Dotted(type.name()); }

}  // namespace taJect
