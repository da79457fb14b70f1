/*
 * Holds raw view pointers in registration order, each paired with a shared life token where the
 * view is an engine object. ReloadServices tests that token before it touches the view.
 */
#include "framework/services/ServicesController.h"

#include <algorithm>

namespace Code::Services {

void ServicesController::Subscribe(IService* service) {
  if (!service) return;
  Entry e{service, nullptr};
  if (auto* object = dynamic_cast<engine::Object*>(service)) e.Life = object->LifeToken();
  _services.push_back(std::move(e));
}

void ServicesController::Unsubscribe(IService* service) {
  std::erase_if(_services, [service](const Entry& e) { return e.Service == service; });
}

void ServicesController::ReloadServices() {
  // By index: a refresh may register or drop views.
  for (size_t i = 0; i < _services.size();) {
    if (!_services[i].Alive()) {
      _services.erase(_services.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The pointer is copied out because a Subscribe during the call may reallocate the vector.
    IService* service = _services[i].Service;
    ++i;
    service->OnReloadServices();
  }
}

}  // namespace Code::Services
