/*
 * Answers ray, sphere sweep, overlap and penetration queries on the physics world, and reads layer
 * settings from JSON. The scene queries on the Physics facade call Ready() to flush pending
 * changes, fold their arguments into a QueryFilter and hand over to WorldImpl, which walks
 * Bullet's structures with a callback object. The ray and sweep callbacks do part of the work
 * inside needsCollision: chunk children and lone primitives are solved there by the exact solvers,
 * and Bullet's narrow phase runs for what remains. Both routes meet in Record, which keeps the
 * result and tightens the fraction Bullet culls by. Hits are tracked as fractions of the segment
 * and turned into distances at the end.
 */
#include <cstdlib>
// Ray, sphere and overlap queries against the Bullet world, and the Physics facade.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ExactShapes.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace physics_detail {

namespace {

// Objects a query may look at; exact per-collider tests follow in the callbacks.
bool ObjectMayPass(const btBroadphaseProxy* proxy, const QueryFilter& f, const WorldImpl& world) {
  // Decides on the whole object from its tag, so Bullet can skip it before any shape is tested. An
  // object without a tag is never reported.
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag) return false;
  // A body is judged as a unit here: it must have a Bullet body and at least one solid, and must
  // not be the ignored one. Finer checks wait until a callback knows which slot was hit.
  if (tag->body) return tag->body->body && tag->body != f.ignoreBody && !tag->body->solids.empty();
  if (tag->chunk) return world.ChunkMayPass(*tag->chunk, f);  // then each child on its own
  const ColliderSlot* s = tag->standalone;
  // A standalone collider may still belong to a body, so the ignored body is compared here too.
  // The test for a null ignoreBody comes first because otherwise null would equal null and every
  // collider without a body would be dropped.
  return s && s->collider && (f.triggers || !s->trigger) && (!f.ignoreBody || s->body != f.ignoreBody);
}

bool IsConvexSlot(const ColliderSlot* s) { return s->shape && s->shape->isConvex(); }

// World pose of the shape a hit was reported on (a compound's child or the object's own).
btTransform ShapePose(const btCollisionObject* o, const ColliderSlot* s) {
  const btCollisionShape* root = o->getCollisionShape();
  if (root->isCompound()) {
    auto* cs = static_cast<const btCompoundShape*>(root);
    // The stored index is a shortcut, used when it is in range and the child there really is this
    // slot's shape. Otherwise the search below finds the child by pointer. Child transforms are
    // relative to the object, hence the multiplication by its world transform.
    if (s->chunk && s->chunkIndex >= 0 && s->chunkIndex < cs->getNumChildShapes() &&
        cs->getChildShape(s->chunkIndex) == s->shape.get())
      return o->getWorldTransform() * cs->getChildTransform(s->chunkIndex);
    for (int i = 0; i < cs->getNumChildShapes(); ++i)
      if (cs->getChildShape(i) == s->shape.get()) return o->getWorldTransform() * cs->getChildTransform(i);
  }
  // Reached for a plain shape, and for a compound in which the slot's shape was not found.
  return o->getWorldTransform();
}

// Children of a chunk whose bounds a ray crosses, or that lie in a box.
template <class F>
struct ChunkLeaves : btDbvt::ICollide {
  // Held by reference, so the functor must outlive the tree walk. A leaf of a compound's tree
  // carries the child index, which is what fn receives.
  F& fn;
  explicit ChunkLeaves(F& f) : fn(f) {}
  void Process(const btDbvtNode* leaf) override { fn(leaf->dataAsInt); }
};
// Calls fn with the index of each child whose bounding box the segment crosses. A box crossing is
// not yet a hit, so the caller still has to test the shape. A chunk with no compound, no tree or
// an empty tree gives no calls.
template <class F>
void ChunkChildrenOnRay(const StaticChunk& c, const btVector3& from, const btVector3& to, F&& fn) {
  const btDbvt* tree = c.compound ? c.compound->getDynamicAabbTree() : nullptr;
  if (!tree || !tree->m_root) return;
  ChunkLeaves<F> leaves(fn);
  btDbvt::rayTest(tree->m_root, from, to, leaves);  // the chunk's frame is the world's
}
// The box counterpart of ChunkChildrenOnRay: fn gets the children whose bounds touch the box from
// mn to mx, again as candidates and not as hits.
template <class F>
void ChunkChildrenInBox(const StaticChunk& c, const btVector3& mn, const btVector3& mx, F&& fn) {
  const btDbvt* tree = c.compound ? c.compound->getDynamicAabbTree() : nullptr;
  if (!tree || !tree->m_root) return;
  ChunkLeaves<F> leaves(fn);
  tree->collideTV(tree->m_root, btDbvtVolume::FromMM(mn, mx), leaves);
}

// Gathers ray hits, either the closest one or all of them. Hits arrive from needsCollision for
// shapes solved exactly and from addSingleResult for those Bullet tested, so any change to how
// hits compare belongs in Record, which both use.
struct RayCallback : btCollisionWorld::RayResultCallback {
  const WorldImpl& world;
  const QueryFilter& filter;
  // World-space ends of the ray, kept because the exact solver works on the segment itself and not
  // on Bullet's local results.
  btVector3 from, to;
  bool collectAll;
  struct Hit {
    ColliderSlot* slot;
    btScalar fraction;
    btVector3 normal;
  };
  // A null slot means nothing was hit; the fraction alone cannot tell, since 1 is also a valid hit
  // at the very end of the ray.
  Hit best{nullptr, 1, {0, 0, 0}};
  std::vector<Hit> all;

  RayCallback(const WorldImpl& w, const QueryFilter& f, const btVector3& a, const btVector3& b, bool everything)
      : world(w), filter(f), from(a), to(b), collectAll(everything) {}

  void Record(ColliderSlot* s, btScalar fraction, const btVector3& n) {
    // Returning here leaves m_closestHitFraction at 1, so Bullet keeps reporting objects behind
    // the ones already found. One slot may be added several times; RaycastAll removes the repeats.
    if (collectAll) {
      all.push_back({s, fraction, n});
      return;
    }
    // Equal hits go to the older collider, whatever order the objects were visited in.
    if (!best.slot || fraction < best.fraction || (fraction == best.fraction && s->id < best.slot->id))
      best = {s, fraction, n};
    // Bullet's estimates of other shapes may be a little late: look a little beyond.
    m_closestHitFraction = std::min(btScalar(1), best.fraction + btScalar(1e-3));
  }

  // Lone primitives (the big boxes of a level among them) are solved here, exactly.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The return value tells the caller whether Bullet must test the object. False therefore means
    // either filtered out or already solved and recorded here.
    if (!ObjectMayPass(proxy, filter, world)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    // Bullet declares this method const, yet hits are stored from it. The callbacks are created as
    // non-const locals, which is what makes the cast valid.
    auto* self = const_cast<RayCallback*>(this);
    if (StaticChunk* c = tag->chunk) {
      // Its children are primitives: each solved exactly, as lone ones are.
      ChunkChildrenOnRay(*c, from, to, [&](int i) {
        ColliderSlot* s = world.SlotFromShape(c->compound->getChildShape(i));
        ExactHit exact;
        if (filter.Pass(s) && ExactRay(s->shape.get(), c->compound->getChildTransform(i), from, to, exact))
          self->Record(s, exact.fraction, exact.normal);
      });
      // Every child on the ray has been dealt with above, so a Bullet pass over the compound would
      // only repeat the work.
      return false;
    }
    ColliderSlot* s = tag->standalone;
    // Without a standalone slot the object is a body, whose compound Bullet has to open. Shapes
    // that are not primitives, such as meshes, go to Bullet as well. Both come back through
    // addSingleResult.
    if (!s || !IsPrimitive(s->shape.get())) return true;
    ExactHit exact;
    if (filter.Pass(s) && ExactRay(s->shape.get(), o->getWorldTransform(), from, to, exact))
      self->Record(s, exact.fraction, exact.normal);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound Bullet puts the child index in this field, for a mesh the triangle index.
    // Without shape info -1 is passed on.
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = world.SlotFromObject(r.m_collisionObject, index);
    // Handing back the current limit unchanged means a rejected hit does not hide what lies behind
    // it.
    if (!filter.Pass(s)) return m_closestHitFraction;
    btScalar fraction = r.m_hitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet's hit on a primitive serves as a hint: the exact solver replaces its fraction and
    // normal, and can withdraw the hit altogether.
    if (IsPrimitive(s->shape.get())) {
      ExactHit exact;
      if (!ExactRay(s->shape.get(), ShapePose(r.m_collisionObject, s), from, to, exact)) return m_closestHitFraction;
      fraction = exact.fraction;
      n = exact.normal;
    } else if (fraction <= btScalar(1e-6) && IsConvexSlot(s)) {
      return m_closestHitFraction;  // a ray starting inside a convex shape does not hit it
    }
    Record(s, fraction, n);
    return m_closestHitFraction;
  }
};

// Keeps the nearest hit of a moving sphere. It follows the same two routes as RayCallback, but the
// exact sweep has a third answer, Unknown, which leaves the decision to Bullet.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const WorldImpl& world;
  const QueryFilter& filter;
  // Slots the sphere already touches at its start, which the sweep must pass through. The set
  // belongs to the caller and has to outlive this callback.
  const std::set<const ColliderSlot*>& startOverlaps;
  bool keepStartHits;
  ColliderSlot* slot = nullptr;
  btVector3 point, normal;
  // Path of the sphere's centre; the surface reaches one radius further on every side.
  btVector3 from, to;
  btScalar radius;
  btScalar best = 1;

  SweepCallback(const WorldImpl& w, const QueryFilter& f, const std::set<const ColliderSlot*>& start, bool keepStart,
                const btVector3& a, const btVector3& b, btScalar r)
      : world(w), filter(f), startOverlaps(start), keepStartHits(keepStart), from(a), to(b), radius(r) {}

  void Record(ColliderSlot* s, btScalar fraction, const btVector3& p, const btVector3& n) {
    // Drops contacts at the very start, including those the start overlap test did not list,
    // unless the filter asks to keep them.
    if (!keepStartHits && fraction <= btScalar(1e-6)) return;
    // The test for an empty slot lets in a hit at fraction 1, which is not below the initial best.
    // After that an equal fraction keeps the hit recorded first.
    if (fraction < best || !slot) {
      best = fraction;
      slot = s;
      point = p;
      normal = n;
    }
    m_closestHitFraction = std::min(btScalar(1), best + btScalar(1e-3));
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ObjectMayPass(proxy, filter, world)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (StaticChunk* c = tag->chunk) {
      // Each child exactly; Bullet only for a child the exact sweep cannot settle.
      auto* self = const_cast<SweepCallback*>(this);
      // The search box spans both end positions of the centre, widened by the radius. Moving from
      // x = 0 to x = 10 with radius 0.5 searches x from -0.5 to 10.5. Without the widening,
      // children that the side of the sphere grazes would be missed.
      btVector3 r(radius, radius, radius);
      btVector3 mn = from, mx = from;
      mn.setMin(to);
      mx.setMax(to);
      bool unknown = false;
      ChunkChildrenInBox(*c, mn - r, mx + r, [&](int i) {
        ColliderSlot* s = world.SlotFromShape(c->compound->getChildShape(i));
        if (!filter.Pass(s) || startOverlaps.count(s)) return;
        ExactHit exact;
        SweepResult res = ExactSweep(s->shape.get(), c->compound->getChildTransform(i), radius, from, to, exact);
        if (res == SweepResult::Unknown) unknown = true;
        if (res == SweepResult::Hit) self->Record(s, exact.fraction, exact.point, exact.normal);
      });
      // A single unsettled child sends the whole chunk to Bullet. Children already recorded are
      // then met again in addSingleResult, where an equal fraction does not replace the stored
      // hit.
      return unknown;
    }
    ColliderSlot* s = tag->standalone;
    if (!s || !IsPrimitive(s->shape.get())) return true;
    // Filtered slots and those touched at the start end here with false. Returning true would make
    // Bullet sweep them for a result that addSingleResult throws away.
    if (!filter.Pass(s) || startOverlaps.count(s)) return false;
    ExactHit exact;
    SweepResult res = ExactSweep(s->shape.get(), o->getWorldTransform(), radius, from, to, exact);
    if (res == SweepResult::Unknown) return true;  // let Bullet decide
    if (res == SweepResult::Hit)
      const_cast<SweepCallback*>(this)->Record(s, exact.fraction, exact.point, exact.normal);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = world.SlotFromObject(r.m_hitCollisionObject, index);
    // Repeated on this route because the children of a body's compound reach the callback without
    // a check of their own in needsCollision.
    if (!filter.Pass(s) || startOverlaps.count(s)) return m_closestHitFraction;
    btScalar fraction = r.m_hitFraction;
    btVector3 p = r.m_hitPointLocal;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (IsPrimitive(s->shape.get())) {
      ExactHit exact;
      // Three outcomes: Miss discards Bullet's hit, Hit replaces its fraction, normal and point,
      // and Unknown keeps Bullet's numbers as they are.
      SweepResult res = ExactSweep(s->shape.get(), ShapePose(r.m_hitCollisionObject, s), radius, from, to, exact);
      if (res == SweepResult::Miss) return m_closestHitFraction;
      if (res == SweepResult::Hit) {
        fraction = exact.fraction;
        n = exact.normal;
        p = exact.point;
      }
    }
    Record(s, fraction, p, n);
    return m_closestHitFraction;
  }
};

// Collects the slots that touch a probe object. A set is used because one collider can report many
// contact points, or many triangles.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const WorldImpl& world;
  const QueryFilter& filter;
  const btCollisionObject* self;
  std::set<ColliderSlot*> found;

  OverlapCallback(const WorldImpl& w, const QueryFilter& f, const btCollisionObject* me) : world(w), filter(f), self(me) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter, world); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports pairs that are near but apart. A gap of up to 0.001 still counts as
    // touching: 0.0005 is accepted, 0.002 is not.
    if (cp.getDistance() > btScalar(1e-3)) return 0;
    // Bullet may pass the probe as either object of the pair, so its side is found first. The
    // shape, object and index are then all taken from the opposite side.
    bool firstIsMe = w0->getCollisionObject() == self;
    const btCollisionObjectWrapper* other = firstIsMe ? w1 : w0;
    // For a compound this is the child shape, which leads straight to its slot. A shape with no
    // slot of its own, such as a single triangle of a mesh, is looked up through the object and
    // the index.
    ColliderSlot* s = world.SlotFromShape(other->getCollisionShape());
    if (!s) s = world.SlotFromObject(other->getCollisionObject(), firstIsMe ? i1 : i0);
    if (filter.Pass(s)) found.insert(s);
    return 0;
  }
};

// Finds the deepest contact between two objects and the direction that moves the first one out of
// the second.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* a;
  btScalar deepest = 0;
  btVector3 direction{0, 0, 0};
  explicit PenetrationCallback(const btCollisionObject* first) : a(first) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Distances are negative when the shapes interpenetrate. As deepest starts at 0, touching or
    // separate points are ignored; from -0.1 and -0.3 the second is kept.
    btScalar d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The normal points from the second object towards the first.
      direction = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// Turns a fraction of the segment into a world-space hit. The length must be that of from to to: a
// fraction of 0.25 on a segment of 40 gives a distance of 10.
RaycastHit ToHit(const ColliderSlot* s, const btVector3& from, const btVector3& to, btScalar fraction,
                 const btVector3& normal, float length) {
  RaycastHit h;
  h.Collider = s->collider;
  h.Point = FromBt(from.lerp(to, fraction));
  // A zero normal is passed through, since normalizing it would divide by zero.
  h.Normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
  h.Distance = static_cast<float>(fraction) * length;
  return h;
}

}  // namespace

// Bullet's ray walk over the tree of solid objects only.
void WorldImpl::RayTest(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& cb,
                        bool triggers) {
  // The _solids trees hold no triggers, so a query that wants them has to use Bullet's own
  // broadphase.
  if (triggers) return _world->rayTest(a, b, cb);
  // The rebuild is put off until a ray needs the tree, so many changes to statics cost one
  // rebuild. Setting the NO_TD environment variable leaves both the tree and the flag as they are.
  if (_staticSolidsDirty && !getenv("NO_TD")) {
    _solids[1].optimizeTopDown();
    _staticSolidsDirty = false;
  }
  // Does for each leaf what Bullet's world ray test does: ask needsCollision first, then test that
  // one object. This keeps the callbacks working the same way on both paths.
  struct Visit : btDbvt::ICollide {
    btCollisionWorld::RayResultCallback& cb;
    btTransform from, to;
    Visit(btCollisionWorld::RayResultCallback& c, const btVector3& a, const btVector3& b)
        : cb(c), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b) {}
    void Process(const btDbvtNode* leaf) override {
      if (cb.m_closestHitFraction == btScalar(0)) return;
      // In these trees a leaf carries a pointer to the collision object, unlike the child indices
      // in a chunk's tree.
      auto* o = static_cast<btCollisionObject*>(leaf->data);
      if (cb.needsCollision(o->getBroadphaseHandle()))
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
  } visit(cb, a, b);
  // Prepares what rayTestInternal expects. The ends must differ, which the callers ensure by
  // turning away zero directions and lengths.
  btVector3 dir = (b - a).normalized();
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    // A zero component would divide by zero, so a huge value stands in for its inverse. The
    // direction (0, -1, 0) gives an inverse of -1 on y and signs 0, 1, 0, which pick the nearer
    // box face on each axis.
    inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    signs[i] = inverse[i] < 0;
  }
  // Both walks share one callback, so a hit in the first tree already shortens the search in the
  // next. The _rayStack member is reused as scratch space, so rays on one world must not run at
  // the same time.
  for (const btDbvt& tree : _solids)
    if (tree.m_root)
      tree.rayTestInternal(tree.m_root, a, b, inverse, signs, dir.dot(b - a), btVector3(0, 0, 0), btVector3(0, 0, 0),
                           _rayStack, visit);
}

bool WorldImpl::Raycast(const Vec3& from, const Vec3& dir, float length, const QueryFilter& f, RaycastHit& hit) {
  Vec3 d = dir.Normalized();
  // Written as a negated comparison so that a NaN length is refused along with zero and negative
  // ones. On failure hit is left untouched.
  if (d.SqrMagnitude() == 0 || !(length > 0)) return false;
  // An infinite distance would give an infinite end point and useless fractions. The clamped
  // length is also the one passed to ToHit, so distances stay consistent with the segment.
  length = std::min(length, 1e6f);
  btVector3 a = ToBt(from), b = ToBt(from + d * length);
  RayCallback cb(*this, f, a, b, false);
  RayTest(a, b, cb, f.triggers);
  if (!cb.best.slot) return false;
  hit = ToHit(cb.best.slot, a, b, cb.best.fraction, cb.best.normal, length);
  return true;
}

std::vector<RaycastHit> WorldImpl::RaycastAll(const Vec3& from, const Vec3& dir, float length, const QueryFilter& f) {
  std::vector<RaycastHit> out;
  Vec3 d = dir.Normalized();
  if (d.SqrMagnitude() == 0 || !(length > 0)) return out;
  length = std::min(length, 1e6f);
  btVector3 a = ToBt(from), b = ToBt(from + d * length);
  RayCallback cb(*this, f, a, b, true);
  RayTest(a, b, cb, f.triggers);
  // Hits come in traversal order, so they are sorted from near to far; equal fractions go by id to
  // make the order repeatable.
  std::sort(cb.all.begin(), cb.all.end(), [](auto& x, auto& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.slot->id < y.slot->id;
  });
  // Keeps one hit per collider, and thanks to the sort it is the nearest. Hits A 0.5, B 0.3, A 0.2
  // sort to A 0.2, B 0.3, A 0.5 and come out as A 0.2, B 0.3.
  std::set<const ColliderSlot*> seen;
  for (auto& h : cb.all)
    if (seen.insert(h.slot).second) out.push_back(ToHit(h.slot, a, b, h.fraction, h.normal, length));
  return out;
}

std::vector<ColliderSlot*> WorldImpl::OverlapSlots(const Vec3& center, float radius, const QueryFilter& f) {
  // The floor keeps the probe from being degenerate: a zero or negative radius acts as 0.0001,
  // almost a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(*this, f, &probe);
  _world->contactTest(&probe, cb);
  std::vector<ColliderSlot*> out(cb.found.begin(), cb.found.end());
  // The set is ordered by address, which can differ from run to run; sorting by id gives callers a
  // stable order.
  std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->id < y->id; });
  return out;
}

std::vector<Collider*> WorldImpl::OverlapSphere(const Vec3& center, float radius, const QueryFilter& f) {
  std::vector<Collider*> out;
  for (ColliderSlot* s : OverlapSlots(center, radius, f)) out.push_back(s->collider);
  return out;
}

bool WorldImpl::SphereCast(const Vec3& from, float radius, const Vec3& dir, float length, const QueryFilter& f,
                           RaycastHit& hit) {
  Vec3 d = dir.Normalized();
  if (d.SqrMagnitude() == 0 || !(length > 0) || !(radius > 0)) return false;
  length = std::min(length, 1e6f);
  // With keepStartHits the set stays empty and colliders around the start can be hit. Otherwise
  // whatever the sphere touches at from is ignored for the whole sweep, not just for its first
  // moment.
  std::set<const ColliderSlot*> start;
  if (!f.keepStartHits)
    for (ColliderSlot* s : OverlapSlots(from, radius, f)) start.insert(s);
  btSphereShape sphere(radius);
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + d * length));
  // The callback keeps references to f and start, so both must live until the sweep has finished.
  SweepCallback cb(*this, f, start, f.keepStartHits, a.getOrigin(), b.getOrigin(), radius);
  _world->convexSweepTest(&sphere, a, b, cb, 0);
  if (!cb.slot) return false;
  hit.Collider = cb.slot->collider;
  hit.Point = FromBt(cb.point);
  hit.Normal = FromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  hit.Distance = static_cast<float>(cb.best) * length;
  return true;
}

// Tests two colliders at the given poses, which need not be where they are in the scene. On
// success, moving the first by dir times dist resolves the deepest contact found.
bool WorldImpl::Penetration(const Collider& ca, const Vec3& pa, const Quat& ra, const Collider& cb, const Vec3& pb,
                            const Quat& rb, Vec3& dir, float& dist) {
  dir = Vec3{};
  dist = 0;
  // The colliders' own shapes when they have them, else temporary ones.
  MeshStore storeA, storeB;
  // Collision objects do not own their shapes, so temporary ones are held here until the contact
  // test is done. Being declared after the stores, they are destroyed before the mesh data they
  // may refer to.
  std::unique_ptr<btCollisionShape> tmpA, tmpB;
  auto shapeOf = [&](const Collider& c, std::unique_ptr<btCollisionShape>& tmp, MeshStore& store) -> btCollisionShape* {
    ColliderSlot* s = c.Slot();
    // A dirty shape no longer matches the collider, so a temporary one is built from its present
    // values.
    if (s && s->shape && !s->shapeDirty) return s->shape.get();
    tmp = MakeShape(c, c.GetTransform().LossyScale(), false, &store, nullptr);
    return tmp.get();
  };
  btCollisionShape* sa = shapeOf(ca, tmpA, storeA);
  btCollisionShape* sb = shapeOf(cb, tmpB, storeB);
  auto pose = [](const Collider& c, const Vec3& p, const Quat& r) {
    // The collider's centre is scaled, then turned with the pose, then added to the position.
    // Centre (0, 1, 0) at scale 2 and position (5, 0, 0), unrotated, lands at (5, 2, 0).
    Vec3 center = Vec3::Scale(c.Center(), c.GetTransform().LossyScale());
    return btTransform(ToBt(r.Normalized()), ToBt(p + r.Normalized() * center));
  };
  btCollisionObject oa, ob;
  oa.setCollisionShape(sa);
  ob.setCollisionShape(sb);
  oa.setWorldTransform(pose(ca, pa, ra));
  ob.setWorldTransform(pose(cb, pb, rb));
  PenetrationCallback cbk(&oa);
  _world->contactPairTest(&oa, &ob, cbk);
  // No contact went deeper than touching, so dir and dist keep the zeros set at the start.
  if (cbk.deepest >= 0 || cbk.direction.length2() == 0) return false;
  dir = FromBt(cbk.direction.normalized());
  dist = static_cast<float>(-cbk.deepest);
  return true;
}

}  // namespace physics_detail

// ---- the facade -----------------------------------------------------------------------

namespace {

using physics_detail::QueryFilter;

// Entry point for whatever reads the world's geometry: the flush comes first so that the query
// sees pending changes. Plain settings use Impl() directly.
physics_detail::WorldImpl& Ready() {
  auto& w = physics_detail::Impl();
  w.Flush();
  return w;
}

QueryFilter MakeFilter(int mask, QueryTriggerInteraction q, const SceneObject* ignore) {
  QueryFilter f;
  f.layerMask = mask;
  // An explicit choice by the caller wins; the global switch counts just for UseGlobal.
  f.triggers = q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && physics_detail::Impl().queriesHitTriggers);
  f.ignore = ignore;
  if (ignore) {
    // Climbs from the ignored object to the nearest ancestor whose RigidBody has a slot, so naming
    // a child part ignores the whole body it moves with. If none is found, ignoreBody stays null.
    for (const SceneObject* p = ignore; p && !f.ignoreBody; p = p->Parent())
      if (auto* rb = p->GetComponent<RigidBody>()) f.ignoreBody = rb->Slot();
  }
  return f;
}

}  // namespace

RigidBody* RaycastHit::Body() const { return Collider ? Collider->AttachedRigidbody() : nullptr; }
SceneObject* RaycastHit::Object() const { return Collider ? &Collider->GetSceneObject() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const SceneObject* ignore) {
  auto& w = Ready();
  return w.Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers, ignore), hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const SceneObject* ignore) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const SceneObject* ignore) {
  return Raycast(ray.Origin, ray.Direction, hit, maxDistance, layerMask, triggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers, const SceneObject* ignore) {
  auto& w = Ready();
  return w.RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, triggers, ignore));
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers, const SceneObject* ignore) {
  auto& w = Ready();
  return w.SphereCast(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers, ignore), hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers, const SceneObject* ignore) {
  return SphereCast(ray.Origin, radius, ray.Direction, hit, maxDistance, layerMask, triggers, ignore);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers, const SceneObject* ignore) {
  auto& w = Ready();
  return w.OverlapSphere(center, radius, MakeFilter(layerMask, triggers, ignore));
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  // Builds the full overlap list just to see whether it is empty, so it costs as much as
  // OverlapSphere.
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

bool Physics::ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA, const Collider& b,
                                 const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance) {
  // No filter is made here: layers, triggers and ignored objects play no part in a test between
  // two given colliders.
  auto& w = Ready();
  return w.Penetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

bool Physics::ComputePenetration(const Collider& a, const Collider& b, Vec3& direction, float& distance) {
  const Transform& ta = a.GetTransform();
  const Transform& tb = b.GetTransform();
  return ComputePenetration(a, ta.Position(), ta.Rotation(), b, tb.Position(), tb.Rotation(), direction, distance);
}

Vec3 Physics::Gravity() { return physics_detail::Impl().gravity; }
void Physics::SetGravity(const Vec3& g) { physics_detail::Impl().gravity = g; }
bool Physics::QueriesHitTriggers() { return physics_detail::Impl().queriesHitTriggers; }
// Affects later queries made with UseGlobal; the others carry their own choice.
void Physics::SetQueriesHitTriggers(bool hit) { physics_detail::Impl().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  physics_detail::Impl();  // the world exists to re-filter its pairs
  LayerCollisionMatrix::SetIgnore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return LayerCollisionMatrix::Ignores(layerA, layerB); }

// Applies entries one by one and does not roll back: a false result can still mean that the valid
// entries took effect. Layer names are set before the ignore pairs, because the pairs are looked
// up by name and may use names from the same document.
bool Physics::LoadLayerSettings(const std::string& jsonText) {
  physics_detail::Impl();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(jsonText);
  } catch (const std::exception& e) {
    Log::Error(std::string("[Physics] Layer settings are not valid JSON: ") + e.what());
    return false;
  }
  if (!doc.is_object()) {
    Log::Error("[Physics] Layer settings must be a JSON object");
    return false;
  }
  bool ok = true;
  if (doc.contains("layers")) {
    const auto& layers = doc["layers"];
    if (!layers.is_object()) {
      Log::Error("[Physics] Layer settings: \"layers\" must map indices to names");
      ok = false;
    } else {
      for (auto& [key, value] : layers.items()) {
        int index = -1;
        try {
          size_t used = 0;
          index = std::stoi(key, &used);
          // std::stoi stops at the first character that is not a digit: "8abc" yields 8 with used
          // at 1, not 4, and is refused. Text without a number, or one too large, throws and ends
          // up as -1 too.
          if (used != key.size()) index = -1;
        } catch (const std::exception&) {
          index = -1;
        }
        if (index < 0 || !value.is_string()) {
          Log::Error("[Physics] Layer settings: skipped layer entry '" + key + "'");
          ok = false;
          continue;
        }
        if (!LayerMask::SetLayerName(index, value.get<std::string>())) ok = false;
      }
    }
  }
  if (doc.contains("ignore")) {
    const auto& pairs = doc["ignore"];
    if (!pairs.is_array()) {
      Log::Error("[Physics] Layer settings: \"ignore\" must be a list of name pairs");
      // Layer names set above stay in place even though the load is reported as failed.
      return false;
    }
    for (const auto& p : pairs) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
        Log::Error("[Physics] Layer settings: skipped ignore entry " + p.dump());
        ok = false;
        continue;
      }
      int a = LayerMask::NameToLayer(p[0].get<std::string>());
      int b = LayerMask::NameToLayer(p[1].get<std::string>());
      if (a < 0 || b < 0) {
        Log::Error("[Physics] Layer settings: unknown layer in ignore entry " + p.dump());
        ok = false;
        continue;
      }
      // Pairs are added to the matrix and none are cleared, so loading a second document does not
      // undo the pairs of the first.
      LayerCollisionMatrix::SetIgnore(a, b, true);
    }
  }
  return ok;
}

bool Physics::LoadLayerSettingsFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("[Physics] Layer settings file not found: " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadLayerSettings(ss.str());
}

void Physics::SyncTransforms() {
  auto& w = Ready();
  // Transforms are not pulled in while a step is running, so a call from within a step ends after
  // the flush in Ready().
  if (w.InStep()) return;
  w.SyncIn(0);
  w.Flush();  // statics that moved go back into their chunks
  // Comes last because the bounds have to reflect the poses taken in by SyncIn and the chunks
  // changed by the flush; the broadphase finds candidates by these bounds.
  w.Bullet()->updateAabbs();
}

Ray ScreenPointToRay(const ScreenRayCamera& cam, const Vec2& p) {
  // An empty view would divide by zero, so each size falls back to 1.
  float w = cam.ViewSize.x > 0 ? cam.ViewSize.x : 1, h = cam.ViewSize.y > 0 ? cam.ViewSize.y : 1;
  // In a view 800 wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5. The y axis runs upwards: y = 0
  // gives -1, the bottom edge.
  float nx = 2 * p.x / w - 1, ny = 2 * p.y / h - 1;  // -1..1 across the view
  float aspect = w / h;
  Quat r = cam.Rotation.Normalized();
  Vec3 fwd = r * Vec3::Forward(), right = r * Vec3::Right(), up = r * Vec3::Up();
  if (cam.Orthographic) {
    // OrthographicSize is half the height of the view. Rays are parallel, so the point shifts the
    // origin across the near plane and the direction stays forward.
    Vec3 origin = cam.Position + right * (nx * cam.OrthographicSize * aspect) + up * (ny * cam.OrthographicSize) +
                  fwd * cam.NearClip;
    return Ray(origin, fwd);
  }
  // Half the height of the view at distance 1, from half the angle in radians; a field of view of
  // 90 degrees gives 1.
  float t = std::tan(cam.VerticalFieldOfView * 0.5f * 3.14159265f / 180.f);
  Vec3 dir = (fwd + right * (nx * t * aspect) + up * (ny * t)).Normalized();
  // The near plane is measured along fwd, so a slanted ray must travel further to reach it. With
  // NearClip 0.3 and along 0.5 the origin moves 0.6 along dir. The floor of 1e-6 prevents a
  // division by zero.
  float along = Vec3::Dot(dir, fwd);
  return Ray(cam.Position + dir * (cam.NearClip / (along > 1e-6f ? along : 1e-6f)), dir);
}

}  // namespace engine
