#include "framework/loop/CodeLevelController.h"

#include "framework/injection/Container.h"

namespace Code {

void LevelController::Awake() {
  taJect::Container::Bind<LevelController>().To(this);
  // The getter reads the record at each resolution, so it is bound before it exists.
  taJect::Container::Bind<RuntimeLevelData>().To([self = engine::Ref<LevelController>(this)]() -> RuntimeLevelData* {
    return self ? self->RuntimeData() : nullptr;
  });
  _runtimeLevelData = std::make_unique<RuntimeLevelData>();
}

}  // namespace Code
