#include "content/CityWorld.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "city/traffic/TrafficController.h"
#include "city/streaming/SceneLoadTrigger.h"
#include "city/streaming/TerrainLOD.h"
#include "city/streaming/WorldManager.h"
#include "content/CityLevel.h"
#include "content/CityTraffic.h"
#include "content/RideLooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Terrain.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/physics/RigidBody.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/loop/RespawnAnchor.h"

namespace content {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using D = CityDistricts;

// ---- the street plan ------------------------------------------------------------

constexpr float kHouseLines[] = {432, 572, 712, 852, 992, 1132, 1272};      // house streets along z
constexpr float kHouseCross[] = {-380, -250, -120, 10, 140, 270, 400};     // and along x (530 is downtown's)
constexpr float kHouseWidth = 8, kDowntownWidth = 12, kIndustrialWidth = 12, kBeachWidth = 14;
constexpr float kDowntownPitch = 70;
constexpr int kDowntownLines = 13;    // x = 432 + 70 k
constexpr int kDowntownCross = 30;    // z = 530 + 70 k
constexpr float kIndustrialPitchX = 125, kIndustrialPitchZ = 140;
constexpr int kIndustrialLines = 8;   // x = -1438 + 125 k (then the west avenue at -438)
constexpr int kIndustrialCross = 11;  // z = -310 + 140 k
constexpr float kSurfaceCell = 125;  // metres square: the cells a chunk-wide surface is drawn in
constexpr int kFavelaLines = 20;      // x = -1438 + 50 k, k < 20 (the west avenue is the 21st)
constexpr int kFavelaCross = 29;      // z = 1090 + 50 m, m = 1..29 (z = 1090 is an arterial)

float DowntownX(int k) { return D::Downtown.XMin + kDowntownPitch * static_cast<float>(k); }
float DowntownZ(int k) { return D::Downtown.ZMin + kDowntownPitch * static_cast<float>(k); }
float IndustrialX(int k) { return D::Industrial.XMin + kIndustrialPitchX * static_cast<float>(k); }
float IndustrialZ(int k) { return D::Industrial.ZMin + kIndustrialPitchZ * static_cast<float>(k); }
float FavelaX(int k) { return D::Favela.XMin + D::FavelaPitch * static_cast<float>(k); }
float FavelaZ(int m) { return D::Favela.ZMin + D::FavelaPitch * static_cast<float>(m); }

// A number in [0, 1) fixed by the city's seed and a spot: the same city on every run.
float Hash(float x, float z, unsigned salt = 0) {
  unsigned h = D::Seed ^ (salt * 0x9e3779b9u);
  h ^= static_cast<unsigned>(std::lround(x * 8)) * 0x85ebca6bu;
  h = (h ^ (h >> 13)) * 0xc2b2ae35u;
  h ^= static_cast<unsigned>(std::lround(z * 8)) * 0x27d4eb2fu;
  h = (h ^ (h >> 16)) * 0x7feb352du;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / 16777216.f;
}

// The favela street along x at z from x0 to x1 is a flight of stairs: a few of the steep ones.
bool FavelaStairs(float x0, float x1, float z) {
  return Hash(x0, z, 7) < 0.3f && std::fabs(D::FavelaStreetHeight(x1, z) - D::FavelaStreetHeight(x0, z)) >= 5;
}

// Materials shared by every chunk build, so equal surfaces batch together.
const std::shared_ptr<engine::Material>& Mat(const std::string& name, Color c) {
  static std::map<std::string, std::shared_ptr<engine::Material>> cache;
  auto& m = cache[name];
  if (!m) m = engine::Material::Create(name, c);
  return m;
}

const Color kFavelaPaints[] = {{0.86f, 0.42f, 0.45f}, {0.93f, 0.80f, 0.35f}, {0.38f, 0.62f, 0.82f},
                               {0.52f, 0.74f, 0.45f}, {0.92f, 0.58f, 0.28f}, {0.90f, 0.88f, 0.82f},
                               {0.66f, 0.36f, 0.26f}};
const Color kTowerPaints[] = {{0.42f, 0.55f, 0.68f}, {0.62f, 0.65f, 0.70f}, {0.30f, 0.38f, 0.48f},
                              {0.76f, 0.72f, 0.64f}, {0.52f, 0.60f, 0.58f}};
const Color kHousePaints[] = {{0.92f, 0.88f, 0.78f}, {0.80f, 0.66f, 0.52f}, {0.70f, 0.78f, 0.80f},
                              {0.88f, 0.76f, 0.60f}};

// The tallest downtown towers come in a few heights, so towers of one height share a
// mesh and draw in one instanced batch.
constexpr float kTowerHeights[] = {30, 48, 70, 95, 125, 160};
constexpr float kTowerSide = 46;

// A tower with setbacks and a mast; its LOD is the plain box.
std::shared_ptr<engine::Mesh> TowerMesh(int cls) {
  static std::shared_ptr<engine::Mesh> meshes[std::size(kTowerHeights)];
  auto& m = meshes[cls];
  if (m) return m;
  float h = kTowerHeights[cls];
  m = std::make_shared<engine::Mesh>("Tower");
  float h0 = h * 0.6f, h1 = h * 0.3f, h2 = h * 0.1f;
  // Centred on the box collider's middle, like the LOD box.
  float y = -h * 0.5f;
  m->Append(*engine::Mesh::Box({kTowerSide, h0, kTowerSide}), Mat4::Translate({0, y + h0 * 0.5f, 0}));
  m->Append(*engine::Mesh::Box({kTowerSide - 8, h1, kTowerSide - 8}), Mat4::Translate({0, y + h0 + h1 * 0.5f, 0}));
  m->Append(*engine::Mesh::Box({kTowerSide - 18, h2, kTowerSide - 18}),
            Mat4::Translate({0, y + h0 + h1 + h2 * 0.5f, 0}));
  m->Append(*engine::Mesh::Box({1, 12, 1}), Mat4::Translate({0, y + h + 6, 0}));
  return m;
}

// ---- one chunk ------------------------------------------------------------------

using MapLayout = Game::Minimap::MinimapLayout;

class ChunkBuilder {
 public:
  // With a map, only the chunk's layout seen from above is written into it: nothing is built.
  ChunkBuilder(int i, int j, MapLayout* map = nullptr)
      : _area(CityWorld::ChunkArea(i, j)),
        _map(map),
        _root(map ? nullptr : &engine::SceneObject::Create(CityWorld::ChunkName(i, j))),
        _road(engine::LayerMask::NameToLayer("Road")),
        _ground(engine::LayerMask::NameToLayer("Default")),
        _building(engine::LayerMask::NameToLayer("Building")) {}

  void Build() {
    Ground();
    Streets();
    Favela();
    HouseStreets();
    Downtown();
    Beach();
    Industrial();
    if (_root) engine::StaticBatching::Combine(*_root);
  }

 private:
  bool Mine(float x, float z) const { return _area.Contains(x, z); }
  bool FavelaTerrain() const { return _area.XMax <= D::Favela.XMax && _area.ZMin >= D::Favela.ZMin - 20; }

  // Marks an axis-aligned rectangle of the chunk on the map.
  void Mark(MapLayout::Kind kind, float x0, float z0, float x1, float z1) {
    if (_map) _map->Shapes.push_back({kind, {std::min(x0, x1), std::min(z0, z1)}, {std::max(x0, x1), std::max(z0, z1)}});
  }
  void Mark(int layer, const Vec3& centre, const Vec3& size) {
    MapLayout::Kind kind = layer == _road ? MapLayout::Kind::Road : layer == _building ? MapLayout::Kind::Block : MapLayout::Kind::Ground;
    Mark(kind, centre.x - size.x * 0.5f, centre.z - size.z * 0.5f, centre.x + size.x * 0.5f, centre.z + size.z * 0.5f);
  }

  // A box on the map, or built; the built one is returned (nullptr for the map).
  engine::SceneObject* Box(const char* name, const Vec3& centre, const Vec3& size, int layer,
                           const std::shared_ptr<engine::Material>& material, bool solid = true) {
    if (_map) {
      if (std::string_view(name) == "Mar")
        Mark(MapLayout::Kind::Water, centre.x - size.x * 0.5f, centre.z - size.z * 0.5f, centre.x + size.x * 0.5f, centre.z + size.z * 0.5f);
      else
        Mark(layer, centre, size);
      return nullptr;
    }
    auto& o = engine::SceneObject::Create(name, &_root->GetTransform());
    o.SetLayer(layer);
    o.GetTransform().SetPosition(centre);
    if (solid) o.AddComponent<engine::BoxCollider>().SetSize(size);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMesh(RideLooks::BoxMesh(size));
    r.SetSharedMaterial(material);
    return &o;
  }

  // A street along z at x from z0 to z1 (its top at y = 0), the part inside this chunk.
  void StreetAlongZ(float x, float z0, float z1, float width) {
    if (x < _area.XMin - width || x >= _area.XMax + width) return;
    if (x < _area.XMin || x >= _area.XMax) return;  // the chunk of its centre line builds it
    float a = std::max(z0, _area.ZMin), b = std::min(z1, _area.ZMax);
    if (b - a < 0.01f) return;
    Box("Street", {x, -0.25f, (a + b) * 0.5f}, {width, 0.5f, b - a}, _road, Mat("Asphalt", {0.18f, 0.18f, 0.2f}));
  }
  // A street along x at z, 1 cm under the streets it crosses.
  void StreetAlongX(float z, float x0, float x1, float width) {
    if (z < _area.ZMin || z >= _area.ZMax) return;
    float a = std::max(x0, _area.XMin), b = std::min(x1, _area.XMax);
    if (b - a < 0.01f) return;
    Box("Cross Street", {(a + b) * 0.5f, -0.26f, z}, {b - a, 0.5f, width}, _road, Mat("Asphalt", {0.18f, 0.18f, 0.2f}));
  }

  void GroundPiece(float x0, float z0, float x1, float z1) {
    if (x1 - x0 < 0.5f || z1 - z0 < 0.5f) return;
    float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
    Color c{0.35f, 0.45f, 0.3f};
    const char* name = "Grass";
    switch (D::At(cx, cz)) {
      case District::Industrial: c = {0.45f, 0.43f, 0.40f}, name = "Yard"; break;
      case District::Downtown: c = {0.55f, 0.55f, 0.53f}, name = "Plaza Stone"; break;
      case District::Beach: c = {0.86f, 0.78f, 0.58f}, name = "Sand"; break;
      default: break;
    }
    Box("Ground", {cx, -1.02f, cz}, {x1 - x0, 2, z1 - z0}, _ground, Mat(name, c));  // top 2 cm down: under every street
  }

  void Ground() {
    if (FavelaTerrain()) return HillTerrain();
    // The chunk's square less the first level's ground; the sand east of the beach avenue.
    const Area& a = _area;
    const Area& g = D::Avenue;
    auto split = [&](float x0, float z0, float x1, float z1) {
      if (x0 < D::BeachAvenueX + 12 && x1 > D::BeachAvenueX + 12) {
        GroundPiece(x0, z0, D::BeachAvenueX + 12, z1);
        GroundPiece(D::BeachAvenueX + 12, z0, x1, z1);
      } else {
        GroundPiece(x0, z0, x1, z1);
      }
    };
    bool overlaps = a.XMin < g.XMax && a.XMax > g.XMin && a.ZMin < g.ZMax && a.ZMax > g.ZMin;
    if (!overlaps) return split(a.XMin, a.ZMin, a.XMax, a.ZMax);
    float ix0 = std::max(a.XMin, g.XMin), ix1 = std::min(a.XMax, g.XMax);
    float iz0 = std::max(a.ZMin, g.ZMin), iz1 = std::min(a.ZMax, g.ZMax);
    split(a.XMin, a.ZMin, ix0, a.ZMax);
    split(ix1, a.ZMin, a.XMax, a.ZMax);
    split(ix0, a.ZMin, ix1, iz0);
    split(ix0, iz1, ix1, a.ZMax);
  }

  // The favela chunks stand on a height field: the hill, 30 cm under the streets.
  void HillTerrain() {
    if (_map) return Mark(MapLayout::Kind::Ground, _area.XMin, _area.ZMin, _area.XMax, _area.ZMax);
    constexpr float cell = 10;
    engine::HeightField field;
    field.CountX = static_cast<int>(D::ChunkSize / cell) + 1;
    field.CountZ = field.CountX;
    field.CellSize = cell;
    field.Heights.resize(field.Size());
    for (int iz = 0; iz < field.CountZ; ++iz)
      for (int ix = 0; ix < field.CountX; ++ix) {
        float x = _area.XMin + cell * ix, z = _area.ZMin + cell * iz;
        float h = D::Hill(x, z) - 0.05f;
        float gx = (x - D::Favela.XMin) / D::FavelaPitch, gz = (z - D::Favela.ZMin) / D::FavelaPitch;
        float nearX = std::fabs(gx - std::round(gx)) * D::FavelaPitch;
        float nearZ = std::fabs(gz - std::round(gz)) * D::FavelaPitch;
        if (nearX < 17 || nearZ < 17) h = std::min(h, D::FavelaStreetHeight(x, z) - 0.3f);
        if (std::fabs(z - D::Favela.ZMin) < 17) h = std::min(h, -0.3f);  // the arterial's box
        field.At(ix, iz) = h;
      }
    auto& o = engine::SceneObject::Create("Hill Terrain", &_root->GetTransform());
    o.SetLayer(_ground);
    o.GetTransform().SetPosition({_area.XMin, 0, _area.ZMin});
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(Mat("Hill Earth", {0.47f, 0.52f, 0.32f}));
    auto& collider = o.AddComponent<engine::MeshCollider>();
    collider.SetMesh(field.BuildCollisionMesh(1));
    auto& terrain = o.AddComponent<engine::Terrain>();
    terrain.SetData(std::move(field));
    o.AddComponent<taWorldManager::TerrainLOD>()._renderer = &terrain;
  }

  void Streets() {
    for (const auto& street : CityWorld::StreetPlan()) {
      if (street.Type != CityWorld::Street::Kind::Flat) continue;
      if (street.AlongZ())
        StreetAlongZ(street.X0, street.Z0, street.Z1, street.Width);
      else
        StreetAlongX(street.Z0, street.X0, street.X1, street.Width);
    }
  }

  // ---- the favela ----

  // A strip of road surface from (x0, z0) to (x1, z1) (axis-aligned), on the smoothed hill.
  void Ribbon(engine::TriangleMesh& surface, float x0, float z0, float x1, float z1) {
    if (_map) return Mark(MapLayout::Kind::Road, x0, z0, x1, z1);
    constexpr float step = 2.5f;
    int nx = std::max(1, static_cast<int>(std::round((x1 - x0) / step)));
    int nz = std::max(1, static_cast<int>(std::round((z1 - z0) / step)));
    int base = static_cast<int>(surface.Vertices.size());
    for (int b = 0; b <= nz; ++b)
      for (int a = 0; a <= nx; ++a) {
        float x = x0 + (x1 - x0) * a / nx, z = z0 + (z1 - z0) * b / nz;
        surface.Vertices.push_back({x, D::FavelaStreetHeight(x, z), z});
      }
    for (int b = 0; b < nz; ++b)
      for (int a = 0; a < nx; ++a) {
        int v00 = base + b * (nx + 1) + a, v10 = v00 + 1, v01 = v00 + nx + 1, v11 = v01 + 1;
        surface.Indices.insert(surface.Indices.end(), {v00, v01, v10, v10, v01, v11});
      }
  }

  // Steps from the crossing at x0 to the one at x1 along z, each 30 cm under the one
  // above at most.
  void Stairs(engine::TriangleMesh& solid, engine::Mesh& look, float x0, float x1, float z) {
    float h0 = D::FavelaStreetHeight(x0, z), h1 = D::FavelaStreetHeight(x1, z);
    if (_map) return Mark(MapLayout::Kind::Road, x0, z - 1.75f, x1, z + 1.75f);
    int n = static_cast<int>(std::ceil(std::fabs(h1 - h0) / 0.3f));
    float run = (x1 - x0) / static_cast<float>(n);
    for (int s = 0; s < n; ++s) {
      float top = h0 + (h1 - h0) * (static_cast<float>(s) + 0.5f) / static_cast<float>(n);
      Vec3 c{x0 + run * (static_cast<float>(s) + 0.5f), top - 0.6f, z};
      Vec3 size{std::fabs(run) + 0.02f, 1.2f, 3.5f};
      solid.AddBox(c, size, false);
      look.Append(*RideLooks::BoxMesh(size), Mat4::Translate(c));
    }
  }

  // A chunk-wide surface drawn in cells, so the view and the far clip cull it by parts:
  // the first cell on the object itself (which holds the collider), the others on
  // children at the same place.
  void LookInCells(engine::SceneObject& o, const engine::Mesh& look, const std::shared_ptr<engine::Material>& material) {
    auto pieces = look.SplitByCell(kSurfaceCell);
    for (size_t k = 0; k < pieces.size(); ++k) {
      engine::SceneObject* holder = &o;
      if (k > 0) {
        holder = &engine::SceneObject::Create(o.Name() + " " + std::to_string(k), &o.GetTransform());
        holder->SetLayer(o.Layer());
      }
      pieces[k]->SetGpuOnly(true);  // drawn only: the collider keeps its own triangles
      holder->AddComponent<engine::MeshRenderer>(pieces[k], material);
    }
  }

  void FavelaHouse(float cx, float cz, int n) {
    float w = 6 + 4 * Hash(cx, cz, 1), d = 6 + 4 * Hash(cx, cz, 2);
    float h = 4 + 6 * Hash(cx, cz, 3);
    float ground = D::Hill(cx, cz);
    Color paint = kFavelaPaints[n % std::size(kFavelaPaints)];
    Box("Barraco", {cx, ground + h * 0.5f - 2, cz}, {w, h + 4, d}, _building,
        Mat("Favela Paint " + std::to_string(n % std::size(kFavelaPaints)), paint));
    Box("Laje", {cx, ground + h - 1.9f, cz}, {w + 0.4f, 0.25f, d + 0.4f}, _building,
        Mat("Favela Slab", {0.62f, 0.6f, 0.56f}), false);
  }

  void Favela() {
    if (_area.XMin >= D::Favela.XMax || _area.ZMax <= D::Favela.ZMin) return;
    auto surface = std::make_shared<engine::TriangleMesh>();
    auto stairs = std::make_shared<engine::TriangleMesh>();
    auto stairLook = std::make_shared<engine::Mesh>("Escadaria");
    const float half = D::FavelaStreetWidth * 0.5f;
    for (const auto& street : CityWorld::StreetPlan()) {
      if (street.Type == CityWorld::Street::Kind::Flat) continue;
      if (!Mine((street.X0 + street.X1) * 0.5f, (street.Z0 + street.Z1) * 0.5f)) continue;
      if (street.AlongZ())
        Ribbon(*surface, street.X0 - half, street.Z0, street.X0 + half, street.Z1);
      else if (street.Type == CityWorld::Street::Kind::Stairs)
        Stairs(*stairs, *stairLook, street.X0, street.X1, street.Z0);
      else
        Ribbon(*surface, street.X0, street.Z0 - half, street.X1, street.Z0 + half);
    }
    if (!surface->Indices.empty()) {
      auto& o = engine::SceneObject::Create("Favela Streets", &_root->GetTransform());
      o.SetLayer(_road);
      o.AddComponent<engine::MeshCollider>().SetMesh(surface);
      auto look = std::make_shared<engine::Mesh>("Favela Streets");
      std::vector<std::uint32_t> indices(surface->Indices.begin(), surface->Indices.end());
      look->SetPositions(surface->Vertices);
      look->SetIndices(std::move(indices));
      look->RecalculateNormals();
      LookInCells(o, *look, Mat("Favela Concrete", {0.36f, 0.35f, 0.34f}));
    }
    if (!stairs->Indices.empty()) {
      auto& o = engine::SceneObject::Create("Escadarias", &_root->GetTransform());
      o.SetLayer(_road);
      o.AddComponent<engine::MeshCollider>().SetMesh(stairs);
      LookInCells(o, *stairLook, Mat("Stair Concrete", {0.66f, 0.64f, 0.6f}));
    }
    // Houses packed on the blocks, four to a block where the dice allow.
    int house = 0;
    for (int k = 0; k < kFavelaLines; ++k)
      for (int m = 0; m < kFavelaCross; ++m) {
        float bx = FavelaX(k) + D::FavelaPitch * 0.5f, bz = FavelaZ(m) + D::FavelaPitch * 0.5f;
        if (!Mine(bx, bz)) continue;
        if (std::hypot(bx - D::HillTop.x, bz - D::HillTop.z) < 30) {
          // The summit: the church and the water tank.
          float g = D::Hill(bx, bz);
          Box("Igreja", {bx - 8, g + 5, bz}, {12, 14, 20}, _building, Mat("Church White", {0.95f, 0.94f, 0.9f}));
          Box("Torre da Igreja", {bx - 8, g + 14, bz + 8}, {4, 18, 4}, _building, Mat("Church White", {0.95f, 0.94f, 0.9f}));
          Box("Caixa d'Agua", {bx + 12, g + 14, bz - 8}, {6, 4, 6}, _building, Mat("Tank Blue", {0.2f, 0.35f, 0.7f}));
          Box("Pilar", {bx + 12, g + 6, bz - 8}, {1, 12, 1}, _building, Mat("Steel", {0.4f, 0.4f, 0.42f}));
          continue;
        }
        for (int q = 0; q < 4; ++q) {
          float qx = bx + (q % 2 == 0 ? -10.f : 10.f), qz = bz + (q < 2 ? -10.f : 10.f);
          if (Hash(qx, qz, 5) < 0.18f) continue;
          FavelaHouse(qx, qz, house++);
        }
      }
    // Kickers on the level street along the hill's west foot.
    for (float z : {1300.f, 1700.f, 2200.f})
      if (Mine(D::Favela.XMin, z)) Ramp({D::Favela.XMin, 0, z}, 0, 3.5f);
  }

  // A kicker 4 m wide and 7 m long rising 12 degrees toward yaw.
  void Ramp(const Vec3& at, float yaw, float width) {
    if (auto* o = Box("Rampa", at + Vec3{0, 0.55f, 0}, {width, 0.3f, 7}, _road, Mat("Ramp Wood", {0.6f, 0.45f, 0.28f})))
      o->GetTransform().SetRotation(Quat::Euler(-12, yaw, 0));
  }

  // ---- the house streets ----

  bool OnLot(float x, float z) const {
    for (const auto& lot : D::HouseLots())
      if (std::fabs(x - lot.Centre.x) < 22 && std::fabs(z - lot.Centre.z) < 20) return true;
    return false;
  }

  void HouseStreets() {
    for (size_t k = 0; k + 1 < std::size(kHouseLines); ++k)
      for (size_t m = 0; m < std::size(kHouseCross); ++m) {
        float x0 = kHouseLines[k], x1 = kHouseLines[k + 1];
        float z0 = kHouseCross[m], z1 = m + 1 < std::size(kHouseCross) ? kHouseCross[m + 1] : D::Downtown.ZMin;
        // Houses along the block's west and east sides, every 18 m.
        for (float z = z0 + 16; z < z1 - 10; z += 18)
          for (float side : {0.f, 1.f}) {
            float x = side == 0 ? x0 + kHouseWidth * 0.5f + 10 : x1 - kHouseWidth * 0.5f - 10;
            if (!Mine(x, z) || OnLot(x, z)) continue;
            float h = 5 + 4 * Hash(x, z, 11);
            int paint = static_cast<int>(Hash(x, z, 12) * std::size(kHousePaints));
            Box("Casa", {x, h * 0.5f, z}, {12, h, 12}, _building,
                Mat("House Paint " + std::to_string(paint), kHousePaints[paint]));
            Box("Telhado", {x, h + 0.4f, z}, {13, 0.8f, 13}, _building, Mat("Roof Tile", {0.62f, 0.28f, 0.2f}), false);
          }
      }
    // The lots: bare pavement for the houses to come.
    for (const auto& lot : D::HouseLots())
      if (Mine(lot.Centre.x, lot.Centre.z))
        Box("Lote", {lot.Centre.x, -0.005f, lot.Centre.z}, {36, 0.01f, 32}, _ground,
            Mat("Lot Pavement", {0.6f, 0.58f, 0.55f}), false);
  }

  // ---- downtown ----

  void Downtown() {
    for (int k = 0; k + 1 < kDowntownLines; ++k)
      for (int m = 0; m + 1 < kDowntownCross; ++m) {
        float cx = DowntownX(k) + kDowntownPitch * 0.5f, cz = DowntownZ(m) + kDowntownPitch * 0.5f;
        if (!Mine(cx, cz)) continue;
        if (std::fabs(cx - D::DowntownPlaza.x) < 1 && std::fabs(cz - D::DowntownPlaza.z) < 1) {
          Box("Praca", {cx, 0.1f, cz}, {54, 0.2f, 54}, _ground, Mat("Plaza Stone", {0.55f, 0.55f, 0.53f}));
          Box("Torre Central", {cx, 110, cz + 12}, {20, 220, 20}, _building, Mat("Tower Glass", {0.3f, 0.45f, 0.62f}));
          continue;
        }
        float r = Hash(cx, cz, 21);
        int cls = std::min<int>(static_cast<int>(r * r * std::size(kTowerHeights) * 1.3f), std::size(kTowerHeights) - 1);
        float h = kTowerHeights[cls];
        int paint = static_cast<int>(Hash(cx, cz, 22) * std::size(kTowerPaints));
        if (_map) {
          Mark(_building, {cx, 0, cz}, {kTowerSide, 0, kTowerSide});
          continue;
        }
        auto& tower = engine::SceneObject::Create("Torre", &_root->GetTransform());
        tower.SetLayer(_building);
        tower.GetTransform().SetPosition({cx, h * 0.5f, cz});
        tower.AddComponent<engine::BoxCollider>().SetSize({kTowerSide, h, kTowerSide});
        auto& renderer = tower.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(TowerMesh(cls));
        renderer.LodMesh = RideLooks::BoxMesh({kTowerSide, h, kTowerSide});
        renderer.LodDistance = 180;
        renderer.SetSharedMaterial(Mat("Tower Paint " + std::to_string(paint), kTowerPaints[paint]));
      }
  }

  // ---- the beach ----

  void Beach() {
    if (_area.XMax <= D::Beach.XMin) return;
    // Hotels between the last downtown street and the avenue, facing the sea.
    for (int m = 0; m + 1 < kDowntownCross; ++m) {
      float cz = DowntownZ(m) + kDowntownPitch * 0.5f, cx = (DowntownX(kDowntownLines - 1) + D::BeachAvenueX) * 0.5f;
      if (!Mine(cx, cz)) continue;
      float h = 20 + 30 * Hash(cx, cz, 31);
      Box("Hotel", {cx, h * 0.5f, cz}, {80, h, 48}, _building, Mat("Hotel White", {0.93f, 0.92f, 0.88f}));
    }
    // Palms and kiosks on the sand, kickers every 500 m, the sea beyond.
    for (float z = D::World.ZMin + 20; z < D::World.ZMax; z += 40) {
      float x = D::BeachAvenueX + 22;
      if (!Mine(x, z)) continue;
      Box("Palmeira", {x, 3.5f, z}, {0.5f, 7, 0.5f}, _building, Mat("Palm Trunk", {0.45f, 0.33f, 0.2f}));
      Box("Copa", {x, 7.3f, z}, {4, 1, 4}, _building, Mat("Palm Leaves", {0.2f, 0.5f, 0.22f}), false);
      if (static_cast<int>(z) % 200 == 0)
        Box("Quiosque", {x + 28, 1.5f, z}, {4, 3, 4}, _building, Mat("Kiosk", {0.95f, 0.55f, 0.2f}));
    }
    for (float z = 0; z < D::World.ZMax; z += 500)
      if (Mine(D::BeachAvenueX + 50, z)) Ramp({D::BeachAvenueX + 50, 0, z}, 0, 4);
    if (Mine(D::BeachPier.x - 1, D::BeachPier.z)) {
      Box("Pier", {D::BeachPier.x + 70, 0.5f, D::BeachPier.z}, {150, 1, 8}, _road, Mat("Pier Wood", {0.5f, 0.38f, 0.26f}));
      Ramp({D::BeachPier.x - 4, 0.1f, D::BeachPier.z}, 90, 8);
    }
    if (_area.XMax >= D::SeaX - 1) {
      float cz = (_area.ZMin + _area.ZMax) * 0.5f;
      Box("Mar", {D::SeaX + 400, -0.6f, cz}, {800, 0.1f, D::ChunkSize}, _ground, Mat("Sea", {0.12f, 0.38f, 0.58f}), false);
    }
  }

  // ---- the industrial zone ----

  void GasStation() {
    const Vec3 g = D::GasStation;
    Box("Posto Patio", {g.x, 0.02f, g.z + 14}, {40, 0.04f, 24}, _road, Mat("Forecourt", {0.5f, 0.5f, 0.5f}), false);
    Box("Posto Cobertura", {g.x, 5.6f, g.z + 14}, {26, 0.8f, 14}, _building, Mat("Canopy", {0.1f, 0.45f, 0.2f}));
    for (float dx : {-11.f, 11.f})
      for (float dz : {-5.f, 5.f})
        Box("Pilar", {g.x + dx, 2.6f, g.z + 14 + dz}, {0.6f, 5.2f, 0.6f}, _building, Mat("Steel", {0.4f, 0.4f, 0.42f}));
    for (float dx : {-6.f, 0.f, 6.f})
      Box("Bomba", {g.x + dx, 0.8f, g.z + 14}, {1.2f, 1.6f, 0.8f}, _building, Mat("Pump", {0.9f, 0.85f, 0.2f}));
    Box("Loja", {g.x + 14, 2, g.z + 34}, {16, 4, 10}, _building, Mat("Shop White", {0.92f, 0.92f, 0.9f}));
    Box("Placa", {g.x - 18, 6, g.z + 2}, {0.6f, 12, 0.6f}, _building, Mat("Steel", {0.4f, 0.4f, 0.42f}));
    Box("Placa Painel", {g.x - 18, 12.5f, g.z + 2}, {4, 3, 0.4f}, _building, Mat("Canopy", {0.1f, 0.45f, 0.2f}));
  }

  void Industrial() {
    if (_area.XMin >= D::Industrial.XMax + 50 || _area.ZMin >= D::Industrial.ZMax) return;
    if (Mine(D::GasStation.x, D::GasStation.z)) GasStation();
    for (int k = 0; k < kIndustrialLines; ++k)
      for (int m = 0; m + 1 < kIndustrialCross; ++m) {
        float x0 = IndustrialX(k), x1 = k + 1 < kIndustrialLines ? IndustrialX(k + 1) : D::WestAvenueX;
        float cx = (x0 + x1) * 0.5f, cz = IndustrialZ(m) + kIndustrialPitchZ * 0.5f;
        if (!Mine(cx, cz)) continue;
        if (std::fabs(cx - D::GasStation.x) < 70 && std::fabs(cz - D::GasStation.z - 70) < 70) continue;
        float w = 60 + 30 * Hash(cx, cz, 41), d = 40 + 30 * Hash(cx, cz, 42), h = 8 + 8 * Hash(cx, cz, 43);
        Box("Galpao", {cx, h * 0.5f, cz}, {w, h, d}, _building, Mat("Warehouse", {0.6f, 0.6f, 0.58f}));
        Box("Galpao Telhado", {cx, h + 0.3f, cz}, {w + 1, 0.6f, d + 1}, _building, Mat("Metal Roof", {0.35f, 0.42f, 0.48f}), false);
        if (Hash(cx, cz, 44) < 0.35f)
          Box("Chamine", {cx + w * 0.5f - 4, 20, cz - d * 0.5f + 4}, {3, 40, 3}, _building, Mat("Brick", {0.55f, 0.3f, 0.25f}));
        // A row of containers along the yard's street side.
        for (int c = 0; c < 4; ++c) {
          float x = cx - 24 + 16 * c, z = cz - d * 0.5f - 9;
          int paint = static_cast<int>(Hash(x, z, 45) * 4);
          static const Color paints[] = {{0.7f, 0.2f, 0.15f}, {0.15f, 0.35f, 0.6f}, {0.8f, 0.6f, 0.1f}, {0.2f, 0.5f, 0.3f}};
          Box("Conteiner", {x, 1.3f, z}, {12, 2.6f, 2.4f}, _building,
              Mat("Container " + std::to_string(paint), paints[paint]));
        }
      }
  }

  const Area _area;
  MapLayout* _map;
  engine::SceneObject* _root;
  int _road, _ground, _building;
};

// The "goTo" console command: "goTo morro" puts the ridden bike on the first street spot
// of that district (names as ToString(District) gives them, case and spaces aside) and
// holds it there until its chunk is in.
class WorldConsole : public engine::Cloneable<WorldConsole> {
 public:
  engine::Ref<taWorldManager::WorldManager> _world;

  void Start() override {
    if (auto* console = taConsole::TaConsole::Instance())
      console->SubscribeMethod<std::string>("goTo", *this, [this](std::string where) { GoTo(where); });
  }

  void Update() override {
    if (!_pending) return;
    auto* bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
    if (!bike || !_world) return;
    auto& tr = bike->GetTransform();
    tr.SetPosition(_spot.Position);
    tr.SetEulerAngles({0, _spot.Yaw, 0});
    if (auto* body = bike->Body()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
    int i, j;
    CityWorld::ChunkAt(_spot.Position.x, _spot.Position.z, i, j);
    if (_world->StateOf(CityWorld::ChunkName(i, j)) == taWorldManager::StreamState::Loaded && --_settle <= 0)
      _pending = false;
  }

 private:
  static std::string Key(const std::string& s) {
    std::string k;
    for (char c : s)
      if (c != ' ' && c != '-' && c != '_') k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
  }
  void GoTo(const std::string& where) {
    using taConsole::ConsoleLog;
    // The district's own name, or any single word of it ("industrial").
    auto names = [](District d) {
      std::vector<std::string> v{Key(ToString(d))};
      std::string word;
      for (char c : std::string(ToString(d)) + " ")
        if (c == ' ') {
          if (!word.empty()) v.push_back(Key(word));
          word.clear();
        } else {
          word += c;
        }
      return v;
    };
    for (const auto& spot : D::RespawnSpots())
      if (auto n = names(spot.Where); std::find(n.begin(), n.end(), Key(where)) != n.end()) {
        _spot = spot;
        _pending = true;
        _settle = 5;
        ConsoleLog::Log(std::string("[World Manager] Going to ") + ToString(spot.Where));
        return;
      }
    ConsoleLog::Log("[World Manager] No district called " + where, ConsoleLog::LogType::Warning);
  }
  D::Spot _spot{};
  bool _pending = false;
  int _settle = 0;
};

// ---- the traffic lanes ----------------------------------------------------------

// The street network on a grid of every street line: the cells between the lines
// (with one row of cells all round outside), joined into blocks across every grid edge
// that no drivable street covers. Each block's boundary, walked with the block on the
// right, is one lane ring; the cells outside the networks are one block too, whose
// walks give the outer rings.
class LaneTracer {
 public:
  using Street = CityWorld::Street;

  explicit LaneTracer(std::vector<Street> streets) : _streets(std::move(streets)) {
    for (const auto& st : _streets) (st.AlongZ() ? _xs : _zs).push_back(st.AlongZ() ? st.X0 : st.Z0);
    for (auto* lines : {&_xs, &_zs}) {
      std::sort(lines->begin(), lines->end());
      lines->erase(std::unique(lines->begin(), lines->end(), [](float p, float q) { return q - p < 0.01f; }),
                   lines->end());
    }
    _nx = static_cast<int>(_xs.size());
    _nz = static_cast<int>(_zs.size());
    _byLineX.resize(_nx);
    _byLineZ.resize(_nz);
    for (const auto& st : _streets) {
      if (st.AlongZ()) _byLineX[Line(_xs, st.X0)].push_back(&st);
      else _byLineZ[Line(_zs, st.Z0)].push_back(&st);
    }
  }

  // The streets left once every street piece that ends in a dead end is out, again and
  // again: a crossing that only one street piece reaches is a dead end.
  std::vector<Street> Streets() {
    std::vector<int> degree(_nx * _nz, 0);
    std::vector<std::pair<int, int>> pieces;  // the two vertices of each grid edge with a street
    std::vector<const Street*> on;
    for (int i = 0; i < _nx; ++i)
      for (int j = 0; j + 1 < _nz; ++j)
        if (const Street* st = AlongZ(i, j)) pieces.push_back({Vertex(i, j), Vertex(i, j + 1)}), on.push_back(st);
    for (int j = 0; j < _nz; ++j)
      for (int i = 0; i + 1 < _nx; ++i)
        if (const Street* st = AlongX(i, j)) pieces.push_back({Vertex(i, j), Vertex(i + 1, j)}), on.push_back(st);
    for (auto [a, b] : pieces) ++degree[a], ++degree[b];
    std::vector<bool> out(pieces.size(), false);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t p = 0; p < pieces.size(); ++p)
        if (!out[p] && (degree[pieces[p].first] < 2 || degree[pieces[p].second] < 2)) {
          out[p] = changed = true;
          --degree[pieces[p].first], --degree[pieces[p].second];
        }
    }
    // A street stays when none of its grid edges went out.
    std::vector<bool> gone(_streets.size(), false);
    for (size_t p = 0; p < pieces.size(); ++p)
      if (out[p]) gone[on[p] - _streets.data()] = true;
    std::vector<Street> kept;
    for (size_t k = 0; k < _streets.size(); ++k)
      if (!gone[k]) kept.push_back(_streets[k]);
    return kept;
  }

  std::vector<CityTraffic::Lane> Rings() {
    JoinBlocks();
    CollectEdges();
    std::vector<CityTraffic::Lane> rings;
    std::vector<bool> walked(_edges.size(), false);
    for (size_t e = 0; e < _edges.size(); ++e) {
      if (walked[e]) continue;
      std::vector<int> loop;
      for (int cur = static_cast<int>(e);;) {
        walked[cur] = true;
        loop.push_back(cur);
        cur = Next(cur);
        if (cur < 0 || cur == static_cast<int>(e) || walked[cur]) {
          if (cur != static_cast<int>(e)) loop.clear();
          break;
        }
      }
      if (loop.empty()) {
        taConsole::ConsoleLog::Log("[Traffic] A street network walk did not close; its lane is left out",
                                   taConsole::ConsoleLog::LogType::Error);
        continue;
      }
      if (auto ring = Ring(loop); !ring.Corners.empty()) rings.push_back(std::move(ring));
    }
    return rings;
  }

 private:
  // A walk along one grid edge: from vertex to vertex, heading 0 north, 1 east, 2 south,
  // 3 west, with the block on its right.
  struct Edge {
    int From, To, Heading, Block;
    const Street* On;
  };

  static int Line(const std::vector<float>& lines, float at) {
    return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), at - 0.005f) - lines.begin());
  }
  static Vec3 Heading(int h) { return h == 0 ? Vec3{0, 0, 1} : h == 1 ? Vec3{1, 0, 0} : h == 2 ? Vec3{0, 0, -1} : Vec3{-1, 0, 0}; }
  static Vec3 RightOf(int h) {
    Vec3 d = Heading(h);
    return {d.z, 0, -d.x};
  }
  // The drivable street over a grid edge of a line, from lo to hi along it; nullptr for none.
  // A street ending inside the crossing of the edge's end still covers it.
  static const Street* Cover(const std::vector<const Street*>& line, float lo, float hi) {
    constexpr float crossing = 8;
    for (const Street* st : line) {
      float a = st->AlongZ() ? st->Z0 : st->X0, b = st->AlongZ() ? st->Z1 : st->X1;
      if (a <= lo + crossing && b >= hi - crossing) return st;
    }
    return nullptr;
  }
  // Street over the edge of line x = _xs[i] from _zs[j] to _zs[j + 1], or of z = _zs[j] from _xs[i] to _xs[i + 1].
  const Street* AlongZ(int i, int j) const { return Cover(_byLineX[i], _zs[j], _zs[j + 1]); }
  const Street* AlongX(int i, int j) const { return Cover(_byLineZ[j], _xs[i], _xs[i + 1]); }

  // Cell (ci, cj): ci = 0 west of the first line, ci = _nx east of the last.
  int Cell(int ci, int cj) const { return ci * (_nz + 1) + cj; }
  int Vertex(int i, int j) const { return i * _nz + j; }
  int Find(int c) {
    while (_parent[c] != c) c = _parent[c] = _parent[_parent[c]];
    return c;
  }
  void Join(int a, int b) { _parent[Find(a)] = Find(b); }

  void JoinBlocks() {
    _parent.resize((_nx + 1) * (_nz + 1));
    for (size_t c = 0; c < _parent.size(); ++c) _parent[c] = static_cast<int>(c);
    for (int i = 0; i < _nx; ++i)
      for (int cj = 0; cj <= _nz; ++cj)
        if (cj == 0 || cj == _nz || !AlongZ(i, cj - 1)) Join(Cell(i, cj), Cell(i + 1, cj));
    for (int j = 0; j < _nz; ++j)
      for (int ci = 0; ci <= _nx; ++ci)
        if (ci == 0 || ci == _nx || !AlongX(ci - 1, j)) Join(Cell(ci, j), Cell(ci, j + 1));
  }

  void CollectEdges() {
    _out.assign(_nx * _nz, {});
    auto add = [&](int from, int to, int heading, int cell, const Street* on) {
      _out[from].push_back(static_cast<int>(_edges.size()));
      _edges.push_back({from, to, heading, Find(cell), on});
    };
    for (int i = 0; i < _nx; ++i)
      for (int j = 0; j + 1 < _nz; ++j)
        if (const Street* st = AlongZ(i, j)) {
          add(Vertex(i, j), Vertex(i, j + 1), 0, Cell(i + 1, j + 1), st);
          add(Vertex(i, j + 1), Vertex(i, j), 2, Cell(i, j + 1), st);
        }
    for (int j = 0; j < _nz; ++j)
      for (int i = 0; i + 1 < _nx; ++i)
        if (const Street* st = AlongX(i, j)) {
          add(Vertex(i, j), Vertex(i + 1, j), 1, Cell(i + 1, j), st);
          add(Vertex(i + 1, j), Vertex(i, j), 3, Cell(i + 1, j + 1), st);
        }
  }

  // The walk's next edge: the rightmost turn that keeps the same block on the right.
  int Next(int e) const {
    const Edge& cur = _edges[e];
    for (int turn : {1, 0, 3, 2})
      for (int o : _out[cur.To])
        if (_edges[o].Block == cur.Block && _edges[o].Heading == (cur.Heading + turn) % 4) return o;
    return -1;
  }

  Vec3 At(int vertex) const { return {_xs[vertex / _nz], 0, _zs[vertex % _nz]}; }

  // The lane of a closed walk: legs of one heading and one street kind, their corners on
  // the lane lines.
  CityTraffic::Lane Ring(const std::vector<int>& loop) const {
    struct Leg {
      int From, Heading;
      float Offset;
      bool Hill;
    };
    std::vector<Leg> legs;
    for (int e : loop) {
      const Edge& ed = _edges[e];
      Leg leg{ed.From, ed.Heading, CityWorld::LaneOffset(ed.On->Width), ed.On->Type == Street::Kind::Hill};
      if (!legs.empty() && legs.back().Heading == leg.Heading && legs.back().Offset == leg.Offset &&
          legs.back().Hill == leg.Hill)
        continue;
      legs.push_back(leg);
    }
    if (legs.size() > 1 && legs.front().Heading == legs.back().Heading && legs.front().Offset == legs.back().Offset &&
        legs.front().Hill == legs.back().Hill) {
      legs.front().From = legs.back().From;
      legs.pop_back();
    }
    CityTraffic::Lane ring;
    ring.FlatPointSpacing = 35;  // two pieces at least along a downtown block's side
    const size_t n = legs.size();
    for (size_t k = 0; k < n; ++k) {
      const Leg &in = legs[(k + n - 1) % n], &out = legs[k];
      Vec3 v = At(out.From);
      if (in.Heading == out.Heading) {
        // The same line on: at a crossing the lane moves across to the new street's offset.
        constexpr float across = 6;
        if (in.Offset != out.Offset) {
          ring.Corners.push_back(v + RightOf(in.Heading) * in.Offset - Heading(in.Heading) * across);
          ring.OnHill.push_back(in.Hill && out.Hill);
          v = v + Heading(out.Heading) * across;
        }
        ring.Corners.push_back(v + RightOf(out.Heading) * out.Offset);
      } else if ((in.Heading + 2) % 4 == out.Heading) {
        taConsole::ConsoleLog::Log("[Traffic] A lane would turn back at a dead end; it is left out",
                                   taConsole::ConsoleLog::LogType::Error);
        return {};
      } else {
        ring.Corners.push_back(v + RightOf(in.Heading) * in.Offset + RightOf(out.Heading) * out.Offset);
      }
      ring.OnHill.push_back(out.Hill);
    }
    return ring;
  }

  std::vector<Street> _streets;
  std::vector<float> _xs, _zs;
  int _nx = 0, _nz = 0;
  std::vector<std::vector<const Street*>> _byLineX, _byLineZ;
  std::vector<int> _parent;
  std::vector<Edge> _edges;
  std::vector<std::vector<int>> _out;
};

}  // namespace

int CityWorld::StreamingLayer() {
  int layer = engine::LayerMask::NameToLayer(kStreamingLayer);
  if (layer >= 0) return layer;
  engine::LayerMask::SetLayerName(kStreamingLayerIndex, kStreamingLayer);
  int bike = engine::LayerMask::NameToLayer("Bike"), walker = engine::LayerMask::NameToLayer("Player");
  for (int i = 0; i < engine::LayerMask::Count; ++i)
    engine::LayerCollisionMatrix::SetIgnore(kStreamingLayerIndex, i, i != bike && i != walker);
  return kStreamingLayerIndex;
}

std::string CityWorld::ChunkName(int i, int j) { return "City Chunk " + std::to_string(i) + "-" + std::to_string(j); }

Area CityWorld::ChunkArea(int i, int j) {
  float x0 = D::World.XMin + D::ChunkSize * static_cast<float>(i);
  float z0 = D::World.ZMin + D::ChunkSize * static_cast<float>(j);
  return {x0, z0, x0 + D::ChunkSize, z0 + D::ChunkSize};
}

void CityWorld::ChunkAt(float x, float z, int& i, int& j) {
  i = std::clamp(static_cast<int>(std::floor((x - D::World.XMin) / D::ChunkSize)), 0, D::ChunksX - 1);
  j = std::clamp(static_cast<int>(std::floor((z - D::World.ZMin) / D::ChunkSize)), 0, D::ChunksZ - 1);
}

void CityWorld::RegisterChunks() {
  for (int i = 0; i < D::ChunksX; ++i)
    for (int j = 0; j < D::ChunksZ; ++j)
      engine::SceneManager::Register(-1, "Scenes/City/" + ChunkName(i, j), ChunkName(i, j),
                                     [i, j](engine::Scene&) { BuildChunk(i, j); });
}

void CityWorld::BuildChunk(int i, int j) { ChunkBuilder(i, j).Build(); }

Game::Minimap::MinimapLayout CityWorld::MapLayout() {
  Game::Minimap::MinimapLayout layout;
  for (int i = 0; i < D::ChunksX; ++i)
    for (int j = 0; j < D::ChunksZ; ++j) ChunkBuilder(i, j, &layout).Build();
  return layout;
}

const std::vector<CityWorld::Street>& CityWorld::StreetPlan() {
  static const std::vector<Street> plan = [] {
    using K = Street::Kind;
    std::vector<Street> v;
    auto alongZ = [&](float x, float z0, float z1, float width, K kind = K::Flat) { v.push_back({x, z0, x, z1, width, kind}); };
    auto alongX = [&](float z, float x0, float x1, float width, K kind = K::Flat) { v.push_back({x0, z, x1, z, width, kind}); };
    // House streets and downtown along z; the beach avenue; their cross streets run to it.
    for (float x : kHouseLines) alongZ(x, D::HouseStreets.ZMin - 4, D::Downtown.ZMin, kHouseWidth);
    for (int k = 0; k < kDowntownLines; ++k) alongZ(DowntownX(k), D::Downtown.ZMin, D::Downtown.ZMax + 6, kDowntownWidth);
    alongZ(D::BeachAvenueX, D::World.ZMin, D::World.ZMax, kBeachWidth);
    for (float z : kHouseCross) alongX(z, D::HouseStreets.XMin - 4, D::BeachAvenueX, kHouseWidth);
    for (int k = 0; k < kDowntownCross; ++k) {
      float z = DowntownZ(k);
      bool arterial = std::find(std::begin(D::ArterialZ), std::end(D::ArterialZ), z) != std::end(D::ArterialZ);
      alongX(z, arterial ? 157.f : D::Downtown.XMin - 6, D::BeachAvenueX, kDowntownWidth);
    }
    // The industrial grid, the west avenue and the arterials west to the first level's grid.
    for (int k = 0; k < kIndustrialLines; ++k)
      alongZ(IndustrialX(k), D::Industrial.ZMin - 6, D::Industrial.ZMax + 6, kIndustrialWidth);
    alongZ(D::WestAvenueX, D::Industrial.ZMin - 6, D::Favela.ZMax + 6, kIndustrialWidth);
    for (int k = 0; k < kIndustrialCross; ++k)
      alongX(IndustrialZ(k), D::Industrial.XMin - 6, D::WestAvenueX + 6, kIndustrialWidth);
    for (float z : D::ArterialZ) alongX(z, D::WestAvenueX + 6, -133, kIndustrialWidth);
    // The favela: streets along z up and down the hill, covering their crossings, then the
    // streets along x between the crossings, a few steep ones stairs.
    const float half = D::FavelaStreetWidth * 0.5f;
    for (int k = 0; k < kFavelaLines; ++k)
      for (int m = 0; m < kFavelaCross; ++m) {
        float z0 = m == 0 ? D::Favela.ZMin + 6 : FavelaZ(m), z1 = FavelaZ(m + 1) + (m + 1 == kFavelaCross ? half : 0);
        alongZ(FavelaX(k), z0, z1, D::FavelaStreetWidth, K::Hill);
      }
    for (int m = 1; m <= kFavelaCross; ++m)
      for (int k = 0; k < kFavelaLines; ++k) {
        float z = FavelaZ(m);
        float x0 = FavelaX(k) + half, x1 = k + 1 < kFavelaLines ? FavelaX(k + 1) - half : D::WestAvenueX - 6;
        alongX(z, x0, x1, D::FavelaStreetWidth, FavelaStairs(x0, x1, z) ? K::Stairs : K::Hill);
      }
    return v;
  }();
  return plan;
}

float CityWorld::Grade(const Street& street) {
  if (street.Type == Street::Kind::Flat) return 0;
  float run = std::max(street.X1 - street.X0, street.Z1 - street.Z0);
  float rise = D::FavelaStreetHeight(street.X1, street.Z1) - D::FavelaStreetHeight(street.X0, street.Z0);
  return run > 0 ? std::fabs(rise) / run : 0;
}

std::vector<CityWorld::Street> CityWorld::LaneStreets() {
  std::vector<Street> streets;
  for (const auto& st : StreetPlan())
    if (st.Drivable() && Grade(st) <= MaxCarGrade) streets.push_back(st);
  for (float x : {CityLevel::AvenueX - 2 * CityLevel::BlockPitch, CityLevel::AvenueX + 2 * CityLevel::BlockPitch})
    streets.push_back({x, D::ArterialZ[0], x, D::ArterialZ[3], 10, Street::Kind::Flat});
  // Until no street goes: one going out may leave another leading to a dead end.
  for (size_t before = 0; before != streets.size();) {
    before = streets.size();
    streets = LaneTracer(std::move(streets)).Streets();
  }
  return streets;
}

std::vector<CityTraffic::Lane> CityWorld::Lanes() { return LaneTracer(LaneStreets()).Rings(); }

void CityWorld::Build() {
  RegisterChunks();
  auto& worldObject = engine::SceneObject::Create("World Manager");
  auto& world = worldObject.AddComponent<taWorldManager::WorldManager>();
  worldObject.AddComponent<WorldConsole>()._world = &world;
  int streaming = StreamingLayer();
  for (int i = 0; i < D::ChunksX; ++i)
    for (int j = 0; j < D::ChunksZ; ++j) {
      Area a = ChunkArea(i, j);
      auto& o = engine::SceneObject::Create("Streaming Volume " + std::to_string(i) + "-" + std::to_string(j),
                                            &worldObject.GetTransform());
      o.SetLayer(streaming);
      o.GetTransform().SetPosition({(a.XMin + a.XMax) * 0.5f, VolumeHeight * 0.5f - 100, (a.ZMin + a.ZMax) * 0.5f});
      auto& volume = o.AddComponent<engine::BoxCollider>();
      volume.SetSize({D::ChunkSize + 2 * VolumeMargin, VolumeHeight, D::ChunkSize + 2 * VolumeMargin});
      volume.SetIsTrigger(true);
      auto& trigger = o.AddComponent<taWorldManager::SceneLoadTrigger>();
      trigger._world = &world;
      trigger._scene = taWorldManager::SceneField(ChunkName(i, j));
    }

  if (auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>(true)) {
    int n = 0;
    for (const auto& lane : Lanes()) CityTraffic::AddLane(*traffic, lane, "World Lane " + std::to_string(n++),
                                                      CityTraffic::LaneNodes::WhenNear);
  }

  for (const auto& spot : D::RespawnSpots()) {
    auto& anchor = engine::SceneObject::Create(std::string("Respawn Anchor ") + ToString(spot.Where));
    anchor.GetTransform().SetPosition(spot.Position);
    anchor.GetTransform().SetRotation(Quat::Euler(0, spot.Yaw, 0));
    anchor.AddComponent<Game::Entities::RespawnAnchor>();
  }
}

}  // namespace content
