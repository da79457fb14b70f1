/*
 * Runs the engine's rigid body simulation on Bullet. Components register here and get slots that
 * tie them to Bullet objects; registration and setters mostly just leave dirty marks. Flush turns
 * the marks into shapes, compounds and world objects, but does nothing during a step. Step runs
 * Flush, SyncIn, wheels, Integrate, Bullet, then SyncOut, so transforms are read before the solve
 * and written after it. A body's solid colliders share one compound, static primitives merge into
 * chunks by ground cell, and other standalone colliders get their own object. User pointers lead
 * back from Bullet: an ObjectTag on objects, a ColliderSlot on collider shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/ExactShapes.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace {
bool gAlive = false;
}  // namespace

// Lets teardown code ask whether the singleton exists without calling Get(), which would construct
// it.
bool PhysicsWorldAlive() { return gAlive; }

// Built on the first call, so physics hooks itself into the frame only once somebody asks for it.
PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<physics_detail::WorldImpl>()) {
  gAlive = true;
  World& w = World::Get();
  w.AddHook(FramePhase::PhysicsSimulate, [this](float dt) { Step(dt); });
  w.AddHook(FramePhase::PhysicsCallbacks, [this](float) { DispatchCallbacks(); });
  // A world reset empties physics and gives it a fresh Bullet world, while this object and its two
  // phase hooks stay as they are.
  w.AddResetListener([this] { _impl->Reset(); });
}

PhysicsWorld::~PhysicsWorld() { gAlive = false; }

void PhysicsWorld::Step(float dt) { _impl->Step(dt); }
void PhysicsWorld::DispatchCallbacks() { _impl->DispatchCallbacks(); }
bool PhysicsWorld::InStep() const { return _impl->InStep(); }
long long PhysicsWorld::StepCount() const { return _impl->StepCount(); }
int PhysicsWorld::BodyCount() const { return _impl->BodyCount(); }
int PhysicsWorld::ColliderCount() const { return _impl->ColliderCount(); }
void PhysicsWorld::Add(RigidBody& b) { _impl->AddBody(b); }
void PhysicsWorld::Remove(RigidBody& b) { _impl->RemoveBody(b); }
void PhysicsWorld::Changed(RigidBody& b) { _impl->BodyChanged(b); }
void PhysicsWorld::Add(Collider& c) { _impl->AddCollider(c); }
void PhysicsWorld::Remove(Collider& c) { _impl->RemoveCollider(c); }
void PhysicsWorld::Changed(Collider& c) { _impl->ColliderChanged(c); }
void PhysicsWorld::Add(WheelCollider& w) { _impl->AddWheel(w); }
void PhysicsWorld::Remove(WheelCollider& w) { _impl->RemoveWheel(w); }

namespace physics_detail {

namespace {

// Set by the WorldImpl constructor and cleared by its destructor. Reset compares itself with this
// pointer to decide whether to build a new Bullet world.
WorldImpl* gImpl = nullptr;

// Goes on the Bullet object when a collider has no material. It is a per-object value only:
// contacts that pass through ContactAdded take friction from the two materials instead.
constexpr float DefaultFriction = 0.6f;

// Broadphase: our pair rules replace Bullet's group/mask test.
struct PairFilter : btOverlapFilterCallback {
  const WorldImpl* world;
  explicit PairFilter(const WorldImpl* w) : world(w) {}
  // A refused pair never enters the pair cache, so the narrowphase does not see it. The answer is
  // not asked again while the bounds keep overlapping, which is why a layer change has to go
  // through RefreshPairs or a refilter mark.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
    if (!t0 || !t1) return true;  // a query's own object
    return world->PairAllowed(t0, t1);
  }
};

// Narrowphase inside compounds: the exact per-collider layer rules.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  // Bullet asks this for pairs of child shapes. The slots come from the user pointer BuildShape
  // puts on each collider shape.
  auto* sa = static_cast<const ColliderSlot*>(a->getUserPointer());
  auto* sb = static_cast<const ColliderSlot*>(b->getUserPointer());
  // A shape without a slot belongs to no collider, so no layer rule applies to it.
  if (!sa || !sb) return true;
  // The collider was removed but its slot waits for the next Flush; until then it touches nothing.
  if (!sa->collider || !sb->collider) return false;
  return WorldImpl::LayersAllow(sa, sb);
}

// Finds the material of the collider that was touched, or null. Bullet tests a mesh one temporary
// triangle at a time, and such a triangle carries no slot, so the object's own shape is asked
// next.
const PhysicMaterial* MaterialOf(const btCollisionObjectWrapper* w) {
  auto* s = static_cast<const ColliderSlot*>(w->getCollisionShape()->getUserPointer());
  if (!s) s = static_cast<const ColliderSlot*>(w->getCollisionObject()->getCollisionShape()->getUserPointer());
  if (!s || !s->collider) return nullptr;
  return s->collider->Material().get();
}

// Bullet calls this for new contact points on objects that have CF_CUSTOM_MATERIAL_CALLBACK, so
// objects created here must set that flag or their contacts keep Bullet's own combination of the
// per-object values.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  // Stands in for a missing material on either side, so Combine always has two sets of values and
  // modes to work with.
  static const PhysicMaterial fallback;
  const PhysicMaterial* a = MaterialOf(w0);
  const PhysicMaterial* b = MaterialOf(w1);
  if (!a) a = &fallback;
  if (!b) b = &fallback;
  cp.m_combinedFriction = PhysicMaterial::Combine(a->DynamicFriction, a->FrictionCombine, b->DynamicFriction, b->FrictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(a->Bounciness, a->BounceCombine, b->Bounciness, b->BounceCombine);
  return true;
}

// Bullet's near callback does nothing for a pair of two sleepers (its needsCollision says
// no): such pairs are passed over here instead of through three calls each.
class AwakePairsDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher*) override {
    BT_PROFILE("dispatchAllCollisionPairs");
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    btNearCallback nearCallback = getNearCallback();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphasePair& p = pairs[i];
      auto* o0 = static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject);
      auto* o1 = static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject);
      // Static objects are put in ISLAND_SLEEPING when they are realised, so a sleeping crate on
      // the ground is skipped as well. One awake side is enough to process the pair, and a skipped
      // pair keeps its manifold untouched.
      if (!o0->isActive() && !o1->isActive()) continue;
      nearCallback(p, *this, info);
    }
  }
};

// Bounds are refreshed for what moves only: awake bodies (kinematic ones too) and the
// triggers that follow bodies. Static colliders get theirs when they are placed or moved (SyncIn).
class MovingOnlyWorld : public btDiscreteDynamicsWorld {
 public:
  MovingOnlyWorld(WorldImpl* impl, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, b, s, c), _impl(impl) {}
  void updateAabbs() override {
    BT_PROFILE("updateAabbs");
    _impl->ForEachMover([this](btCollisionObject* o) {
      // Triggers that follow a body are set to DISABLE_DEACTIVATION, so they count as active and
      // pass this test every time.
      if (!o->isActive()) return;
      updateSingleAabb(o);
      // Must follow updateSingleAabb, because SolidMoved reads the bounds that call has just
      // stored in the broadphase proxy.
      _impl->SolidMoved(o);
    });
  }

  // Bullet's addRigidBody ends in this virtual call, so bodies enter the solid tree here too. The
  // base call goes first because it creates the proxy whose bounds SolidAdded reads.
  void addCollisionObject(btCollisionObject* o, int group, int mask) override {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    _impl->SolidAdded(o);
  }
  void removeCollisionObject(btCollisionObject* o) override {
    _impl->SolidRemoved(o);
    btDiscreteDynamicsWorld::removeCollisionObject(o);
  }
  // Bullet's removeRigidBody goes straight to the base collision world and bypasses the
  // removeCollisionObject override, so bodies need this one. Should both run for one object, the
  // second SolidRemoved finds no leaf and does nothing.
  void removeRigidBody(btRigidBody* b) override {
    _impl->SolidRemoved(b);
    btDiscreteDynamicsWorld::removeRigidBody(b);
  }

  // Kinematic bodies remember their pose for next step's velocity; Bullet looks at every
  // object for them, statics included.
  void saveKinematicState(btScalar timeStep) override {
    _impl->ForEachMover([timeStep](btCollisionObject* o) {
      // Movers include plain trigger objects, for which upcast gives null.
      btRigidBody* body = btRigidBody::upcast(o);
      if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
        body->saveKinematicState(timeStep);
    });
  }

  // Bullet predicts every body; a sleeping one stands still (its velocities were zeroed
  // when it fell asleep) and our bodies have no Bullet damping, so only awake ones.
  void predictUnconstraintMotion(btScalar timeStep) override {
    BT_PROFILE("predictUnconstraintMotion");
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      // Kinematic bodies are excluded as well: SyncIn places them from their transforms, and a
      // prediction would overwrite the earlier pose their velocity is measured from.
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

 private:
  WorldImpl* _impl;
};

// The nearest enabled body on the object or above it.
BodySlot* FindBody(const SceneObject& o) {
  // A destroyed or unregistered body does not end the search. With bodies on both a wheel and its
  // car, destroying the wheel's body hands the wheel's colliders to the car at the next Reattach.
  for (const SceneObject* p = &o; p; p = p->Parent())
    for (auto& c : p->Components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
        if (!rb->EngineState().destroyed && rb->Slot()) return rb->Slot();
  return nullptr;
}

// Counts ancestors, so a root object has depth 0. SyncOut writes bodies in rising depth, parents
// before children.
int DepthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// World scale is recomputed through the parent chain and can differ by rounding. Without the
// tolerance, 1 against 1.0000005 would count as a rescale and cause a needless shape rebuild.
bool SameScale(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// Stays equal while both versions rise by the same amount and changes when only the collider's
// does: 12 - 7 = 5, after a shared move 13 - 8 = 5, after a write to the child alone 14 - 8 = 6.
// Only equality is ever tested, so unsigned wrap does no harm.
unsigned long long RelativeVersion(const Collider& c, const BodySlot& b) {
  return c.GetTransform().Version() - b.body->GetTransform().Version();
}

// Instance ids give solids, wheels and chunk members an order that does not depend on when each
// slot was attached, so compound child indices come out the same for the same set.
template <class T>
void SortById(std::vector<T*>& v) {
  std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->id < b->id; });
}

}  // namespace

WorldImpl& Impl() { return PhysicsWorld::Get().Impl(); }

// Velocity of a world point before the solver acted, from what Integrate stored: linear velocity
// plus angular velocity cross the arm. The arm starts at the pose's origin because a Bullet body's
// origin is its centre of mass. With angular velocity (0,2,0) and a point one unit along z, the
// added part is (2,0,0).
Vec3 BodySlot::PointVelocityBefore(const Vec3& p) const {
  Vec3 com = FromBt(preStep.getOrigin());
  return preVelocity + Vec3::Cross(preAngular, p - com);
}

// Decides whether a query may report this slot. A missing slot or a removed collider fails, and
// the layer is read live from the scene object instead of from the slot's copy.
bool QueryFilter::Pass(const ColliderSlot* s) const {
  if (!s || !s->collider) return false;
  const SceneObject& o = s->collider->GetSceneObject();
  // One bit per layer: a mask of binary 101 lets layers 0 and 2 through.
  if (!((layerMask >> o.Layer()) & 1)) return false;
  if (s->trigger && !triggers) return false;
  if (ignoreBody && s->body == ignoreBody) return false;
  // Ignoring an object ignores its whole subtree, so the collider's ancestors are searched too.
  if (ignore)
    for (const SceneObject* p = &o; p; p = p->Parent())
      if (p == ignore) return false;
  return true;
}

namespace {
// A null answer keeps triggers out of the two solid trees, which hold only things that block.
ObjectTag* SolidTag(const btCollisionObject* o) {
  if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return nullptr;  // a trigger
  return static_cast<ObjectTag*>(o->getUserPointer());
}
// Prefers the bounds the broadphase already holds. An object without a proxy has them computed
// from its shape and pose.
btDbvtVolume BoundsOf(const btCollisionObject* o) {
  const btBroadphaseProxy* p = o->getBroadphaseHandle();
  if (p) return btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
  return btDbvtVolume::FromMM(mn, mx);
}
}  // namespace

void WorldImpl::SolidAdded(btCollisionObject* o) {
  ObjectTag* tag = SolidTag(o);
  if (!tag || tag->solidLeaf) return;
  // Tree 0 holds bodies and tree 1 holds static colliders and chunks. A set solidLeaf means the
  // object is already in its tree, so a second add is ignored.
  const int set = tag->body ? 0 : 1;
  tag->solidLeaf = _solids[set].insert(BoundsOf(o), o);
  if (set == 1) _staticSolidsDirty = true;
}

void WorldImpl::SolidMoved(btCollisionObject* o) {
  ObjectTag* tag = SolidTag(o);
  if (!tag || !tag->solidLeaf) return;
  btDbvtVolume v = BoundsOf(o);
  // While the widened bounds still enclose the object, its leaf stays put. With 0.1 of room, a
  // body moving 0.02 per step touches the tree about every fifth step.
  if (tag->solidLeaf->volume.Contain(v)) return;
  v.Expand(btVector3(0.1f, 0.1f, 0.1f));  // a little room, so a slow body is not moved every step
  _solids[tag->body ? 0 : 1].update(tag->solidLeaf, v);
}

// Reads the tag directly instead of through SolidTag: if the trigger flag changed after the
// insert, the leaf must still go, since it holds a raw pointer to the object.
void WorldImpl::SolidRemoved(btCollisionObject* o) {
  auto* tag = static_cast<ObjectTag*>(o->getUserPointer());
  if (!tag || !tag->solidLeaf) return;
  const int set = tag->body ? 0 : 1;
  _solids[set].remove(tag->solidLeaf);
  tag->solidLeaf = nullptr;
  if (set == 1) _staticSolidsDirty = true;
}

bool WorldImpl::ChunkMayPass(const StaticChunk& c, const QueryFilter& f) const {
  // Layers were written since SyncIn last compared them, so the cached layers in kinds may be
  // stale. The only cautious answer then is yes; a no must be certain, because the caller can skip
  // the chunk on it.
  if (SceneObject::LayerWrites() != _layerWritesSeen) return true;
  for (const ColliderSlot* k : c.kinds)
    if ((f.layerMask >> k->layer) & 1) return true;
  return false;
}

WorldImpl::WorldImpl() {
  gImpl = this;
  CreateWorld();
}

WorldImpl::~WorldImpl() {
  Reset();
  if (gImpl == this) gImpl = nullptr;
}

void WorldImpl::CreateWorld() {
  // Bullet's default pools hold 4096 of each and are touched up front. A city ride uses
  // about 50 manifolds, a few hundred resting props about a thousand; past the pools
  // Bullet takes from the heap, scattered, which walks slower.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  _dispatcher = std::make_unique<AwakePairsDispatcher>(_config.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, which
  // these members own and must keep alive longer than the world.
  _world = std::make_unique<MovingOnlyWorld>(this, _dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
  _world->setGravity(btVector3(0, 0, 0));  // gravity is ours (Integrate)
  _world->setForceUpdateAllAabbs(false);
  _filter = std::make_unique<PairFilter>(this);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  // These callbacks are process-wide Bullet globals, not settings of this world, so any other
  // Bullet world in the program would get them too.
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gContactAddedCallback = &ContactAdded;
  // Starting from the current revision keeps the first Flush from refiltering every collider for
  // nothing.
  _matrixRevision = LayerCollisionMatrix::Revision();
}

// Takes objects out of Bullet while they and their shapes still exist, clears the slot pointers in
// the components, and only then frees the slots. A component that unregisters later finds a null
// slot and returns at once.
void WorldImpl::Reset() {
  _pairs.clear();
  _work = {};
  _pairsFresh = false;
  if (_world) {
    for (auto& b : _bodies)
      if (b->inWorld) _world->removeRigidBody(b->bt.get());
    // Chunk members are marked inWorld too, but have no object of their own in the world; their
    // chunk's object is removed in the next loop.
    for (auto& c : _colliders)
      if (c->inWorld && !c->chunk) _world->removeCollisionObject(c->object.get());
    for (auto& [cell, c] : _chunks)
      if (c->inWorld) _world->removeCollisionObject(c->object.get());
  }
  _chunks.clear();
  for (auto& b : _bodies)
    if (b->body) b->body->SetSlot(nullptr);
  for (auto& c : _colliders)
    if (c->collider) c->collider->SetSlot(nullptr);
  _bodies.clear();
  _colliders.clear();
  _wheels.clear();
  _bodyOrder.clear();
  // Torn down in the reverse of CreateWorld's order: the world points at the filter, solver,
  // broadphase and dispatcher, so it has to go first.
  _world.reset();
  for (btDbvt& t : _solids) t.clear();
  _staticSolidsDirty = false;
  _filter.reset();
  _solver.reset();
  _broadphase.reset();
  _dispatcher.reset();
  _config.reset();
  _dirty = _attachDirty = false;
  _inStep = false;
  _steps = 0;
  gravity = {0, -9.81f, 0};
  queriesHitTriggers = true;
  // Comes before CreateWorld, which records the matrix revision; the other way round, this reset
  // would look like a fresh edit.
  LayerCollisionMatrix::ResetToDefaults();
  if (gImpl == this) CreateWorld();
}

// ---- registration ---------------------------------------------------------------------

void WorldImpl::AddBody(RigidBody& b) {
  // Adding a registered body again is a no-op, so there is at most one live slot per body.
  if (b.Slot()) return;
  auto s = _bodySlotPool.Make();
  s->body = &b;
  s->transform = &b.GetTransform();
  s->id = b.InstanceId();
  s->tag.body = s.get();
  b.SetSlot(s.get());
  _bodies.push_back(std::move(s));
  // Colliders are not moved here. The next Flush runs Reattach, which may find this body nearer to
  // some colliders than their present one.
  _dirty = _attachDirty = true;
}

// Only cuts the link. The slot stays until Flush because Bullet may still hold its object, and
// PairAllowed refuses slots whose body is null.
void WorldImpl::RemoveBody(RigidBody& b) {
  BodySlot* s = b.Slot();
  if (!s) return;
  s->body = nullptr;
  b.SetSlot(nullptr);
  _dirty = _attachDirty = true;
}

// Leaves a mark only, so any number of setter calls before the next Flush cost a single rebuild.
void WorldImpl::BodyChanged(RigidBody& b) {
  if (BodySlot* s = b.Slot()) {
    s->dirty = true;
    _dirty = true;
  }
}

void WorldImpl::AddCollider(Collider& c) {
  if (c.Slot()) return;
  auto s = std::make_unique<ColliderSlot>();
  s->collider = &c;
  s->id = c.InstanceId();
  s->trigger = c.IsTrigger();
  // Layer and exclusion mask are copied into the slot so the pair filters can read them without
  // reaching into the scene. SyncIn and ColliderChanged keep the copies current.
  s->layer = c.GetSceneObject().Layer();
  s->exclude = c.ExcludeLayers();
  s->tag.standalone = s.get();
  c.SetSlot(s.get());
  _colliders.push_back(std::move(s));
  _dirty = _attachDirty = true;
}

void WorldImpl::RemoveCollider(Collider& c) {
  ColliderSlot* s = c.Slot();
  if (!s) return;
  s->collider = nullptr;
  c.SetSlot(nullptr);
  // A solid collider is a child of its body's compound, so the body has to be rebuilt without it.
  // A standalone one is taken out by Flush.
  if (s->body && !s->trigger) s->body->dirty = true;
  _dirty = _attachDirty = true;
}

void WorldImpl::ColliderChanged(Collider& c) {
  ColliderSlot* s = c.Slot();
  if (!s) return;
  s->shapeDirty = true;
  // Pairs already in the cache were admitted under the old mask, so the object has to be added
  // again to be judged by the new one.
  if (s->exclude != c.ExcludeLayers()) {
    s->exclude = c.ExcludeLayers();
    s->refilter = true;
  }
  // The slot keeps the old trigger flag on purpose: Reattach needs the difference to move the
  // collider between the solids and triggers lists.
  if (s->trigger != c.IsTrigger()) _attachDirty = true;
  if (s->body && !s->trigger) s->body->dirty = true;
  _dirty = true;
}

void WorldImpl::AddWheel(WheelCollider& w) {
  for (auto& s : _wheels)
    if (s->wheel == &w) return;
  auto s = std::make_unique<WheelSlot>();
  s->wheel = &w;
  s->id = w.InstanceId();
  _wheels.push_back(std::move(s));
  _dirty = _attachDirty = true;
}

// Wheel slots are found by scanning. The pointer is only nulled here and Flush erases the slot,
// after Reattach has refilled the bodies' wheel lists.
void WorldImpl::RemoveWheel(WheelCollider& w) {
  for (auto& s : _wheels)
    if (s->wheel == &w) s->wheel = nullptr;
  _dirty = _attachDirty = true;
}

// Flushes first so that a body or collider added a moment ago is counted. During a step Flush
// returns at once, and the answer is the attachment the step began with.
RigidBody* WorldImpl::BodyOf(const Collider& c) {
  Flush();
  ColliderSlot* s = c.Slot();
  return s && s->body ? s->body->body : nullptr;
}

RigidBody* WorldImpl::BodyOf(const WheelCollider& w) {
  Flush();
  for (auto& s : _wheels)
    if (s->wheel == &w) return s->body ? s->body->body : nullptr;
  return nullptr;
}

BodySlot* WorldImpl::SlotOfBody(const RigidBody* b) const { return b ? b->Slot() : nullptr; }

// Slots of removed bodies linger until the next Flush, so the vector's size would count too many.
int WorldImpl::BodyCount() const {
  int n = 0;
  for (auto& b : _bodies)
    if (b->body) ++n;
  return n;
}

int WorldImpl::ColliderCount() const {
  int n = 0;
  for (auto& c : _colliders)
    if (c->collider) ++n;
  return n;
}

// ---- pair rules -----------------------------------------------------------------------

Kind WorldImpl::KindOf(const ObjectTag* t) const {
  // A trigger takes the kind of the body it follows, so one under a kinematic body is Kinematic.
  // Chunks and bodiless colliders are Static.
  const BodySlot* b = t->body ? t->body : (t->standalone ? t->standalone->body : nullptr);
  if (!b) return Kind::Static;
  return b->kinematic ? Kind::Kinematic : Kind::Dynamic;
}

// Three vetoes, and the result is the same with a and b swapped. An exclude mask of binary 1000 on
// either side bars a partner on layer 3.
bool WorldImpl::LayersAllow(const ColliderSlot* a, const ColliderSlot* b) {
  int la = a->layer, lb = b->layer;
  if (LayerCollisionMatrix::Ignores(la, lb)) return false;
  if ((a->exclude >> lb) & 1) return false;
  if ((b->exclude >> la) & 1) return false;
  return true;
}

// The coarse rule for whole objects. It lets a pair in when any combination of their colliders may
// touch; ChildPairAllowed then sorts out the single children.
bool WorldImpl::PairAllowed(const ObjectTag* a, const ObjectTag* b) const {
  const BodySlot* ba = a->body ? a->body : (a->standalone ? a->standalone->body : nullptr);
  const BodySlot* bb = b->body ? b->body : (b->standalone ? b->standalone->body : nullptr);
  // Also keeps a body from triggering the triggers it carries, since they resolve to the same
  // slot.
  if (ba && ba == bb) return false;
  // Either side may be waiting for Flush after its removal; such leftovers must not form new
  // pairs.
  if ((a->body && !a->body->body) || (b->body && !b->body->body)) return false;
  if ((a->standalone && !a->standalone->collider) || (b->standalone && !b->standalone->collider)) return false;
  bool ta = a->standalone && a->standalone->trigger;
  bool tb = b->standalone && b->standalone->trigger;
  Kind ka = KindOf(a), kb = KindOf(b);
  if (!ta && !tb) {
    // Two solids need at least one dynamic body, since nothing could be pushed otherwise.
    if (ka != Kind::Dynamic && kb != Kind::Dynamic) return false;
  } else if (ka == Kind::Static && kb == Kind::Static) {
    // With a trigger involved, one side that can move is enough, so a static trigger still notices
    // a kinematic body but not a wall.
    return false;
  }
  auto each = [](const ObjectTag* t, auto&& fn) {
    if (t->standalone) return fn(t->standalone);
    // Looking at kinds instead of all members loses nothing: LayersAllow depends only on layer and
    // exclude mask, and kinds has one member for each combination.
    if (t->chunk) {
      for (const ColliderSlot* s : t->chunk->kinds)
        if (fn(s)) return true;
      return false;
    }
    for (const ColliderSlot* s : t->body->solids)
      if (s->collider && fn(s)) return true;
    return false;
  };
  return each(a, [&](const ColliderSlot* sa) { return each(b, [&](const ColliderSlot* sb) { return LayersAllow(sa, sb); }); });
}

ColliderSlot* WorldImpl::SlotFromShape(const btCollisionShape* s) const {
  return s ? static_cast<ColliderSlot*>(s->getUserPointer()) : nullptr;
}

ColliderSlot* WorldImpl::SlotFromObject(const btCollisionObject* o, int childIndex) const {
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag) return nullptr;
  if (tag->standalone) return tag->standalone;
  if (tag->chunk) {
    auto* cs = tag->chunk->compound.get();
    if (cs && childIndex >= 0 && childIndex < cs->getNumChildShapes()) return SlotFromShape(cs->getChildShape(childIndex));
    return nullptr;
  }
  if (!tag->body) return nullptr;
  const btCollisionShape* shape = o->getCollisionShape();
  // A body without solids carries an empty shape, not a compound, and so has no collider to name.
  if (!shape->isCompound()) return nullptr;
  auto* cs = static_cast<const btCompoundShape*>(shape);
  if (childIndex >= 0 && childIndex < cs->getNumChildShapes()) return SlotFromShape(cs->getChildShape(childIndex));
  // With a single child the answer is clear even when the caller has no usable child index, such
  // as -1.
  if (cs->getNumChildShapes() == 1) return SlotFromShape(cs->getChildShape(0));
  return nullptr;
}

// ---- structure ------------------------------------------------------------------------

void WorldImpl::Flush() {
  // Bullet holds pointers to objects and shapes while stepping. Marks made meanwhile stay set and
  // are handled by the first Flush after the step.
  if (_inStep) return;
  if (LayerCollisionMatrix::Revision() != _matrixRevision) {
    _matrixRevision = LayerCollisionMatrix::Revision();
    // Bullet caches admitted pairs, so an edit to the layer matrix has no effect on them until
    // every object is added again.
    for (auto& c : _colliders) c->refilter = true;
    _dirty = true;
  }
  if (!_dirty) return;
  _dirty = false;
  // A structural change can concern a sleeping body too, so SyncIn has to look at each one
  // properly again.
  for (auto& b : _bodies) b->settled = false;
  // Has to come first: whether a collider is standalone or part of a compound depends on the body
  // and trigger flag that Reattach assigns.
  if (_attachDirty) {
    _attachDirty = false;
    Reattach();
  }
  for (auto& up : _colliders) {
    ColliderSlot& s = *up;
    if (!s.collider) continue;
    // Everything except a solid on a body lives outside the bodies' compounds, triggers that
    // follow a body included.
    bool standalone = !s.body || s.trigger;
    if (s.shapeDirty) {
      BuildShape(s);
      // Taken out so that the realise call below adds it back, with new bounds and pairs for the
      // new shape.
      if (standalone && s.inWorld) RemoveStandalone(s);
      if (!standalone) s.body->dirty = true;
    }
    if (s.refilter) {
      s.refilter = false;
      if (standalone && s.inWorld) RemoveStandalone(s);
      if (!standalone) s.body->dirty = true;
    }
    if (standalone && !s.inWorld) RealiseStandalone(s);
  }
  bool orderChanged = false;
  for (auto& b : _bodies)
    if (b->body && b->dirty) {
      // Runs after the collider loop, so every mark that loop puts on a body is picked up in the
      // same flush.
      RebuildBody(*b);
      orderChanged = true;
    }
  // Free what left the world; nothing refers to these slots any more.
  size_t nb = _bodies.size();
  for (auto& c : _colliders)
    if (!c->collider) RemoveStandalone(*c);
  std::erase_if(_colliders, [](auto& c) { return !c->collider; });
  for (auto& b : _bodies)
    if (!b->body) RemoveBodyFromWorld(*b);
  std::erase_if(_bodies, [](auto& b) { return !b->body; });
  std::erase_if(_wheels, [](auto& w) { return !w->wheel; });
  // Comes last because the joins and leaves above only mark chunks. A chunk that gained a hundred
  // members in this flush is rebuilt once, and one left empty is erased.
  for (auto it = _chunks.begin(); it != _chunks.end();) {
    StaticChunk& c = *it->second;
    if (c.dirty) RebuildChunk(c);
    if (c.members.empty()) {
      TakeChunkOut(c);
      it = _chunks.erase(it);
    } else {
      ++it;
    }
  }
  // The order list holds raw slot pointers, so it must be remade whenever a slot was freed, and
  // also when a rebuild may have changed a depth. The stable sort keeps registration order among
  // equal depths.
  if (orderChanged || nb != _bodies.size()) {
    _bodyOrder.clear();
    for (auto& b : _bodies) _bodyOrder.push_back(b.get());
    std::stable_sort(_bodyOrder.begin(), _bodyOrder.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  }
}

// Both only grow, so their sum changes whenever either does.
unsigned long long WorldImpl::ListenRevision() const { return World::Get().AttachCount() + _attachRevision; }

// Works out anew which body each collider and wheel belongs to, after bodies, colliders, trigger
// flags or parents have changed. Shapes and compounds are only marked here; Flush rebuilds them
// afterwards.
void WorldImpl::Reattach() {
  ++_attachRevision;
  for (auto& b : _bodies) {
    b->wheels.clear();
    if (!b->body) continue;
    b->depth = DepthOf(b->body->GetSceneObject());
  }
  for (auto& up : _colliders) {
    ColliderSlot& s = *up;
    BodySlot* want = s.collider ? FindBody(s.collider->GetSceneObject()) : nullptr;
    bool trig = s.collider ? s.collider->IsTrigger() : s.trigger;
    if (s.collider && want == s.body && trig == s.trigger) continue;
    if (s.body) {
      std::erase(s.body->solids, &s);
      std::erase(s.body->triggers, &s);
      // The old body loses a child of its compound, and with it mass distribution, so it needs a
      // rebuild as much as the new one does.
      if (!s.trigger) s.body->dirty = true;
    }
    RemoveStandalone(s);
    s.body = want;
    s.trigger = trig;
    s.shapeDirty = true;  // a mesh becomes a hull on a body, and back
    // A removed collider has now been detached from its body's lists, which is what allows Flush
    // to free its slot.
    if (!s.collider) continue;
    if (want) {
      if (trig) {
        want->triggers.push_back(&s);
        SortById(want->triggers);
      } else {
        want->solids.push_back(&s);
        SortById(want->solids);
        want->dirty = true;
      }
    }
  }
  for (auto& w : _wheels) {
    w->body = w->wheel ? FindBody(w->wheel->GetSceneObject()) : nullptr;
    if (w->body) w->body->wheels.push_back(w.get());
  }
  for (auto& b : _bodies) SortById(b->wheels);
}

namespace {

// The signed scale is baked into the points, so a mirrored object gets a mirrored hull. Passing
// false to addPoint puts off the bounds, which are then computed once for all points.
std::unique_ptr<btCollisionShape> MakeConvexHull(const TriangleMesh& m, const Vec3& scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& v : m.Vertices) hull->addPoint(ToBt(Vec3::Scale(v, scale)), false);
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

}  // namespace

// Builds the Bullet shape with the scale baked in. Primitives use the absolute scale, meshes the
// signed one so that mirroring works. For a triangle mesh, store holds the data the shape points
// into and has to outlive it; warned limits the log to one message per collider.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& signedScale, bool movable, MeshStore* store,
                                            bool* warned) {
  Vec3 scale = Abs(signedScale);
  switch (c.Shape()) {
    case ColliderShape::Box: {
      // Size is the full extent while Bullet wants halves: size (2,1,4) at scale (-1,1,1) gives
      // (1,0.5,2). The floor on the next line keeps a flat box from having zero thickness.
      Vec3 half = Vec3::Scale(static_cast<const BoxCollider&>(c).Size(), scale) * 0.5f;
      half = Vec3::Max(half, Vec3(1e-4f, 1e-4f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      float minHalf = std::min({half.x, half.y, half.z});
      // The margin shrinks with the box: a smallest half extent of 0.5 gives 0.04, one of 0.05
      // gives 0.01. A fixed 0.04 would be nearly the whole thickness of the thin one.
      box->setMargin(std::min(0.04f, 0.2f * minHalf));
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-4f, static_cast<const SphereCollider&>(c).ScaledRadius(scale)));
    case ColliderShape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      float r, h;
      cap.Scaled(scale, r, h);
      r = std::max(r, 1e-4f);
      // Bullet's height leaves out the two caps. Height 2 with radius 0.5 gives a cylinder of 1;
      // height 0.8 would give -0.2, so it is held at 0 and the capsule becomes a sphere.
      float cyl = std::max(0.f, h - 2 * r);
      if (cap.Direction() == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (cap.Direction() == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderShape::Mesh: {
      auto& mc = static_cast<const MeshCollider&>(c);
      const auto& mesh = mc.Mesh();
      if (!mesh || !mesh->IsValid()) {
        if (warned && !*warned) {
          Log::Error("[Physics] Mesh collider has no valid mesh; it collides with nothing", c.Name());
          *warned = true;
        }
        // An empty shape instead of null, so callers can set its user pointer and add it like any
        // other.
        return std::make_unique<btEmptyShape>();
      }
      // Bullet's triangle mesh shape is meant for objects that do not move, so a solid on a body
      // gets a hull even when the collider is not marked convex.
      if (movable || mc.Convex()) {
        if (movable && !mc.Convex() && warned && !*warned) {
          Log::Warning("[Physics] A mesh collider on a rigid body collides as its convex hull", c.Name());
          *warned = true;
        }
        return MakeConvexHull(*mesh, signedScale);
      }
      store->vertices.clear();
      store->indices.clear();
      store->mesh.reset();
      const int* indices = mesh->Indices.data();
      const btScalar* vertices = nullptr;
      // At unit scale Bullet reads the collider's own (immutable) mesh; else a scaled copy.
      constexpr bool sameLayout = sizeof(Vec3) == 3 * sizeof(btScalar) && std::is_same_v<btScalar, float>;
      if (sameLayout && signedScale == Vec3(1, 1, 1)) {
        // Sharing ownership keeps the vertex and index arrays alive for as long as the shape reads
        // them.
        store->mesh = mesh;
        vertices = reinterpret_cast<const btScalar*>(mesh->Vertices.data());
      } else {
        store->vertices.reserve(mesh->Vertices.size() * 3);
        for (const Vec3& v : mesh->Vertices) {
          Vec3 s = Vec3::Scale(v, signedScale);
          store->vertices.insert(store->vertices.end(), {s.x, s.y, s.z});
        }
        store->indices = mesh->Indices;
        indices = store->indices.data();
        vertices = store->vertices.data();
      }
      // Bullet only reads through these pointers.
      store->array = std::make_unique<btTriangleIndexVertexArray>(
          mesh->TriangleCount(), const_cast<int*>(indices), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(mesh->Vertices.size()), const_cast<btScalar*>(vertices), 3 * static_cast<int>(sizeof(btScalar)));
      // The tree over the triangles is built right here, with quantized bounds, so this is the
      // costly branch for large meshes.
      return std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
    }
  }
  return std::make_unique<btEmptyShape>();
}

void WorldImpl::BuildShape(ColliderSlot& s) {
  Collider& c = *s.collider;
  Vec3 scale = c.GetTransform().LossyScale();
  // A trigger is not movable in this sense even on a body, so a mesh trigger keeps its triangles.
  bool movable = s.body && !s.trigger;
  // The old shape may still sit in a compound or an object: keep it until replaced.
  if (s.chunk) RemoveStandalone(s);
  auto old = std::move(s.shape);
  auto oldMesh = std::move(s.mesh);
  s.mesh = std::make_unique<MeshStore>();
  s.shape = MakeShape(c, scale, movable, s.mesh.get(), &s.warnedMesh);
  s.shape->setUserPointer(&s);
  s.scale = scale;
  s.shapeDirty = false;
  if (old) {
    if (s.object) s.object->setCollisionShape(s.shape.get());
    if (s.body && s.body->compound)
      for (int i = 0; i < s.body->compound->getNumChildShapes(); ++i)
        if (s.body->compound->getChildShape(i) == old.get()) s.body->dirty = true;
    // The body's compound still lists the old shape, which is freed on return. The body therefore
    // leaves the world now and comes back through RebuildBody.
    if (s.body && s.body->dirty && s.body->inWorld) RemoveBodyFromWorld(*s.body);
  }
}

// Position is the collider's centre taken through the transform, so a centre offset is scaled and
// rotated with the object. Scale itself is not in the pose, because the shape already has it.
btTransform WorldImpl::ColliderWorldPose(const ColliderSlot& s) const {
  const Transform& t = s.collider->GetTransform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(s.collider->Center())));
}

void WorldImpl::RealiseStandalone(ColliderSlot& s) {
  if (!s.shape) BuildShape(s);
  // A mergeable collider gets no object of its own. It counts as inWorld from here on, though its
  // chunk only enters the world when Flush rebuilds it.
  if (Mergeable(s)) {
    s.layer = s.collider->GetSceneObject().Layer();
    s.exclude = s.collider->ExcludeLayers();
    s.inWorld = true;
    s.version = s.collider->GetTransform().Version();
    s.parentSeen = s.collider->GetSceneObject().Parent();
    s.collider->GetTransform().WatchAsStatic();
    JoinChunk(s);
    return;
  }
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&s.tag);
  }
  s.object->setCollisionShape(s.shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body moves with it, so it is kinematic and never deactivated; updateAabbs skips
  // inactive objects and would otherwise leave its bounds behind.
  if (s.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    s.object->forceActivationState(ISLAND_SLEEPING);
  }
  s.object->setCollisionFlags(flags);
  const PhysicMaterial* m = s.collider->Material().get();
  s.object->setFriction(m ? m->DynamicFriction : DefaultFriction);
  s.object->setRestitution(m ? m->Bounciness : 0.f);
  s.object->setWorldTransform(ColliderWorldPose(s));
  // Set before the object is added: adding it makes the broadphase look for pairs at once, and the
  // filter reads these copies.
  s.layer = s.collider->GetSceneObject().Layer();
  s.exclude = s.collider->ExcludeLayers();
  // Group and mask are all ones because PairFilter takes over that decision.
  _world->addCollisionObject(s.object.get(), -1, -1);
  s.inWorld = true;
  s.version = s.collider->GetTransform().Version();
  s.parentSeen = s.collider->GetSceneObject().Parent();
  // SyncIn looks at static colliders only after the static write counter moves, so an unwatched
  // transform could move without its object following.
  if (!s.body) s.collider->GetTransform().WatchAsStatic();
}

// The object is kept for reuse, so taking a collider out and realising it again does not allocate
// a new one.
void WorldImpl::RemoveStandalone(ColliderSlot& s) {
  if (!s.inWorld) return;
  if (s.chunk) {
    LeaveChunk(s);
    s.inWorld = false;
    return;
  }
  _world->removeCollisionObject(s.object.get());
  s.inWorld = false;
}

// ---- static chunks ----------------------------------------------------------------

namespace {
constexpr float ChunkSize = 128;  // metres, on the ground plane
// Gives cells of 128, 1024 and 8192.
constexpr int ChunkLevels = 3;    // each level's cells are 8 times wider
}  // namespace

// Needs the shape to exist, so RealiseStandalone builds it before asking. Triggers stay apart
// because a chunk is one solid object with a single set of collision flags.
bool WorldImpl::Mergeable(const ColliderSlot& s) {
  return !s.body && !s.trigger && s.collider && s.shape && IsPrimitive(s.shape.get());
}

void WorldImpl::JoinChunk(ColliderSlot& s) {
  Vec3 p = s.collider->GetTransform().TransformPoint(s.collider->Center());
  // A long street or a wide ground piece goes into a chunk of wider cells, so the small
  // cells' bounds stay small: a query looks into few chunks.
  btVector3 mn, mx;
  s.shape->getAabb(ColliderWorldPose(s), mn, mx);
  float extent = std::max(mx.x() - mn.x(), mx.z() - mn.z());
  int level = 0;
  float size = ChunkSize;
  // Climbs until the cell is at least twice as wide as the collider or the levels run out. An
  // extent of 100 is over 64 and goes to 1024; one of 600 is over 512 too and ends at 8192.
  while (level + 1 < ChunkLevels && extent > size * 0.5f) {
    ++level;
    size *= 8;
  }
  // Packs the level into the x key so that cells of different levels never collide. For x = -10
  // the floor is -1 at each level, giving keys -3, -2 and -1 for levels 0, 1 and 2.
  auto cell = std::make_pair(static_cast<long long>(std::floor(p.x / size)) * ChunkLevels + level,
                             static_cast<long long>(std::floor(p.z / size)));
  auto& slot = _chunks[cell];
  if (!slot) {
    slot = std::make_unique<StaticChunk>();
    slot->cellX = cell.first;
    slot->cellZ = cell.second;
    slot->tag.chunk = slot.get();
  }
  StaticChunk& c = *slot;
  TakeChunkOut(c);
  c.members.push_back(&s);
  c.dirty = true;
  s.chunk = &c;
  // Not a valid child index until RebuildChunk assigns one.
  s.chunkIndex = -1;
  _dirty = true;
}

void WorldImpl::LeaveChunk(ColliderSlot& s) {
  StaticChunk* c = s.chunk;
  if (!c) return;
  // Out of Bullet at once: the compound may point at a shape about to go.
  TakeChunkOut(*c);
  std::erase(c->members, &s);
  c->dirty = true;
  s.chunk = nullptr;
  s.chunkIndex = -1;
  _dirty = true;
}

// Also marks the chunk dirty, so one that still has members is put back by the next rebuild.
// Calling it on a chunk that is already out changes nothing.
void WorldImpl::TakeChunkOut(StaticChunk& c) {
  if (!c.inWorld) return;
  _world->removeCollisionObject(c.object.get());
  c.inWorld = false;
  c.dirty = true;
  WakeSleepersOn(c);
}

// Bodies asleep on a chunk that changed lost their contacts with it: they wake to find
// them again.
void WorldImpl::WakeSleepersOn(StaticChunk& c) {
  // Compares bounds with the chunk as a whole, so it can wake bodies that never touched the
  // changed collider; that costs them a few steps before they sleep again.
  btVector3 mn, mx;
  c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), mn, mx);
  for (auto& b : _bodies)
    if (b->body && b->bt && b->inWorld && !b->kinematic && !b->bt->isActive()) {
      btVector3 bmn, bmx;
      b->bt->getCollisionShape()->getAabb(b->bt->getWorldTransform(), bmn, bmx);
      if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) b->bt->activate(true);
    }
}

void WorldImpl::RebuildChunk(StaticChunk& c) {
  TakeChunkOut(c);
  c.dirty = false;
  SortById(c.members);
  // Collects one member for each combination of layer and exclude mask. Three members alike on
  // layer 0 and one on layer 5 leave two kinds for the filters to check.
  c.kinds.clear();
  if (c.members.empty()) return;
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(c.members.size()));
  for (ColliderSlot* s : c.members) {
    s->chunkIndex = compound->getNumChildShapes();
    // Children are placed by their world pose, which is why the chunk's object sits at identity.
    compound->addChildShape(ColliderWorldPose(*s), s->shape.get());
    bool known = false;
    for (const ColliderSlot* k : c.kinds)
      if (k->layer == s->layer && k->exclude == s->exclude) known = true;
    if (!known) c.kinds.push_back(s);
  }
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.tag);
  }
  c.object->setCollisionShape(compound.get());
  c.compound = std::move(compound);  // the old one goes only now that nothing uses it
  c.object->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | btCollisionObject::CF_STATIC_OBJECT);
  c.object->forceActivationState(ISLAND_SLEEPING);
  c.object->setFriction(DefaultFriction);
  c.object->setRestitution(0);
  c.object->setWorldTransform(btTransform::getIdentity());
  _world->addCollisionObject(c.object.get(), -1, -1);
  c.inWorld = true;
  // The new compound may reach sleepers the old one did not, and an earlier removal may have cost
  // others their contacts.
  WakeSleepersOn(c);
}

void WorldImpl::RemoveBodyFromWorld(BodySlot& b) {
  if (!b.inWorld) return;
  _world->removeRigidBody(b.bt.get());
  b.inWorld = false;
}

// frame leads from the object's pose to the centre of mass with principal axes, where Bullet keeps
// the body. SyncOut applies the inverse on the way back.
btTransform WorldImpl::BodyPoseFromObject(const BodySlot& b) const {
  const Transform& t = b.body->GetTransform();
  return btTransform(ToBt(t.Rotation()), ToBt(t.Position())) * b.frame;
}

// Builds the body's compound, mass properties and Bullet state from scratch, out of the component
// and its solids. The btRigidBody itself is reused, and velocities come from the component, so a
// rebuild in mid-flight does not stop the body.
void WorldImpl::RebuildBody(BodySlot& b) {
  RigidBody& rb = *b.body;
  Transform& t = rb.GetTransform();
  RemoveBodyFromWorld(b);
  b.depth = DepthOf(rb.GetSceneObject());
  b.kinematic = rb.IsKinematic();
  b.scale = t.LossyScale();
  Vec3 P = t.Position();
  Quat Rinv = t.Rotation().Inverse();

  // Children in the object's frame, mass shared by volume.
  std::vector<ColliderSlot*> parts;
  for (ColliderSlot* s : b.solids)
    if (s->collider) {
      if (s->shapeDirty || !s->shape) BuildShape(*s);
      parts.push_back(s);
    }
  b.solids = parts;
  // True when every solid sits on the body's own object. Such colliders cannot move relative to
  // the body, so StillSettled need not check them.
  b.ownSolids = true;
  for (ColliderSlot* s : parts)
    if (&s->collider->GetSceneObject() != &rb.GetSceneObject()) b.ownSolids = false;
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
  std::vector<btScalar> masses;
  float totalVolume = 0;
  for (ColliderSlot* s : parts) totalVolume += std::max(1e-9f, s->collider->Volume(Abs(s->scale)));
  for (ColliderSlot* s : parts) {
    const Transform& ct = s->collider->GetTransform();
    Vec3 pc = Rinv * (ct.TransformPoint(s->collider->Center()) - P);
    Quat qc = Rinv * ct.Rotation();
    compound->addChildShape(btTransform(ToBt(qc), ToBt(pc)), s->shape.get());
    // Mass goes by volume: 8 kg over volumes 1 and 3 gives 2 and 6. The tiny floor keeps a volume
    // of zero from causing a division by zero.
    masses.push_back(rb.Mass() * std::max(1e-9f, s->collider->Volume(Abs(s->scale))) / totalVolume);
    s->version = RelativeVersion(*s->collider, b);
    s->parentSeen = s->collider->GetSceneObject().Parent();
    s->layer = s->collider->GetSceneObject().Layer();
    s->exclude = s->collider->ExcludeLayers();
    s->refilter = false;
  }
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1, 1, 1);
  if (!parts.empty()) {
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  } else {
    // The inertia of a solid unit cube, m / 6 about each axis, so a body without colliders can
    // still be turned by torque.
    inertia = btVector3(1, 1, 1) * (rb.Mass() / 6.f);
  }
  // The computed values are stored before the component's own settings replace them, so they stay
  // available. A set centre and a set inertia are independent: either one can be given alone.
  b.autoCenter = FromBt(principal.getOrigin());
  b.autoInertia = FromBt(inertia);
  b.inertiaRotation = FromBt(principal.getRotation());
  if (rb._hasCenterOfMass) principal.setOrigin(ToBt(rb._centerOfMass));
  if (rb._hasInertia) inertia = ToBt(rb._inertia);
  b.frame = principal;
  btTransform inv = principal.inverse();
  // Bullet takes the body's origin as its centre of mass, so the children are shifted into the
  // principal frame. Only the last update recomputes the compound's bounds, as doing it for each
  // child would be wasted work.
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    compound->updateChildTransform(i, inv * compound->getChildTransform(i), i + 1 == compound->getNumChildShapes());

  btCollisionShape* shape = compound.get();
  if (parts.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }
  if (!b.bt) {
    btRigidBody::btRigidBodyConstructionInfo ci(rb.Mass(), nullptr, shape, inertia);
    b.bt = _rigidBodyPool.Make(ci);
    b.bt->setUserPointer(&b.tag);
  } else {
    b.bt->setCollisionShape(shape);
  }
  b.compound = std::move(compound);  // the old one goes only now that nothing uses it

  int flags = b.bt->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) {
    b.bt->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives zero inverse mass, so contacts cannot push a kinematic body.
    b.bt->setMassProps(0, btVector3(0, 0, 0));
    // Has to be in place before addRigidBody: Bullet treats a body of zero mass as static there
    // and tries to put it to sleep, which DISABLE_DEACTIVATION withstands.
    b.bt->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.bt->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.bt->setMassProps(rb.Mass(), inertia);
    b.bt->forceActivationState(ACTIVE_TAG);
    b.bt->setDeactivationTime(0);
  }
  b.bt->updateInertiaTensor();
  // Drag is applied in Integrate; damping here as well would slow bodies twice.
  b.bt->setDamping(0, 0);
  b.bt->setSleepingThresholds(0.1f, 0.1f);
  const PhysicMaterial* m = parts.empty() ? nullptr : parts.front()->collider->Material().get();
  b.bt->setFriction(m ? m->DynamicFriction : DefaultFriction);
  b.bt->setRestitution(m ? m->Bounciness : 0.f);
  btTransform pose = BodyPoseFromObject(b);
  b.bt->setWorldTransform(pose);
  b.bt->setInterpolationWorldTransform(pose);
  b.bt->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb._velocity));
  b.bt->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb._angularVelocity));
  b.bt->setInterpolationLinearVelocity(b.bt->getLinearVelocity());
  b.bt->setInterpolationAngularVelocity(b.bt->getAngularVelocity());
  // Continuous collision for fast movers, sized by the smallest extent.
  btVector3 mn, mx;
  shape->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 ext = mx - mn;
  float minExtent = static_cast<float>(std::min({ext.x(), ext.y(), ext.z()}));
  // A body with a smallest extent of 0.2 is swept once it moves more than 0.1 in a step, with a
  // sphere of radius 0.04. Bodies with no solids or hardly any thickness go without.
  if (!parts.empty() && minExtent > 1e-3f) {
    b.bt->setCcdMotionThreshold(0.5f * minExtent);
    b.bt->setCcdSweptSphereRadius(0.2f * minExtent);
  } else {
    b.bt->setCcdMotionThreshold(0);
  }
  _world->addRigidBody(b.bt.get(), -1, -1);
  b.bt->setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
  // The pose was read from the transform above, so recording its version stops SyncIn from taking
  // it for an outside move.
  b.version = t.Version();
  b.dirty = false;
  for (ColliderSlot* s : b.triggers)
    if (s->collider && s->inWorld) {
      // Its kind (kinematic or dynamic follower) may have changed: refilter its pairs.
      RemoveStandalone(*s);
      RealiseStandalone(*s);
    }
}

// Removing and adding the object drops its cached pairs and makes the broadphase ask PairFilter
// again under the new layers.
void WorldImpl::RefreshPairs(btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) {
    _world->removeRigidBody(rb);
    _world->addRigidBody(rb, -1, -1);
    rb->setGravity(btVector3(0, 0, 0));
  } else {
    _world->removeCollisionObject(o);
    _world->addCollisionObject(o, -1, -1);
  }
}

// ---- the step -------------------------------------------------------------------------

// A settled body that is still asleep, not moved and on the same layers needs nothing.
bool WorldImpl::StillSettled(const BodySlot& b, unsigned long long version, bool layersMoved) const {
  if (layersMoved || !b.Resting() || version != b.version) return false;
  // Solids on child objects can be moved while the body itself stands still, so their versions
  // relative to it are compared too.
  if (!b.ownSolids)
    for (const ColliderSlot* s : b.solids)
      if (s->collider && RelativeVersion(*s->collider, b) != s->version) return false;
  return true;
}

// Brings changes made in the scene since the last step into Bullet, first for bodies, then for
// their triggers, then for statics. What needs a new attachment or shape is often just marked, and
// Step flushes and syncs once more in that case.
void WorldImpl::SyncIn(float dt) {
  const bool layersMoved = SceneObject::LayerWrites() != _bodyLayerWritesSeen;
  _bodyLayerWritesSeen = SceneObject::LayerWrites();
  for (auto& up : _bodies) {
    BodySlot& b = *up;
    if (!b.body || !b.bt) continue;
    Transform& t = *b.transform;
    unsigned long long v = t.Version();
    if (b.settled) {
      if (StillSettled(b, v, layersMoved)) continue;
      b.settled = false;
    }
    if (v != b.version) {
      if (!SameScale(t.LossyScale(), b.scale)) {
        // Scale is baked into every shape of the body, so each has to be built again. RebuildBody
        // also takes over the new pose, hence the continue.
        for (ColliderSlot* s : b.solids) s->shapeDirty = true;
        RebuildBody(b);
        continue;
      }
      btTransform pose = BodyPoseFromObject(b);
      b.bt->setWorldTransform(pose);
      // For a kinematic body the interpolation pose stays at the old place: Bullet derives
      // velocity from the gap between the two, so a move of 0.1 in 0.02 s becomes 5 per second.
      // Other bodies are teleported and must gain no velocity from it.
      if (!b.kinematic || dt <= 0) b.bt->setInterpolationWorldTransform(pose);
      if (!b.kinematic) b.bt->activate(true);
      b.version = v;
    }
    bool rebuild = false, refilter = false;
    for (ColliderSlot* s : b.solids) {
      if (!s->collider) continue;
      if (RelativeVersion(*s->collider, b) != s->version) {
        if (s->collider->GetSceneObject().Parent() != s->parentSeen) {
          _attachDirty = _dirty = true;  // moved under another object: maybe another body
          continue;
        }
        if (!SameScale(s->collider->GetTransform().LossyScale(), s->scale)) s->shapeDirty = true;
        // The collider moved relative to its body, which changes the compound as well as the
        // centre of mass and inertia.
        rebuild = true;
      }
      int layer = s->collider->GetSceneObject().Layer();
      if (layer != s->layer) {
        s->layer = layer;
        refilter = true;
      }
    }
    if (rebuild) {
      RebuildBody(b);
    } else if (refilter) {
      // Only layers changed, so the compound is still right and new pairs are enough.
      RefreshPairs(b.bt.get());
    }
  }
  // Triggers that follow a body move with it every step.
  for (auto& up : _bodies) {
    if (!up->body) continue;
    for (ColliderSlot* sp : up->triggers) {
      ColliderSlot& s = *sp;
      if (!s.collider || !s.inWorld) continue;
      const SceneObject& o = s.collider->GetSceneObject();
      if (o.Layer() != s.layer) {
        s.layer = o.Layer();
        RefreshPairs(s.object.get());
      }
      s.object->setWorldTransform(ColliderWorldPose(s));
      if (o.Parent() != s.parentSeen) _attachDirty = _dirty = true;
    }
  }
  // Static colliders only after a write to one of their transforms (or ancestors) or to
  // some object's layer: in the steady state nothing here is looked at.
  unsigned long long writes = Transform::StaticWrites(), layers = SceneObject::LayerWrites();
  if (writes == _staticWritesSeen && layers == _layerWritesSeen) return;
  _staticWritesSeen = writes;
  _layerWritesSeen = layers;
  for (auto& up : _colliders) {
    ColliderSlot& s = *up;
    if (!s.collider || !s.inWorld || s.body) continue;
    const SceneObject& o = s.collider->GetSceneObject();
    unsigned long long v = s.collider->GetTransform().Version();
    if (s.chunk) {
      // A chunk has its members' poses built in, so a moved member cannot simply be given a new
      // pose; it has to leave and join again.
      if (v != s.version || o.Layer() != s.layer || o.Parent() != s.parentSeen) {
        RemoveStandalone(s);  // back into a chunk (maybe another) at the next flush
        if (!SameScale(s.collider->GetTransform().LossyScale(), s.scale)) s.shapeDirty = true;
        if (o.Parent() != s.parentSeen) _attachDirty = true;
        _dirty = true;
      }
      continue;
    }
    if (o.Layer() != s.layer) {
      s.layer = o.Layer();
      RefreshPairs(s.object.get());
    }
    if (v == s.version) continue;
    s.version = v;
    s.collider->GetTransform().WatchAsStatic();  // its ancestors may be new
    if (!SameScale(s.collider->GetTransform().LossyScale(), s.scale) || o.Parent() != s.parentSeen) {
      RemoveStandalone(s);
      s.shapeDirty = true;
      if (o.Parent() != s.parentSeen) _attachDirty = true;
      _dirty = true;
      continue;  // rebuilt by the next flush
    }
    s.object->setWorldTransform(ColliderWorldPose(s));
    // Done by hand because updateAabbs visits movers only; SolidMoved then takes the new bounds
    // over into the static tree.
    _world->updateSingleAabb(s.object.get());
    SolidMoved(s.object.get());
  }
}

// Handles each dynamic body with wheels: probe all contacts, split the body's mass over the
// wheels, work out the mass each contact row may assume, then let the wheels apply their forces.
// The work arrays are members, so their storage is reused from body to body.
void WorldImpl::UpdateWheels(float dt) {
  WheelWork& work = _wheelWork;
  auto& wheels = work.wheels;
  auto& rows = work.rows;
  auto& grounded = work.grounded;
  for (auto& up : _bodies) {
    BodySlot& b = *up;
    if (!b.body || !b.bt || b.wheels.empty() || b.kinematic) continue;
    wheels.clear();
    for (WheelSlot* w : b.wheels)
      if (w->wheel && w->wheel->IsActiveAndEnabled()) wheels.push_back(w->wheel);
    if (wheels.empty()) continue;
    // A parked vehicle stays asleep. Motor torque or a wheel still spinning wakes it, since the
    // wheels would otherwise have no effect on it.
    if (!b.bt->isActive()) {
      bool wants = false;
      for (WheelCollider* w : wheels)
        if (w->MotorTorque() != 0 || std::fabs(w->AngularVelocity()) > 1e-3f) wants = true;
      if (!wants) continue;
      b.bt->activate(true);
    }
    RigidBody& rb = *b.body;
    size_t n = wheels.size();
    rows.assign(n, {});
    grounded.assign(n, 0);
    // All wheels are probed before any is applied, as the coupling below needs every contact of
    // the body.
    for (size_t i = 0; i < n; ++i) grounded[i] = wheels[i]->Probe(rb, rows[i]);

    // Sprung masses: the least-norm split of the body's weight that balances about
    // the centre of mass, over the wheels' positions in the body's ground plane.
    Vec3 com = FromBt(b.bt->getCenterOfMassPosition());
    Quat rot = rb.GetTransform().Rotation();
    Vec3 right = rot * Vec3::Right(), fwd = rot * Vec3::Forward();
    auto& xs = work.xs;
    auto& zs = work.zs;
    xs.resize(n);
    zs.resize(n);
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (size_t i = 0; i < n; ++i) {
      Vec3 d = wheels[i]->GetTransform().TransformPoint(wheels[i]->Center()) - com;
      xs[i] = Vec3::Dot(d, right);
      zs[i] = Vec3::Dot(d, fwd);
      sx += xs[i];
      sz += zs[i];
      sxx += xs[i] * xs[i];
      szz += zs[i] * zs[i];
      sxz += xs[i] * zs[i];
    }
    double M[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    // Wheels in one line, as on a bicycle, make the matrix singular. A small term on the diagonal,
    // relative to its size, keeps the system solvable.
    double eps = 1e-9 * (M[0][0] + M[1][1] + M[2][2]) + 1e-12;
    for (int i = 0; i < 3; ++i) M[i][i] += eps;
    double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                 M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    double mass = rb.Mass();
    double l0 = mass / double(n), l1 = 0, l2 = 0;
    if (std::fabs(det) > 1e-20) {
      // (l0, l1, l2) = M^-1 (mass, 0, 0): the first column of the inverse.
      l0 = mass * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) / det;
      l1 = mass * -(M[1][0] * M[2][2] - M[1][2] * M[2][0]) / det;
      l2 = mass * (M[1][0] * M[2][1] - M[1][1] * M[2][0]) / det;
    }
    auto& share = work.share;
    share.resize(n);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
      // With the centre of mass outside the wheels' footprint, a share can come out negative, but
      // a wheel cannot pull on the ground. The rest are scaled back to the full mass further down.
      share[i] = std::max(0.0, l0 + l1 * xs[i] + l2 * zs[i]);
      total += share[i];
    }

    // Coupled masses: a contact row i moves by sum_j K_ij f_j when the contacts push
    // with forces f_j; 1 / sum_j |K_ij| is the mass that row may assume and never
    // overshoot, whatever the others do (rotation couples every wheel to every other).
    float invMass = 1.f / rb.Mass();
    auto& rowList = work.rowList;
    rowList.clear();
    for (size_t i = 0; i < n; ++i) {
      if (!grounded[i]) continue;
      Vec3 r = rows[i].point - com;
      for (const Vec3& d : rows[i].dir) {
        Vec3 arm = Vec3::Cross(r, d);
        // Rows are added three per grounded wheel in wheel order, and the loop below counts
        // through them in the same order, so the two must skip the same wheels.
        rowList.push_back({d, arm, FromBt(b.bt->getInvInertiaTensorWorld() * ToBt(arm))});
      }
    }
    size_t row = 0;
    for (size_t i = 0; i < n; ++i) {
      float coupled[3] = {0, 0, 0};
      if (grounded[i])
        for (int k = 0; k < 3; ++k, ++row) {
          const WheelWork::Row& a = rowList[row];
          // Leaving rotation aside, four parallel rows on a 1200 kg body each sum to 4 / 1200, so
          // each row may assume 300 kg. Absolute values are summed so that opposing rows never
          // raise the limit.
          float sum = 0;
          for (const WheelWork::Row& o : rowList)
            sum += std::fabs(Vec3::Dot(a.dir, o.dir) * invMass + Vec3::Dot(o.turn, a.arm));
          coupled[k] = sum > 1e-12f ? 1.f / sum : rb.Mass();
        }
      double m = total > 1e-9 ? share[i] * mass / total : mass / double(n);
      // Wheels in the air are applied too, with their share of the mass and coupled masses of
      // zero.
      wheels[i]->Apply(rb, dt, static_cast<float>(m), coupled);
    }
  }
}

// Turns the forces gathered by the components into velocities before Bullet solves contacts, and
// stores the state before the solve in the preStep, preVelocity and preAngular fields.
void WorldImpl::Integrate(float dt) {
  for (auto& up : _bodies) {
    BodySlot& b = *up;
    if (!b.body || !b.bt || b.Resting()) continue;
    RigidBody& rb = *b.body;
    b.integratedAsleep = false;
    RigidBody::Accumulated pending = rb._pending;
    // Cleared before the kinematic and sleeping exits, so forces those bodies cannot use do not
    // pile up and burst out later.
    rb._pending = {};
    b.preStep = b.bt->getWorldTransform();
    if (b.kinematic) {
      b.preVelocity = FromBt(b.bt->getLinearVelocity());
      b.preAngular = FromBt(b.bt->getAngularVelocity());
      continue;
    }
    if (!b.bt->isActive()) {
      rb._velocity = rb._angularVelocity = Vec3{};
      b.preVelocity = b.preAngular = Vec3{};
      // Tells SyncOut that the body slept from the start of the step and not just at its end.
      b.integratedAsleep = true;
      continue;
    }
    Vec3 v = rb._velocity, w = rb._angularVelocity;
    Vec3 a = pending.force / rb.Mass() + pending.acceleration;
    if (rb.UseGravity()) a += gravity;
    v += a * dt;
    Vec3 alpha = FromBt(b.bt->getInvInertiaTensorWorld() * ToBt(pending.torque)) + pending.angularAcceleration;
    w += alpha * dt;
    // Drag 5 at dt 0.02 keeps 0.9 of the speed. Drag 60 would give a factor of -0.2 and reverse
    // the motion, so it stops at 0.
    v *= std::max(0.f, 1.f - rb.Drag() * dt);
    w *= std::max(0.f, 1.f - rb.AngularDrag() * dt);
    float wm = w.Magnitude();
    // Scales the whole vector, which limits the speed and keeps the axis of rotation.
    if (wm > rb.MaxAngularVelocity() && wm > 0) w *= rb.MaxAngularVelocity() / wm;
    RigidBodyConstraints c = rb.Constraints();
    btVector3 lin(1, 1, 1), ang(1, 1, 1);
    const RigidBodyConstraints posAxes[3] = {RigidBodyConstraints::FreezePositionX, RigidBodyConstraints::FreezePositionY,
                                             RigidBodyConstraints::FreezePositionZ};
    const RigidBodyConstraints rotAxes[3] = {RigidBodyConstraints::FreezeRotationX, RigidBodyConstraints::FreezeRotationY,
                                             RigidBodyConstraints::FreezeRotationZ};
    for (int i = 0; i < 3; ++i) {
      if (HasAny(c, posAxes[i])) {
        // The factor stops solver impulses along the frozen axis and the zeroed velocity stops
        // motion it already had; either one alone would let the body move.
        lin[i] = 0;
        v[i] = 0;
      }
      if (HasAny(c, rotAxes[i])) {
        ang[i] = 0;
        w[i] = 0;
      }
    }
    b.bt->setLinearFactor(lin);
    b.bt->setAngularFactor(ang);
    b.bt->setLinearVelocity(ToBt(v));
    b.bt->setAngularVelocity(ToBt(w));
    rb._velocity = v;
    rb._angularVelocity = w;
    // Taken after gravity and drag but before the solver, so PointVelocityBefore gives the speed
    // with which the body came into its contacts.
    b.preVelocity = v;
    b.preAngular = w;
  }
}

// Copies Bullet's result to components and transforms. Bodies go parents first, because writing a
// parent also moves the objects below it; a child body's own write then comes later and stands.
void WorldImpl::SyncOut(float dt) {
  for (BodySlot* bp : _bodyOrder) {
    BodySlot& b = *bp;
    if (!b.body || !b.bt || b.Resting()) continue;
    RigidBody& rb = *b.body;
    b.settled = false;
    if (b.kinematic) {
      // Bullet worked this velocity out from the pose change in the step, so scripts can read how
      // fast a kinematic body was moved.
      rb._velocity = FromBt(b.bt->getLinearVelocity());
      rb._angularVelocity = FromBt(b.bt->getAngularVelocity());
      continue;
    }
    if (!b.bt->isActive()) {
      rb._velocity = rb._angularVelocity = Vec3{};
      // Asleep through the whole step: the next ones would write the same again. A body
      // with triggers keeps them following their own transforms.
      b.settled = b.integratedAsleep && b.triggers.empty();
      continue;
    }
    btTransform T = b.bt->getWorldTransform();
    btVector3 v = b.bt->getLinearVelocity(), w = b.bt->getAngularVelocity();
    RigidBodyConstraints c = rb.Constraints();
    bool held = false;
    const RigidBodyConstraints posAxes[3] = {RigidBodyConstraints::FreezePositionX, RigidBodyConstraints::FreezePositionY,
                                             RigidBodyConstraints::FreezePositionZ};
    const RigidBodyConstraints rotAxes[3] = {RigidBodyConstraints::FreezeRotationX, RigidBodyConstraints::FreezeRotationY,
                                             RigidBodyConstraints::FreezeRotationZ};
    for (int i = 0; i < 3; ++i) {
      if (HasAny(c, posAxes[i])) {
        // Puts the centre of mass back on the frozen axis exactly where the step began, so no
        // small drift adds up over many steps.
        T.getOrigin()[i] = b.preStep.getOrigin()[i];
        v[i] = 0;
        held = true;
      }
      if (HasAny(c, rotAxes[i])) w[i] = 0;
    }
    // The orientation is restored only when all three axes are frozen. With one or two frozen,
    // only the velocity about them is cleared.
    if ((static_cast<int>(c) & static_cast<int>(RigidBodyConstraints::FreezeRotation)) ==
        static_cast<int>(RigidBodyConstraints::FreezeRotation)) {
      T.setBasis(b.preStep.getBasis());
      held = true;
    }
    if (held) {
      b.bt->setWorldTransform(T);
      b.bt->setInterpolationWorldTransform(T);
    }
    b.bt->setLinearVelocity(v);
    b.bt->setAngularVelocity(w);
    rb._velocity = FromBt(v);
    rb._angularVelocity = FromBt(w);
    // Undoes the frame from BodyPoseFromObject: from the centre of mass back to the object's own
    // origin and axes.
    btTransform obj = T * b.frame.inverse();
    rb.GetTransform().SetPositionAndRotation(FromBt(obj.getOrigin()), FromBt(obj.getRotation()));
  }
  (void)dt;
  // A separate pass once all transforms are written, since writing one body can change the version
  // of another below it. Recording the versions here keeps SyncIn from taking the step's own
  // writes for outside moves.
  for (auto& up : _bodies) {
    BodySlot& b = *up;
    if (!b.body || !b.bt || (!b.bt->isActive() && !b.kinematic)) continue;  // a sleeper did not move
    b.version = b.body->GetTransform().Version();
    for (ColliderSlot* s : b.solids)
      if (s->collider) s->version = RelativeVersion(*s->collider, b);
  }
}

// Places triggers by the transforms SyncOut has just written. Step refreshes bounds right after,
// so the triggers' bounds match as well.
void WorldImpl::FollowBodies() {
  for (auto& up : _bodies) {
    if (!up->body) continue;
    for (ColliderSlot* s : up->triggers)
      if (s->collider && s->inWorld) s->object->setWorldTransform(ColliderWorldPose(*s));
  }
}

void WorldImpl::Step(float dt) {
  // A step without time does nothing at all; even pending marks wait.
  if (dt <= 0) return;
  Flush();
  SyncIn(dt);
  if (_dirty) {
    // Transforms moved colliders between bodies: settle that before stepping.
    Flush();
    SyncIn(dt);
  }
  // From here Flush is a no-op, so code called during the step can register or change components
  // without altering the world under Bullet.
  _inStep = true;
  UpdateWheels(dt);
  Integrate(dt);
  // Zero substeps turns off Bullet's own time accumulator: it runs exactly one step of length dt,
  // in time with the passes around it.
  _world->stepSimulation(dt, 0, dt);
  SyncOut(dt);
  FollowBodies();
  // Bullet computed its bounds before it moved the bodies. Refreshing them now lets queries made
  // between steps find things where they ended up.
  _world->updateAabbs();
  _inStep = false;
  ++_steps;
  _pairsFresh = true;
}

}  // namespace physics_detail
}  // namespace engine
