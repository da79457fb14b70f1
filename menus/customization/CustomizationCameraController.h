// The workshop's orbit camera. The pivot turns about the world's up axis by the drag
// momentum (0.05 degrees per unit, the momentum losing 10 % each frame) while the
// overview camera is selected; a part camera stops it. Each category has a camera pose
// of its own ("virtual camera"): the most recently activated active pose is the one the
// real camera shows, eased towards it each frame.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "bike/customization/BikePart.h"

namespace Code::Customization {

class CustomizablePart;

class CustomizationCameraController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _pivot;
  std::map<BikePart, engine::Ref<engine::SceneObject>> _cameras;  // None: the overview camera
  float _cameraMovementMomentum = 0;
  engine::Vec3 _originalPivotPosition;
  BikePart _selected = BikePart::None;
  float RotationSpeed = 1, CameraMovementInertia = 0.1f;  // authored, not read
  engine::Ref<engine::SceneObject> _brain;  // the real camera that follows the shown pose
  engine::Ref<engine::SceneObject> _postProcessVolume;

  static constexpr float kDegreesPerMomentum = 0.05f;
  static constexpr float kDecay = 0.1f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Once per frame (the workshop controller calls it).
  void Tick();
  void AddMomentum(float m) { _cameraMovementMomentum += m; }
  float Momentum() const { return _cameraMovementMomentum; }
  // Shows the camera of key; the overview camera stays active underneath the others.
  void SelectCamera(BikePart key);
  BikePart Selected() const { return _selected; }
  // With the accessories camera shown: moves it to look at the part from one unit away.
  void UpdatePivot(CustomizablePart* part);
  // The pose the real camera shows now (the most recently activated active one).
  engine::SceneObject* ShownCamera() const;

 private:
  std::vector<BikePart> _activation;  // activation order, most recent last
  bool _snap = true;
};

}  // namespace Code::Customization
