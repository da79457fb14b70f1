// Procedural meshes: sizes, normals and the winding rule (fronts face out) that the
// renderer's back-face culling depends on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Every triangle's Cross(b - a, c - a) agrees with its vertex normals; for convex
// closed shapes it also points away from the centre.
void ExpectFrontsFaceOut(const Mesh& m, bool convex) {
  // Validate fills this with the reason for a failure. It has to pass before the loop, which uses
  // the indices to read positions and normals without checking them. An ASSERT here leaves this
  // helper, not the test that called it.
  std::string why;
  ASSERT_TRUE(m.Validate(&why)) << why;
  const auto& p = m.Positions();
  const auto& n = m.Normals();
  const auto& idx = m.Indices();
  // Without this an empty mesh would pass, as the loop would have nothing to check.
  ASSERT_GT(idx.size(), 0u);
  Vec3 centre = m.GetBounds().Center();
  for (size_t i = 0; i < idx.size(); i += 3) {
    Vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
    Vec3 face = Vec3::Cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so zero means no area and no facing
    // to compare.
    ASSERT_GT(face.SqrMagnitude(), 0.f) << "degenerate triangle " << i / 3;
    // The three corner normals are summed because on a curved shape no single one need match the
    // flat face.
    Vec3 normals = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
    EXPECT_GT(Vec3::Dot(face, normals), 0.f) << m.Name() << " triangle " << i / 3 << " winds inwards";
    if (convex) {
      // The line from the centre to the triangle's middle stands for "outwards". That holds only
      // when the centre lies inside a convex shape; the small negative bound allows for rounding.
      EXPECT_GE(Vec3::Dot(face, (a + b + c) / 3.f - centre), -1e-5f) << m.Name() << " triangle " << i / 3;
    }
  }
  for (auto& v : n) EXPECT_NEAR(v.Magnitude(), 1.f, 1e-4f);
}

// Besides the size, this requires the bounds to be centred on the origin, so it does not suit a
// mesh that has been moved.
void ExpectBounds(const Mesh& m, const Vec3& size) {
  Vec3 s = m.GetBounds().Size();
  EXPECT_NEAR(s.x, size.x, 1e-3f) << m.Name();
  EXPECT_NEAR(s.y, size.y, 1e-3f) << m.Name();
  EXPECT_NEAR(s.z, size.z, 1e-3f) << m.Name();
  Vec3 c = m.GetBounds().Center();
  EXPECT_NEAR(c.Magnitude(), 0.f, 1e-3f) << m.Name();
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
    bool convex;
  };
  // Round shapes with checked bounds use segment counts that are multiples of 4, so corners fall
  // on both the x and z axes and reach the full diameter. With 10 segments starting on the x axis,
  // the z extent would stop at about 0.95 of the radius.
  const Case cases[] = {
      {Mesh::Box({2, 1, 4}), {2, 1, 4}, true},
      {Mesh::Cylinder(0.5f, 3, 16), {1, 3, 1}, true},
      {Mesh::Sphere(1.5f, 20, 12), {3, 3, 3}, true},
      {Mesh::Capsule(0.4f, 2, 12, 4), {0.8f, 2, 0.8f}, true},
      {Mesh::Capsule(0.5f, 0.2f, 8, 3), {1, 1, 1}, true},  // shorter than its caps: a sphere
      {Mesh::Plane(10, 6, 4), {10, 0, 6}, false},
      {Mesh::Quad(2, 1), {2, 1, 0}, false},
      {Mesh::Cylinder(1, 1, 1), {0, 0, 0}, true},  // segments raised to 3
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mesh->Name());
    ExpectFrontsFaceOut(*k.mesh, k.convex);
    // An x size of 0 means the bounds are not checked. A three-sided cylinder cannot have bounds
    // centred on its axis, which ExpectBounds demands.
    if (k.size.x > 0) ExpectBounds(*k.mesh, k.size);
  }
  auto plane = Mesh::Plane(), quad = Mesh::Quad();
  for (auto& n : plane->Normals()) EXPECT_EQ(n, Vec3::Up());
  for (auto& n : quad->Normals()) EXPECT_EQ(n, Vec3::Back());  // towards a camera looking along +z
  EXPECT_EQ(Mesh::Box()->TriangleCount(), 12);
}

TEST(MeshTest, AppendPlacesTintsAndKeepsFrontsOutEvenWhenMirrored) {
  Mesh bike("Bike");
  bike.Append(*Mesh::Box({1, 1, 1}), Mat4::Translate({0, 0.5f, 0}), {1, 0, 0, 1});
  // The scale applies first, then the move. Negating x reverses the winding of each triangle, so
  // Append has to swap it back or the fronts would face inwards.
  bike.Append(*Mesh::Sphere(0.5f, 8, 6), Mat4::Translate({2, 0, 0}) * Mat4::Scale({-1, 1, 1}));
  // Not convex: the centre of the joint bounds is not inside both shapes.
  ExpectFrontsFaceOut(bike, false);
  EXPECT_EQ(bike.Colors().size(), bike.Positions().size());
  EXPECT_EQ(bike.Colors().front(), Color::Red());
  // Append without a tint fills in white, which keeps the colour array as long as the positions.
  EXPECT_EQ(bike.Colors().back(), Color::White());
  // The sphere reaches 2 + 0.5 in x, and its underside at -0.5 lies below the box, which starts at
  // y = 0.
  EXPECT_NEAR(bike.GetBounds().Max.x, 2.5f, 1e-4f);
  EXPECT_NEAR(bike.GetBounds().Min.y, -0.5f, 1e-4f);
  unsigned long long v = bike.Version();
  bike.RecalculateNormals();
  EXPECT_GT(bike.Version(), v);
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(Mesh&)> spoil;
  };
  // Each entry breaks a valid box in one way. The setters take the bad data as it is, and Validate
  // is what reports it.
  const Case cases[] = {
      {"index", [](Mesh& m) { auto i = m.Indices(); i[4] = 999; m.SetIndices(i); }},
      {"multiple of 3", [](Mesh& m) { auto i = m.Indices(); i.pop_back(); m.SetIndices(i); }},
      {"normal", [](Mesh& m) { auto n = m.Normals(); n.pop_back(); m.SetNormals(n); }},
      {"uv", [](Mesh& m) { m.SetUvs({{0, 0}}); }},
      {"colour", [](Mesh& m) { m.SetColors({Color::Red()}); }},
  };
  for (const Case& k : cases) {
    auto m = Mesh::Box();
    k.spoil(*m);
    std::string why;
    EXPECT_FALSE(m->Validate(&why)) << k.what;
    // The text is looked up inside the message, so rewording Validate's messages means changing
    // the table too.
    EXPECT_NE(why.find(k.what), std::string::npos) << why;
  }
}

TEST(MeshTest, TransformedBoundsContainTheTurnedBox) {
  Bounds b{{-1, -1, -1}, {1, 1, 1}};
  Bounds t = b.Transformed(Mat4::TRS({10, 0, 0}, Quat::Euler(0, 45, 0), {1, 2, 1}));
  // Turned by 45°, a half width of 1 reaches cos 45° + sin 45° = √2 in x and z. The turn is about
  // y, so the y extent is just the scale, 2.
  EXPECT_NEAR(t.Max.x, 10 + std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(t.Max.y, 2, 1e-4f);
  EXPECT_NEAR(t.Min.z, -std::sqrt(2.f), 1e-4f);
}

}  // namespace

TEST(MeshTest, SplitByCellKeepsEveryTriangleOnceWithItsCorners) {
  // A 30 x 20 m plane in 6 x 6 quads, tinted, moved to x -10..20, z -14..6: across
  // the cell lines at 0 whatever the cell size.
  Mesh plane("Ground");
  plane.Append(*Mesh::Plane(30, 20, 6), Mat4::Translate({5, 1, -4}), Color{0.5f, 0.25f, 1, 1});
  const struct {
    float cell;
    size_t pieces;
  } cases[] = {{100, 4}, {10, 9}, {1000, 4}, {0, 72}};  // 0 falls back to 1 m cells: a triangle each
  // Cells are counted by rounding down, so negative coordinates get cells of their own. With 10 m
  // cells x covers -1, 0 and 1 and z covers -2, -1 and 0, giving 9 pieces; rounding towards zero
  // would merge the cells on either side of 0.
  for (const auto& c : cases) {
    auto pieces = plane.SplitByCell(c.cell);
    EXPECT_EQ(pieces.size(), c.pieces) << c.cell;
    int triangles = 0;
    for (const auto& p : pieces) {
      std::string why;
      EXPECT_TRUE(p->Validate(&why)) << why;
      EXPECT_EQ(p->Name(), "Ground");
      EXPECT_EQ(p->Colors().size(), p->Positions().size());
      EXPECT_EQ(p->Normals().size(), p->Positions().size());
      triangles += p->TriangleCount();
      // Each piece holds only the corners its triangles use.
      EXPECT_LE(p->VertexCount(), p->TriangleCount() * 3);
      for (size_t i = 0; i < p->Indices().size(); ++i) {
        // Indices are renumbered for each piece's own shorter arrays. The ASSERT also guards the
        // colour lookup on the next line.
        ASSERT_LT(p->Indices()[i], static_cast<std::uint32_t>(p->VertexCount()));
        EXPECT_EQ(p->Colors()[p->Indices()[i]], (Color{0.5f, 0.25f, 1, 1}));
      }
    }
    // Triangles are handed out whole, neither cut at a cell line nor repeated in two pieces.
    EXPECT_EQ(triangles, plane.TriangleCount()) << c.cell;
  }
  EXPECT_TRUE(Mesh("Empty").SplitByCell(10).empty());
}

TEST(MeshTest, ReleasingArraysKeepsCountsAndBoundsOnlyForGpuOnlyMeshes) {
  auto box = Mesh::Box({2, 4, 6});
  const int vertices = box->VertexCount(), triangles = box->TriangleCount();
  const auto version = box->Version();
  box->ReleaseArrays();  // not marked: kept
  EXPECT_FALSE(box->Released());
  EXPECT_EQ(box->Positions().size(), static_cast<size_t>(vertices));

  box->SetGpuOnly(true);
  box->ReleaseArrays();
  box->ReleaseArrays();  // twice is once
  EXPECT_TRUE(box->Released());
  for (size_t n : {box->Positions().size(), box->Normals().size(), box->Uvs().size(), box->Indices().size()})
    EXPECT_EQ(n, 0u);
  // The counts and bounds must outlive the arrays, since they can no longer be worked out from
  // them.
  EXPECT_EQ(box->VertexCount(), vertices);
  EXPECT_EQ(box->TriangleCount(), triangles);
  EXPECT_TRUE(box->HasIndices());
  EXPECT_EQ(box->Version(), version);  // the GPU copy stays current
  ExpectBounds(*box, {2, 4, 6});
  std::string why;
  EXPECT_FALSE(box->Validate(&why));
  EXPECT_NE(why.find("released"), std::string::npos) << why;

  // Appending from a released mesh adds nothing; setting arrays starts the mesh over.
  Mesh sum("Sum");
  sum.Append(*box);
  EXPECT_EQ(sum.VertexCount(), 0);
  box->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // In this order the triangle faces up: (0, 0, 1) x (1, 0, 0) is (0, 1, 0). No normals are set,
  // and the mesh still validates.
  box->SetIndices({0, 2, 1});
  EXPECT_FALSE(box->Released());
  EXPECT_EQ(box->VertexCount(), 3);
  EXPECT_EQ(box->TriangleCount(), 1);
  EXPECT_TRUE(box->Validate(&why)) << why;

  // An empty mesh released has nothing to draw.
  Mesh empty("Empty");
  empty.SetGpuOnly(true);
  empty.ReleaseArrays();
  EXPECT_FALSE(empty.HasIndices());
}

TEST(MeshTest, ReserveAndShrinkLeaveTheMeshAsItWas) {
  Mesh m("M");
  // Room for two boxes: 24 corners and 12 x 3 = 36 indices each. A box has four corners per face,
  // not eight shared ones, so that each face keeps its flat normal.
  m.Reserve(48, 72);
  EXPECT_GE(m.Positions().capacity(), 48u);
  m.Append(*Mesh::Box());
  m.Append(*Mesh::Box(), Mat4::Translate({3, 0, 0}));
  m.ShrinkToFit();
  EXPECT_EQ(m.Positions().capacity(), m.Positions().size());
  EXPECT_EQ(m.Indices().capacity(), m.Indices().size());
  EXPECT_EQ(m.VertexCount(), 48);
  EXPECT_EQ(m.TriangleCount(), 24);
  ExpectFrontsFaceOut(m, false);
}
