// The identity of a guest, and of offline play (then named after the stored account).
#pragma once
#include <string>

namespace Code::Services {

class GuestUser {
 public:
  GuestUser() = default;
  explicit GuestUser(std::string displayName) : DisplayName(std::move(displayName)) {}
  std::string DisplayName = "Convidado";
};

}  // namespace Code::Services
