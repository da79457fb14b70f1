// Inside the physics world (not for game code): the Bullet objects behind each body,
// collider and wheel, and the passes of a step. Bullet types never leave engine/physics.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BlockPool.h"

namespace engine {
class Collider;
class RigidBody;
class WheelCollider;
class SceneObject;
class Transform;
struct TriangleMesh;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

enum class Kind { Static, Kinematic, Dynamic };

struct BodySlot;
struct ColliderSlot;
struct StaticChunk;

// Vertex and index copies a triangle-mesh shape points into.
struct MeshStore {
  std::vector<btScalar> vertices;  // scaled copies; empty when Bullet reads the mesh itself
  std::vector<int> indices;
  std::shared_ptr<const engine::TriangleMesh> mesh;  // read in place at unit scale
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A Bullet shape for a collider at a scale; movable shapes are convex. Mesh data goes
// into store, which must outlive the shape. warned limits mesh complaints to one.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& signedScale, bool movable, MeshStore* store,
                                            bool* warned);

// User pointer of every collision object in the Bullet world.
struct ObjectTag {
  BodySlot* body = nullptr;          // a rigid body's compound
  ColliderSlot* standalone = nullptr;  // a static collider or a trigger
  StaticChunk* chunk = nullptr;      // merged static colliders
  btDbvtNode* solidLeaf = nullptr;   // its leaf in the tree of solid objects
};

struct ColliderSlot {
  Collider* collider = nullptr;  // null once it left the world
  long long id = 0;              // instance id: the stable order of pairs and results
  BodySlot* body = nullptr;      // body it belongs to (solid part or following trigger)
  bool trigger = false;
  bool shapeDirty = true;
  bool refilter = false;         // layer or exclude mask changed
  int layer = 0;
  int exclude = 0;
  // The shape, in the collider's own frame (centre applied by its transform).
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshStore> mesh;
  Vec3 scale{1, 1, 1};
  // Standalone object (static collider or trigger).
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  bool inWorld = false;
  unsigned long long version = 0;  // absolute (standalone) or relative to the body (part)
  const SceneObject* parentSeen = nullptr;
  bool warnedMesh = false;
  // A static primitive lives in its chunk's compound (as child chunkIndex) instead of
  // an object of its own.
  StaticChunk* chunk = nullptr;
  int chunkIndex = -1;
  // Callbacks (Lacks bits) nobody on its objects has, as of listenRevision.
  unsigned deaf = 0;
  unsigned long long listenRevision = ~0ull;
};

// The static primitives of one cell of the level merged into one Bullet object (a
// compound with its own bounds tree), so Bullet's per-object work does not grow with
// them. Each child keeps its collider's layer, exclude mask and material.
struct StaticChunk {
  long long cellX = 0, cellZ = 0;
  std::vector<ColliderSlot*> members;  // by collider id once rebuilt
  std::vector<const ColliderSlot*> kinds;  // one member per distinct layer and exclude mask
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  ObjectTag tag;
  bool dirty = true;
  bool inWorld = false;
};

struct WheelSlot {
  WheelCollider* wheel = nullptr;
  long long id = 0;
  BodySlot* body = nullptr;
};

struct BodySlot {
  // Read by the per-body passes for every body, sleepers too: kept together up front.
  RigidBody* body = nullptr;
  Transform* transform = nullptr;  // the body's own, read while body is set
  BlockPool<btRigidBody>::Ptr bt;
  unsigned long long version = 0;
  // Slept through a whole step (Integrate and SyncOut) since it last changed: while it
  // sleeps the per-body passes would write what it already holds, so they pass it over.
  // Cleared by any structural flush and whenever SyncIn has to look at it.
  bool settled = false;
  bool integratedAsleep = false;  // Integrate found it asleep this step
  bool ownSolids = true;          // every solid collider sits on the body's own object
  bool kinematic = false;
  bool dirty = true;
  bool inWorld = false;
  int depth = 0;
  std::vector<ColliderSlot*> solids;    // compound children, in this order
  std::vector<ColliderSlot*> triggers;  // following trigger objects
  std::vector<WheelSlot*> wheels;
  long long id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  ObjectTag tag;
  btTransform frame = btTransform::getIdentity();  // centre of mass and principal axes, object frame
  Vec3 autoCenter;                                   // computed centre of mass
  Vec3 autoInertia{1, 1, 1};
  Quat inertiaRotation;
  Vec3 scale{1, 1, 1};
  // Before the solve of the current step, for relative velocities and frozen axes.
  btTransform preStep = btTransform::getIdentity();
  Vec3 preVelocity, preAngular;
  Vec3 PointVelocityBefore(const Vec3& p) const;
  bool Resting() const { return settled && !bt->isActive(); }
};

// Pair of colliders touching in a step.
struct PairKey {
  long long a, b;  // collider ids, a < b
  bool trigger;
  bool operator<(const PairKey& o) const {
    if (a != o.a) return a < o.a;
    if (b != o.b) return b < o.b;
    return trigger < o.trigger;
  }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};
// A touching pair of this step as Bullet's manifolds give it; its contacts are a range
// of the step's pool.
struct PairRecord {
  PairKey key;
  int order = 0;  // collection order: ties keep Bullet's order
  Collider* a = nullptr;
  Collider* b = nullptr;
  int firstContact = 0, contactCount = 0;  // seen from a (normals point towards a)
  Vec3 impulseOnA;
  Vec3 relativeVelocity;                   // a minus b
  bool matched = false;                    // also touching the step before
};
// A pair kept from one step to the next (its handles tell whether each side still exists).
struct PairState {
  PairKey key;
  Ref<Collider> a, b;
  Vec3 relativeVelocity;
  bool matched = false;
  // Listen revision at which neither side had anyone for the stay callback (none yet).
  unsigned long long quietStay = ~0ull;
};
// Buffers of a dispatch, kept between steps so the steady state allocates nothing.
struct DispatchWork {
  std::vector<PairRecord> raw, now;       // collection order, key order
  std::vector<PairKey> lastRawKeys;
  bool sameKeys = false;                  // now holds the keys of the step before, in order
  std::vector<int> order;                 // raw index of each record in key order
  // What each manifold gave (by index), so a manifold between two sleepers, which Bullet
  // left as it was, is copied from the last step instead of read again.
  struct ManifoldRun {
    const btPersistentManifold* manifold = nullptr;
    int rawBegin = 0, rawEnd = 0;
    bool read = false;  // read from Bullet (not copied) when last collected
  };
  std::vector<ManifoldRun> runs, lastRuns;
  std::vector<PairRecord> lastRaw;
  std::vector<ContactPoint> lastContacts;
  bool lastValid = false;
  std::vector<PairState> before;
  std::vector<ContactPoint> contacts, merged;
  bool joined = false;  // now's records index merged (runs of one pair joined), else contacts
  const std::vector<ContactPoint>& Pool() const { return joined ? merged : contacts; }
  // In place: Bullet kept every manifold where it was and the awake ones gave the same
  // pairs again, so only the records of those (touched, raw indices) were rewritten.
  bool inPlace = false;
  std::vector<int> touched;
  std::vector<int> rank;  // now index of each raw record (while not joined)
  size_t contactBase = 0; // contacts of the last collection that was not in place
  bool allMatched = false;  // the last dispatch marked every pair of now as going on
  // Pairs (now indices) whose stay somebody may hear, per pass, as of staysRevision.
  std::vector<int> stays[2];
  bool staysValid = false;
  unsigned long long staysRevision = 0;
  std::vector<Ref<Component>> listeners;
  Collision collision;
};

// What a query lets through.
struct QueryFilter {
  int layerMask = ~0;
  bool triggers = true;
  const SceneObject* ignore = nullptr;
  const BodySlot* ignoreBody = nullptr;
  bool keepStartHits = false;  // sphere casts: report shapes touched at the start (wheels)
  bool Pass(const ColliderSlot* slot) const;
};

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();

  // Registration.
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void BodyChanged(RigidBody& b);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  RigidBody* BodyOf(const Collider& c);
  RigidBody* BodyOf(const WheelCollider& w);

  // The step.
  void Step(float dt);
  void DispatchCallbacks();
  void Flush();  // realise pending structure (not during a step)
  void SyncIn(float dt);
  bool InStep() const { return _inStep; }
  long long StepCount() const { return _steps; }
  int BodyCount() const;
  int ColliderCount() const;
  void Reset();

  // Queries (Physics.h and the wheels).
  bool Raycast(const Vec3& from, const Vec3& dir, float length, const QueryFilter& f, RaycastHit& hit);
  std::vector<RaycastHit> RaycastAll(const Vec3& from, const Vec3& dir, float length, const QueryFilter& f);
  bool SphereCast(const Vec3& from, float radius, const Vec3& dir, float length, const QueryFilter& f,
                  RaycastHit& hit);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, const QueryFilter& f);
  std::vector<ColliderSlot*> OverlapSlots(const Vec3& center, float radius, const QueryFilter& f);
  bool Penetration(const Collider& a, const Vec3& pa, const Quat& ra, const Collider& b, const Vec3& pb,
                   const Quat& rb, Vec3& dir, float& dist);
  BodySlot* SlotOfBody(const RigidBody* b) const;

  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  // Helpers shared by the passes.
  ColliderSlot* SlotFromShape(const btCollisionShape* s) const;
  ColliderSlot* SlotFromObject(const btCollisionObject* o, int childIndex) const;
  bool PairAllowed(const ObjectTag* a, const ObjectTag* b) const;
  static bool LayersAllow(const ColliderSlot* a, const ColliderSlot* b);
  Kind KindOf(const ObjectTag* t) const;
  btCollisionWorld* Bullet() { return _world.get(); }
  // The tree of solid objects (no triggers), kept with Bullet's own bounds: rays that
  // skip triggers walk it, free of the big trigger volumes that overlap everything.
  void SolidAdded(btCollisionObject* o);
  void SolidMoved(btCollisionObject* o);
  void SolidRemoved(btCollisionObject* o);
  void RayTest(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& cb, bool triggers);
  // False when no member of the chunk is on a layer the query takes (true while a layer
  // write has not been looked at yet).
  bool ChunkMayPass(const StaticChunk& c, const QueryFilter& f) const;
  // Collision objects of bodies and of the triggers that follow them.
  template <class F>
  void ForEachMover(F&& fn) {
    for (auto& up : _bodies) {
      if (!up->body) continue;
      if (up->Resting()) continue;  // has no triggers, stands still
      if (up->bt && up->inWorld) fn(up->bt.get());
      for (ColliderSlot* s : up->triggers)
        if (s->collider && s->inWorld) fn(s->object.get());
    }
  }

 private:
  void CreateWorld();
  void Reattach();
  void BuildShape(ColliderSlot& s);
  void RealiseStandalone(ColliderSlot& s);
  void RemoveStandalone(ColliderSlot& s);
  void RebuildBody(BodySlot& b);
  void RemoveBodyFromWorld(BodySlot& b);
  static bool Mergeable(const ColliderSlot& s);
  void JoinChunk(ColliderSlot& s);
  void LeaveChunk(ColliderSlot& s);
  void TakeChunkOut(StaticChunk& c);
  void WakeSleepersOn(StaticChunk& c);
  void RebuildChunk(StaticChunk& c);
  void RefreshPairs(btCollisionObject* o);
  bool StillSettled(const BodySlot& b, unsigned long long version, bool layersMoved) const;
  void UpdateWheels(float dt);
  void Integrate(float dt);
  void SyncOut(float dt);
  void FollowBodies();
  void CollectPairs(DispatchWork& w);
  bool CollectInPlace(DispatchWork& w);
  btTransform ColliderWorldPose(const ColliderSlot& s) const;
  btTransform BodyPoseFromObject(const BodySlot& b) const;

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  btDbvt _solids[2];           // bodies, then statics
  bool _staticSolidsDirty = false;  // the statics' tree is rebuilt whole before the next ray
  // Buffers of the wheel pass, kept between steps.
  struct WheelWork {
    struct Row {
      Vec3 dir, arm, turn;  // direction, r x dir, I^-1 (r x dir)
    };
    std::vector<WheelCollider*> wheels;
    std::vector<WheelCollider::ContactRows> rows;
    std::vector<char> grounded;
    std::vector<double> xs, zs, share;
    std::vector<Row> rowList;
  } _wheelWork;
  btAlignedObjectArray<const btDbvtNode*> _rayStack;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;

  // Before the bodies, which they hold: the pools go last.
  BlockPool<btRigidBody> _rigidBodyPool;
  BlockPool<BodySlot> _bodySlotPool;
  std::vector<BlockPool<BodySlot>::Ptr> _bodies;  // registration order
  std::vector<std::unique_ptr<ColliderSlot>> _colliders;
  std::vector<std::unique_ptr<WheelSlot>> _wheels;
  std::vector<BodySlot*> _bodyOrder;  // parents before children
  std::map<std::pair<long long, long long>, std::unique_ptr<StaticChunk>> _chunks;  // by cell
  bool _dirty = false;       // something to flush
  bool _attachDirty = false; // colliders or wheels may have changed body
  unsigned _matrixRevision = 0;
  bool _inStep = false;
  long long _steps = 0;
  std::vector<PairState> _pairs;         // touching after the last step, by key
  DispatchWork _work;
  bool _dispatching = false;
  bool _pairsFresh = false;             // a step ran since the last dispatch
  unsigned long long _staticWritesSeen = ~0ull, _layerWritesSeen = ~0ull;
  unsigned long long _bodyLayerWritesSeen = ~0ull;  // layer writes as of the last SyncIn
  unsigned long long _attachRevision = 0;  // bumped when colliders may change body
 public:
  // Changes whenever a collider's listeners may have grown.
  unsigned long long ListenRevision() const;
 private:
};

WorldImpl& Impl();

}  // namespace engine::physics_detail
