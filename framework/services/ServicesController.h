// The refresh of the hub's currency views. Views register themselves when created;
// ReloadServices refreshes them in registration order, each once. A view whose object
// is gone (its scene was unloaded) is dropped and the refresh goes on with the next.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Code::Services {

class IService {
 public:
  virtual ~IService() = default;
  virtual void OnReloadServices() = 0;
};

class ServicesController {
 public:
  // A view that is an engine object is dropped once destroyed; any other must
  // Unsubscribe before it goes.
  void Subscribe(IService* service);
  void Unsubscribe(IService* service);
  void ReloadServices();
  int Count() const { return static_cast<int>(_services.size()); }

 private:
  struct Entry {
    IService* Service;
    std::shared_ptr<engine::Object::Life> Life;  // set for engine objects
    bool Alive() const { return !Life || (Life->target && !Life->destroyed); }
  };
  std::vector<Entry> _services;
};

}  // namespace Code::Services
