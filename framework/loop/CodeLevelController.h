// The older level root: binds itself and a getter for its level record. Nothing
// else reads either; it stays for the scenes that still carry it.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Code {

struct RuntimeLevelData {
  bool MissionsFinishedSuccess = false;
  bool MissionsFinishedFailure = false;
  float WheelieTime = 0;
};

class LevelController : public engine::Component {
 public:
  engine::Ref<engine::Component> PlayerController;  // set where the scene is built

  RuntimeLevelData* RuntimeData() const { return _runtimeLevelData.get(); }

  void Awake() override;

 private:
  std::unique_ptr<RuntimeLevelData> _runtimeLevelData;
};

}  // namespace Code
