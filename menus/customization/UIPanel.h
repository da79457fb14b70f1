// A panel of the workshop's panel tree: a title, a parent to return to and the list
// entries it created. Select shows it with its title; Deselect hides it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Code::Customization {

class UIPanel : public engine::Component {
 public:
  engine::Ref<UIPanel> _parentPanel;
  engine::Ref<engine::Text> _tittle;
  std::string _name;
  engine::Ref<engine::SceneObject> ContentParent;  // where list entries are made
  std::vector<engine::Ref<engine::SceneObject>> Content;

  virtual void Deselect();
  virtual void Select();
  // The back key or button while the panel is open (nothing by default).
  virtual void Back() {}
  // Destroys every object in Content and empties it.
  void ClearContent();
  // Destroys every child of an object (at the end of the frame); they leave it at once.
  static void DestroyChildren(engine::SceneObject* parent);
  // Destroys the objects (at the end of the frame; they leave their parents at once) and
  // empties the list.
  static void DestroyObjects(std::vector<engine::Ref<engine::SceneObject>>& objects);
};

}  // namespace Code::Customization
