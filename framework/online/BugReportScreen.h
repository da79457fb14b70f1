// The bug-report dialog: a text field and a send button over a canvas. Made in the
// boot scene, kept for the run and bound permanently (the first one stays); the
// settings and pause panels open it with Show. Sending an empty text sends nothing.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/online/SendBugReportService.h"

namespace Game::Services {

class BugReportScreen : public engine::Component {
 public:
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::InputField> _inputField;
  std::vector<engine::Ref<engine::RectTransform>> _animatedParts;

  void Show();
  void SendReport();
  void Hide();
  bool IsShown() const;
  SendBugReportService* Service() const { return _sendBugReportService.get(); }

  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<SendBugReportService> _sendBugReportService;
  std::vector<std::pair<engine::Vec3, engine::Vec3>> _restPoses;  // scale and rotation of each part
};

}  // namespace Game::Services
