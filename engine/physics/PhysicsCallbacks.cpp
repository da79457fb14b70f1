// Trigger and collision callbacks: the touching pairs after a step, compared with the
// pairs of the step before.
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::physics_detail {

namespace {

// Contacts farther apart than this are kept by Bullet for stability but do not touch.
constexpr float TouchDistance = 0.01f;

enum class Phase { Enter, Stay, Exit };

template <class F>
void Guarded(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), std::string(what) + " of " + typeid(c).name() + " on '" + c.Name() + "'");
  } catch (...) {
    Log::Exception("unknown exception", std::string(what) + " of " + typeid(c).name() + " on '" + c.Name() + "'");
  }
}

// The components that hear about a collider: those on its object, then those on its
// body's object when that is another one.
std::vector<Ref<Component>> Listeners(const Collider& c) {
  std::vector<Ref<Component>> out;
  auto add = [&](const SceneObject& o) {
    for (auto& comp : o.Components())
      if (!comp->EngineState().destroyed) out.emplace_back(comp.get());
  };
  const SceneObject& own = c.GetSceneObject();
  add(own);
  ColliderSlot* s = c.Slot();
  if (s && s->body && s->body->body) {
    const SceneObject& bo = s->body->body->GetSceneObject();
    if (&bo != &own) add(bo);
  }
  return out;
}

void SendTrigger(Collider& self, Collider& other, Phase phase) {
  static const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  Ref<Collider> otherRef(other);
  for (auto& r : Listeners(self)) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
    Guarded(*c, names[static_cast<int>(phase)], [&] {
      if (phase == Phase::Enter) c->OnTriggerEnter(other);
      else if (phase == Phase::Stay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    });
  }
}

void SendCollision(Collider& self, Collision& info, Phase phase) {
  static const char* names[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  Ref<Collider> otherRef(info.OtherCollider);
  for (auto& r : Listeners(self)) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
    Guarded(*c, names[static_cast<int>(phase)], [&] {
      if (phase == Phase::Enter) c->OnCollisionEnter(info);
      else if (phase == Phase::Stay) c->OnCollisionStay(info);
      else c->OnCollisionExit(info);
    });
  }
}

Collision MakeCollision(const PairRecord& r, bool fromA, bool withContacts) {
  Collision c;
  Collider* self = fromA ? r.a.Get() : r.b.Get();
  Collider* other = fromA ? r.b.Get() : r.a.Get();
  c.ThisCollider = self;
  c.OtherCollider = other;
  c.OtherObject = other ? &other->GetSceneObject() : nullptr;
  c.OtherBody = other ? other->AttachedRigidbody() : nullptr;
  c.RelativeVelocity = fromA ? r.relativeVelocity : -r.relativeVelocity;
  if (withContacts) {
    c.Impulse = fromA ? r.impulseOnA : -r.impulseOnA;
    c.Contacts.reserve(r.contacts.size());
    for (const ContactPoint& p : r.contacts) {
      ContactPoint q = p;
      if (!fromA) {
        q.Normal = -p.Normal;
        q.ThisCollider = p.OtherCollider;
        q.OtherCollider = p.ThisCollider;
      }
      c.Contacts.push_back(q);
    }
  }
  return c;
}

Vec3 VelocityAt(const ColliderSlot* s, const Vec3& p) {
  if (!s->body || !s->body->body) return {};
  return s->body->PointVelocityBefore(p);
}

}  // namespace

void WorldImpl::CollectPairs(std::map<PairKey, PairRecord>& out) {
  int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > TouchDistance) continue;
      ColliderSlot* s0 = SlotFromObject(o0, p.m_index0);
      ColliderSlot* s1 = SlotFromObject(o1, p.m_index1);
      if (!s0 || !s1 || s0 == s1 || !s0->collider || !s1->collider) continue;
      bool trigger = s0->trigger || s1->trigger;
      bool swap = s1->id < s0->id;
      ColliderSlot* a = swap ? s1 : s0;
      ColliderSlot* b = swap ? s0 : s1;
      PairRecord& rec = out[PairKey{a->id, b->id, trigger}];
      bool first = !rec.a;
      if (first) {
        rec.a = a->collider;
        rec.b = b->collider;
      }
      if (trigger) continue;
      // Bullet's normal points from body1 towards body0.
      Vec3 normal = FromBt(p.m_normalWorldOnB);
      if (swap) normal = -normal;
      Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
      rec.contacts.push_back({point, normal, static_cast<float>(p.getDistance()), a->collider, b->collider});
      rec.impulseOnA += normal * static_cast<float>(p.getAppliedImpulse());
      if (first) rec.relativeVelocity = VelocityAt(a, point) - VelocityAt(b, point);
    }
  }
}

void WorldImpl::DispatchCallbacks() {
  if (!_pairsFresh) return;
  _pairsFresh = false;
  std::map<PairKey, PairRecord> now;
  CollectPairs(now);
  std::map<PairKey, PairRecord> before = std::move(_pairs);
  _pairs = now;  // callbacks may run queries or even steps; keep our own copies

  for (int pass = 0; pass < 2; ++pass) {
    bool triggers = pass == 0;
    auto send = [&](const PairRecord& r, Phase phase) {
      Collider* a = r.a.Get();
      Collider* b = r.b.Get();
      if (!a || !b) return;  // destroyed: its pairs end silently
      if (triggers) {
        SendTrigger(*a, *b, phase);
        if ((a = r.a.Get()) && (b = r.b.Get())) SendTrigger(*b, *a, phase);
      } else {
        bool contacts = phase != Phase::Exit;
        Collision ca = MakeCollision(r, true, contacts);
        SendCollision(*a, ca, phase);
        if ((a = r.a.Get()) && (b = r.b.Get())) {
          Collision cb = MakeCollision(r, false, contacts);
          SendCollision(*b, cb, phase);
        }
      }
    };
    for (auto& [k, r] : now)
      if (k.trigger == triggers && !before.count(k)) send(r, Phase::Enter);
    for (auto& [k, r] : now)
      if (k.trigger == triggers && before.count(k)) send(r, Phase::Stay);
    for (auto& [k, r] : before)
      if (k.trigger == triggers && !now.count(k)) send(r, Phase::Exit);
  }
}

}  // namespace engine::physics_detail
