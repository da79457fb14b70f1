/*
 * Fills, merges, checks and splits triangle meshes and generates the basic shapes. The shape
 * functions send their vertices and triangles through Builder, which turns each triangle to agree
 * with its normals and moves the arrays into a new Mesh. The array setters call Unrelease before a
 * change and Touch after it, and SetPositions also computes the bounds. ReleaseArrays empties the
 * arrays but keeps their counts, after which Validate refuses the mesh.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects triangles and fixes each one's winding against the normals it was given.
struct Builder {
  // These three grow together in Vertex, so one index names the same vertex in all of them.
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;

  void Reserve(size_t vertices, size_t indices) {
    p.reserve(vertices);
    n.reserve(vertices);
    uv.reserve(vertices);
    idx.reserve(indices);
  }
  std::uint32_t Vertex(const Vec3& pos, const Vec3& normal, const Vec2& t) {
    p.push_back(pos);
    // Unit length gives the three corners equal weight when Triangle adds up their normals.
    n.push_back(normal.Normalized());
    uv.push_back(t);
    return static_cast<std::uint32_t>(p.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 face = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
    // The limit applies to the squared cross product: legs of 0.0001 at a right angle give 1e-16
    // and are dropped.
    if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (sphere poles)
    Vec3 want = n[a] + n[b] + n[c];
    // The normals decide which side is the front, so callers may pass the corners in either order,
    // but the normals must point outwards.
    if (Vec3::Dot(face, want) < 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
  }
  // The corners must go round the edge, as the cut runs from a to c. Where two corners coincide,
  // as at a sphere's pole, one half collapses and Triangle drops it.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves the arrays out, so a Builder makes one mesh and is then empty.
  std::shared_ptr<Mesh> Finish(const std::string& name) {
    p.shrink_to_fit();
    n.shrink_to_fit();
    uv.shrink_to_fit();
    idx.shrink_to_fit();
    auto m = std::make_shared<Mesh>(name);
    m->SetPositions(std::move(p));
    m->SetNormals(std::move(n));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx));
    return m;
  }
};

// A surface of revolution about y: profile[i] = (radius, y, normal radial part, normal y part).
struct ProfilePoint {
  float radius, y, nr, ny, v;
};

void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  // Taken first because the builder may already hold vertices; the indices below are relative to
  // it.
  std::uint32_t base = static_cast<std::uint32_t>(b.p.size());
  // One column more than there are segments: the last repeats the first position with u = 1
  // instead of 0, so the texture does not run backwards across the seam.
  int cols = segments + 1;
  for (const auto& pp : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::sin(a), cz = std::cos(a);
      b.Vertex({cx * pp.radius, pp.y, cz * pp.radius}, {cx * pp.nr, pp.ny, cz * pp.nr},
               {static_cast<float>(s) / static_cast<float>(segments), pp.v});
    }
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      // Row r starts at r * cols. With 4 segments (5 columns), r = 1 and s = 2 give i0 = 7, i1 =
      // 8, i2 = 13 and i3 = 12, once round the quad.
      std::uint32_t i0 = base + static_cast<std::uint32_t>(r * cols + s);
      std::uint32_t i1 = i0 + 1;
      std::uint32_t i2 = i0 + static_cast<std::uint32_t>(cols) + 1;
      std::uint32_t i3 = i0 + static_cast<std::uint32_t>(cols);
      b.Quad(i0, i1, i2, i3);
    }
}

// Adds its own rim vertices instead of sharing the wall's, because the flat normal along y differs
// from the radial one; sharing would shade the edge as if it were round.
void Disc(Builder& b, float radius, float y, float ny, int segments) {
  std::uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::uint32_t first = static_cast<std::uint32_t>(b.p.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float cx = std::sin(a), cz = std::cos(a);
    b.Vertex({cx * radius, y, cz * radius}, {0, ny, 0}, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
  }
  for (int s = 0; s < segments; ++s)
    b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
}

}  // namespace

// Moves the centre and takes each new extent from the absolute values of a matrix row, which gives
// the box around all eight moved corners. A quarter turn about y takes extents (1, 2, 3) to (3, 2,
// 1).
Bounds Bounds::Transformed(const Mat4& m) const {
  Vec3 c = m.MultiplyPoint(Center());
  Vec3 e = Extents();
  Vec3 ne{std::fabs(m.At(0, 0)) * e.x + std::fabs(m.At(0, 1)) * e.y + std::fabs(m.At(0, 2)) * e.z,
          std::fabs(m.At(1, 0)) * e.x + std::fabs(m.At(1, 1)) * e.y + std::fabs(m.At(1, 2)) * e.z,
          std::fabs(m.At(2, 0)) * e.x + std::fabs(m.At(2, 1)) * e.y + std::fabs(m.At(2, 2)) * e.z};
  return {c - ne, c + ne};
}

void Mesh::ReleaseArrays() {
  if (!_gpuOnly || _released) return;
  // The counts are saved before the arrays are emptied, and the check on _released keeps a second
  // call from overwriting them.
  _releasedVertices = VertexCount();
  _releasedTriangles = TriangleCount();
  _positions = {};
  _normals = {};
  _uvs = {};
  _colors = {};
  _indices = {};
  _released = true;
}

void Mesh::Reserve(size_t moreVertices, size_t moreIndices) {
  const size_t v = _positions.size() + moreVertices;
  _positions.reserve(v);
  _normals.reserve(v);
  _uvs.reserve(v);
  // Colours are optional, and an empty array means the mesh has none, so room is made only when
  // they are in use.
  if (!_colors.empty()) _colors.reserve(v);
  _indices.reserve(_indices.size() + moreIndices);
}

void Mesh::ShrinkToFit() {
  _positions.shrink_to_fit();
  _normals.shrink_to_fit();
  _uvs.shrink_to_fit();
  _colors.shrink_to_fit();
  _indices.shrink_to_fit();
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
  Unrelease();
  _positions = std::move(positions);
  _bounds = {};
  if (!_positions.empty()) {
    // Starts from the first point, not from the default bounds, so the origin is not drawn into a
    // mesh that lies away from it.
    _bounds = {_positions[0], _positions[0]};
    for (auto& p : _positions) _bounds.Encapsulate(p);
  }
  Touch();
}
void Mesh::SetNormals(std::vector<Vec3> normals) {
  Unrelease();
  _normals = std::move(normals);
  Touch();
}
void Mesh::SetUvs(std::vector<Vec2> uvs) {
  Unrelease();
  _uvs = std::move(uvs);
  Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
  Unrelease();
  _colors = std::move(colors);
  Touch();
}
void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  Unrelease();
  _indices = std::move(indices);
  Touch();
}

void Mesh::Clear() {
  Unrelease();
  _positions.clear();
  _normals.clear();
  _uvs.clear();
  _colors.clear();
  _indices.clear();
  _bounds = {};
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(_positions.size());
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    auto a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
    if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
    // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
    // larger triangles pull a shared vertex's normal harder.
    Vec3 f = Vec3::Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& v : n) v = v.Normalized();
  _normals = std::move(n);
  Touch();
}

// Normals, uvs and colours may each be absent, but when present they need one entry per vertex.
// `why` is written only on failure.
bool Mesh::Validate(std::string* why) const {
  auto fail = [&](const char* m) {
    if (why) *why = m;
    return false;
  };
  // Has to come first: emptied arrays would pass all the checks below.
  if (_released) return fail("its arrays were released after upload");
  size_t v = _positions.size();
  if (!_normals.empty() && _normals.size() != v) return fail("normal count differs from vertex count");
  if (!_uvs.empty() && _uvs.size() != v) return fail("uv count differs from vertex count");
  if (!_colors.empty() && _colors.size() != v) return fail("colour count differs from vertex count");
  if (_indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (auto i : _indices)
    if (i >= v) return fail("an index names a vertex that does not exist");
  return true;
}

void Mesh::Append(const Mesh& other, const Mat4& placement, const Color& tint) {
  Unrelease();
  size_t before = _positions.size();
  size_t add = other._positions.size();
  bool wantColors = !_colors.empty() || !other._colors.empty() || !(tint == Color::White());
  // Vertices that were here before get white, so that colours brought by the other mesh or the
  // tint leave their look unchanged.
  if (wantColors && _colors.size() != before) _colors.assign(before, Color::White());
  // Missing normals are worked out from the present triangles before anything is added, so the
  // arrays are of equal length when the loop starts pushing.
  if (_normals.size() != before) {
    RecalculateNormals();
    _normals.resize(before);
  }
  if (_uvs.size() != before) _uvs.assign(before, Vec2{});

  // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  Mat4 normalMatrix = placement.Inverse().Transposed();
  for (size_t i = 0; i < add; ++i) {
    _positions.push_back(placement.MultiplyPoint(other._positions[i]));
    Vec3 n = i < other._normals.size() ? other._normals[i] : Vec3::Up();
    _normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
    _uvs.push_back(i < other._uvs.size() ? other._uvs[i] : Vec2{});
    if (wantColors) {
      Color c = i < other._colors.size() ? other._colors[i] : Color::White();
      _colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
  }
  // A mirroring placement flips the winding; keep fronts outside.
  Vec3 c0{placement.At(0, 0), placement.At(1, 0), placement.At(2, 0)};
  Vec3 c1{placement.At(0, 1), placement.At(1, 1), placement.At(2, 1)};
  Vec3 c2{placement.At(0, 2), placement.At(1, 2), placement.At(2, 2)};
  // The sign of the determinant of the three axis columns; a scale of (-1, 1, 1) gives -1.
  bool mirrored = Vec3::Dot(Vec3::Cross(c0, c1), c2) < 0;
  for (size_t i = 0; i + 2 < other._indices.size(); i += 3) {
    // The other mesh's indices count from its own first vertex: with 100 vertices here before, its
    // index 3 becomes 103.
    auto a = static_cast<std::uint32_t>(before + other._indices[i]);
    auto b = static_cast<std::uint32_t>(before + other._indices[i + 1]);
    auto c = static_cast<std::uint32_t>(before + other._indices[i + 2]);
    if (mirrored) std::swap(b, c);
    _indices.insert(_indices.end(), {a, b, c});
  }
  // Grow the bounds by the new points only: merging many meshes stays linear.
  if (before == 0 && add > 0) _bounds = {_positions[0], _positions[0]};
  for (size_t i = before; i < _positions.size(); ++i) _bounds.Encapsulate(_positions[i]);
  Touch();
}

// Each triangle goes whole to the x/z cell of its centroid, so a piece can reach past its cell's
// edge. Expects a mesh that passes Validate, since indices are used as they are.
std::vector<std::shared_ptr<Mesh>> Mesh::SplitByCell(float cellSize) const {
  struct Piece {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
  };
  // Ordered by cell, which makes the order of the returned pieces repeatable.
  std::map<std::pair<int, int>, Piece> pieces;
  const bool n = _normals.size() == _positions.size(), u = _uvs.size() == _positions.size(),
             c = _colors.size() == _positions.size();
  const float size = cellSize > 0 ? cellSize : 1.f;
  for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
    const Vec3 centre = (_positions[_indices[t]] + _positions[_indices[t + 1]] + _positions[_indices[t + 2]]) / 3.f;
    // Floor, not a plain cast: with size 10, x = -3 belongs to cell -1, while a cast would put it
    // in cell 0 together with x = 3.
    Piece& p = pieces[{static_cast<int>(std::floor(centre.x / size)), static_cast<int>(std::floor(centre.z / size))}];
    for (size_t k = 0; k < 3; ++k) {
      const std::uint32_t i = _indices[t + k];
      // The first use of a vertex in a piece gives it the next free index, and later uses find
      // that one again. A vertex used by several cells is copied into each.
      auto [it, added] = p.remap.try_emplace(i, static_cast<std::uint32_t>(p.positions.size()));
      if (added) {
        p.positions.push_back(_positions[i]);
        if (n) p.normals.push_back(_normals[i]);
        if (u) p.uvs.push_back(_uvs[i]);
        if (c) p.colors.push_back(_colors[i]);
      }
      p.indices.push_back(it->second);
    }
  }
  std::vector<std::shared_ptr<Mesh>> out;
  for (auto& [cell, p] : pieces) {
    auto m = std::make_shared<Mesh>(_name);
    m->SetPositions(std::move(p.positions));
    m->SetNormals(std::move(p.normals));
    m->SetUvs(std::move(p.uvs));
    m->SetColors(std::move(p.colors));
    m->SetIndices(std::move(p.indices));
    out.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  Builder b;
  // Six faces of four vertices: corners are not shared, because each face needs its own normal and
  // its own full 0 to 1 texture square.
  b.Reserve(24, 36);
  Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.f, -1.f}) {
      Vec3 n = axes[a] * sign;
      // The other two axes, found by cycling: for a = 2 they are Right and Up. They are the same
      // for both signs, so one of the two opposite faces comes out reversed until Triangle swaps
      // it.
      Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 centre = Vec3::Scale(n, h);
      Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
      std::uint32_t i0 = b.Vertex(centre - du - dv, n, {0, 0});
      std::uint32_t i1 = b.Vertex(centre + du - dv, n, {1, 0});
      std::uint32_t i2 = b.Vertex(centre + du + dv, n, {1, 1});
      std::uint32_t i3 = b.Vertex(centre - du + dv, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  float h = height * 0.5f;
  // Two profile rows make the wall, with purely radial normals; the discs then close the ends.
  Revolve(b, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  Disc(b, radius, h, 1, segments);
  Disc(b, radius, -h, -1, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    float a = -kPi * 0.5f + kPi * t;  // bottom pole to top pole
    float c = std::cos(a), s = std::sin(a);
    // On a sphere the normal is the position divided by the radius, hence the bare c and s. Two
    // rings give rows at -90, 0 and 90 degrees.
    profile.push_back({radius * c, radius * s, c, s, t});
  }
  Builder b;
  Revolve(b, profile, segments);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // The height includes both caps: height 2 and radius 0.5 leave a straight part from -0.5 to 0.5.
  // A height below twice the radius gives a plain sphere.
  float half = std::max(0.f, height * 0.5f - radius);
  float total = 2.f * (half + radius);
  std::vector<ProfilePoint> profile;
  auto add = [&](float a, float yOffset) {
    float c = std::cos(a), s = std::sin(a);
    float y = yOffset + radius * s;
    // v follows the height, not the ring number, so caps and wall share one even scale; in the
    // example above, y = 0 gives v = 0.5.
    profile.push_back({radius * c, y, c, s, (y + half + radius) / total});
  };
  for (int r = 0; r <= capRings; ++r) add(-kPi * 0.5f + kPi * 0.5f * static_cast<float>(r) / capRings, -half);
  // Starts with a second row at the equator. The quads between the two equator rows form the
  // straight wall, and they collapse and are dropped when `half` is 0.
  for (int r = 0; r <= capRings; ++r) add(kPi * 0.5f * static_cast<float>(r) / capRings, half);
  Builder b;
  Revolve(b, profile, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  int cols = subdivisions + 1;
  for (int zi = 0; zi <= subdivisions; ++zi)
    for (int xi = 0; xi <= subdivisions; ++xi) {
      float u = static_cast<float>(xi) / subdivisions, v = static_cast<float>(zi) / subdivisions;
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::Up(), {u, v});
    }
  for (int zi = 0; zi < subdivisions; ++zi)
    for (int xi = 0; xi < subdivisions; ++xi) {
      auto i0 = static_cast<std::uint32_t>(zi * cols + xi);
      // With 2 subdivisions (3 columns), the cell at xi = 1, zi = 1 has the corners 4, 5, 8 and 7.
      b.Quad(i0, i0 + 1, i0 + 1 + static_cast<std::uint32_t>(cols), i0 + static_cast<std::uint32_t>(cols));
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  Builder b;
  float w = width * 0.5f, h = height * 0.5f;
  // The front faces Vec3::Back(), and Builder winds both triangles to match, so changing this
  // normal also turns the visible side.
  Vec3 n = Vec3::Back();
  auto i0 = b.Vertex({-w, -h, 0}, n, {0, 0});
  auto i1 = b.Vertex({w, -h, 0}, n, {1, 0});
  auto i2 = b.Vertex({w, h, 0}, n, {1, 1});
  auto i3 = b.Vertex({-w, h, 0}, n, {0, 1});
  b.Quad(i0, i1, i2, i3);
  return b.Finish("Quad");
}

}  // namespace engine
