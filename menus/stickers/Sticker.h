// A sticker object (the placement cursor, its placed copies and the loaded stickers):
// a decal projector and a box collider for picking. Select shows the highlight (a
// material of its own with the highlight shader and the same atlas); Deselect puts the
// base material back. NameSticker points a renderer at one atlas cell (authoring).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Code::Stickers {

class Sticker : public engine::Cloneable<Sticker> {
 public:
  engine::Ref<engine::DecalProjector> _decalProjector;  // this object's when not set
  std::string _shader = "Stickers/Highlight";
  engine::Vec2 Scale{0.5f, 0.5f}, Offset{0, 0};  // not read
  std::shared_ptr<engine::Material> _baseMaterial;
  std::string _stickerTexture;

  static constexpr engine::Color kHighlight{1.f, 0.85f, 0.3f, 1.f};

  void Start() override;
  void Select();
  void Deselect();
  const std::string& StickerTexture() const { return _stickerTexture; }
  bool Highlighted() const { return _highlighted; }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_decalProjector); }

 private:
  engine::DecalProjector* Projector();
  bool _highlighted = false;
};

class NameSticker : public engine::Cloneable<NameSticker> {
 public:
  engine::Ref<engine::MeshRenderer> _renderer;
  int _index = 0;
  // Authoring: the renderer's "_UVBias" becomes the offset of atlas cell _index.
  void OnValidate();
};

}  // namespace Code::Stickers
