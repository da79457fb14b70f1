// One control point of a traffic lane and the sub-nodes baked from it. The segment to
// Connection is a cubic Bezier curve: P0 this point, P1 = P0 + ControlPointAOffset,
// P2 = Connection + ControlPointBOffset, P3 = Connection. GetPoints(n) samples it at
// t = i / n for i = 0..n-1 (the end point is the next control point's first sub-node).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace taTraffic {

enum class PathNodeType { Normal = 0, Break = 1, Stop = 2 };  // an authoring label only

class PathNode : public engine::Component {
 public:
  PathNodeType Type = PathNodeType::Normal;
  engine::Ref<PathNode> Connection;  // the next control point of the lane
  engine::Vec3 ControlPointAOffset;
  engine::Vec3 ControlPointBOffset;
  int Resolution = 10;
  std::vector<engine::Vec3> SubNodePositions;

  engine::Vec3 Position() const;
  engine::Vec3 ConnectionPosition() const;  // own position when there is no Connection
  engine::Vec3 Direction() const;           // Connection - Position, not normalized; zero without one

  void BakeSubNodePositions() { SubNodePositions = GetPoints(Resolution); }
  // A sub-node (baked, or on the curve at i / Resolution when not baked); the position
  // when out of range.
  engine::Vec3 GetSubNode(int i) const;
  std::vector<engine::Vec3> GetPoints(int count) const;  // none without a Connection

 private:
  engine::Vec3 PointAt(int i, int count) const;  // the curve at t = i / count; needs a Connection
};

// One baked sub-node of a lane's closed ring.
struct NodeData {
  engine::Vec3 Position;
  engine::Vec3 Direction;  // Next->Position - Position, not normalized
  const NodeData* Next = nullptr;
  PathNodeType Type = PathNodeType::Normal;
};

}  // namespace taTraffic
