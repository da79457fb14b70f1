/*
 * Evaluates the curve between two control points and serves its sample points, from the baked list
 * when there is one, else computed on demand. PointAt and GetPoints share Bezier, so both ways
 * give the same positions as long as nothing has changed since the bake.
 */
#include "city/traffic/PathNode.h"

#include "engine/core/Transform.h"

namespace taTraffic {

using engine::Vec3;

Vec3 PathNode::Position() const { return GetTransform().Position(); }

Vec3 PathNode::ConnectionPosition() const { return Connection ? Connection->Position() : Position(); }

Vec3 PathNode::Direction() const { return Connection ? Connection->Position() - Position() : Vec3::Zero(); }

Vec3 PathNode::GetSubNode(int i) const {
  if (!SubNodePositions.empty())
    return i >= 0 && i < static_cast<int>(SubNodePositions.size()) ? SubNodePositions[i] : Position();
  return Connection && i >= 0 && i < Resolution ? PointAt(i, Resolution) : Position();
}

namespace {
// The cast to float keeps i / count from truncating to 0. For i = 5 of 10, t is 0.5 and the
// weights are 1/8, 3/8, 3/8 and 1/8; count must not be zero.
Vec3 Bezier(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int i, int count) {
  float t = static_cast<float>(i) / static_cast<float>(count);
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

Vec3 PathNode::PointAt(int i, int count) const {
  Vec3 p0 = Position(), p3 = Connection->Position();
  return Bezier(p0, p0 + ControlPointAOffset, p3 + ControlPointBOffset, p3, i, count);
}

std::vector<Vec3> PathNode::GetPoints(int count) const {
  std::vector<Vec3> points;
  if (!Connection || count <= 0) return points;
  Vec3 p0 = Position(), p3 = Connection->Position();
  Vec3 p1 = p0 + ControlPointAOffset, p2 = p3 + ControlPointBOffset;
  points.reserve(count);
  for (int i = 0; i < count; ++i) points.push_back(Bezier(p0, p1, p2, p3, i, count));
  return points;
}

}  // namespace taTraffic
