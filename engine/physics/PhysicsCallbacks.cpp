// Trigger and collision callbacks: the touching pairs after a step, compared with the
// pairs of the step before.
#include <algorithm>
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
// body's object when that is another one. Components seen not to have this callback
// are left out. Returns false when nobody listens.
bool Listeners(const Collider& c, unsigned lacks, std::vector<Ref<Component>>& out) {
  out.clear();
  // Nobody had this callback last time, and nobody new came: nothing to look at.
  ColliderSlot* slot = c.Slot();
  unsigned long long revision = Impl().ListenRevision();
  if (slot && slot->listenRevision == revision && (slot->deaf & lacks)) return false;
  auto add = [&](const SceneObject& o) {
    for (auto& comp : o.Components())
      if (!comp->EngineState().destroyed && !(comp->EngineState().lacks & lacks)) out.emplace_back(comp.get());
  };
  const SceneObject& own = c.GetSceneObject();
  add(own);
  ColliderSlot* s = c.Slot();
  if (s && s->body && s->body->body) {
    const SceneObject& bo = s->body->body->GetSceneObject();
    if (&bo != &own) add(bo);
  }
  if (slot) {
    if (slot->listenRevision != revision) {
      slot->deaf = 0;
      slot->listenRevision = revision;
    }
    if (out.empty()) slot->deaf |= lacks;
  }
  return !out.empty();
}

constexpr unsigned TriggerLacks[] = {Component::LacksTriggerEnter, Component::LacksTriggerStay,
                                     Component::LacksTriggerExit};
constexpr unsigned CollisionLacks[] = {Component::LacksCollisionEnter, Component::LacksCollisionStay,
                                       Component::LacksCollisionExit};

unsigned StayLacks(bool trigger) {
  return trigger ? TriggerLacks[static_cast<int>(Phase::Stay)] : CollisionLacks[static_cast<int>(Phase::Stay)];
}

// Listeners found nobody for this callback on the collider at this revision.
bool Deaf(const Collider& c, unsigned lacks, unsigned long long revision) {
  const ColliderSlot* slot = c.Slot();
  return slot && slot->listenRevision == revision && (slot->deaf & lacks);
}

void SendTrigger(Collider& self, Collider& other, Phase phase, std::vector<Ref<Component>>& listeners) {
  static const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  if (!Listeners(self, TriggerLacks[static_cast<int>(phase)], listeners)) return;
  Ref<Collider> otherRef(other);
  for (auto& r : listeners) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
    Guarded(*c, names[static_cast<int>(phase)], [&] {
      if (phase == Phase::Enter) c->OnTriggerEnter(other);
      else if (phase == Phase::Stay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    });
  }
}

// The pair seen from one side, into a reused Collision.
void MakeCollision(const PairRecord& r, const std::vector<ContactPoint>& pool, bool fromA, bool withContacts,
                   Collision& c) {
  Collider* self = fromA ? r.a : r.b;
  Collider* other = fromA ? r.b : r.a;
  c.ThisCollider = self;
  c.OtherCollider = other;
  c.OtherObject = &other->GetSceneObject();
  c.OtherBody = other->AttachedRigidbody();
  c.RelativeVelocity = fromA ? r.relativeVelocity : -r.relativeVelocity;
  c.Impulse = Vec3{};
  c.Contacts.clear();
  if (!withContacts) return;
  c.Impulse = fromA ? r.impulseOnA : -r.impulseOnA;
  for (int i = 0; i < r.contactCount; ++i) {
    const ContactPoint& p = pool[r.firstContact + i];
    ContactPoint q = p;
    if (!fromA) {
      q.Normal = -p.Normal;
      q.ThisCollider = p.OtherCollider;
      q.OtherCollider = p.ThisCollider;
    }
    c.Contacts.push_back(q);
  }
}

// r's colliders are alive when this is called.
void SendCollision(const PairRecord& r, const std::vector<ContactPoint>& pool, bool fromA, Phase phase,
                   DispatchWork& w) {
  static const char* names[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  Collider* self = fromA ? r.a : r.b;
  if (!Listeners(*self, CollisionLacks[static_cast<int>(phase)], w.listeners)) return;
  Collision& info = w.collision;
  MakeCollision(r, pool, fromA, phase != Phase::Exit, info);
  Ref<Collider> otherRef(info.OtherCollider);
  for (auto& ref : w.listeners) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
    Guarded(*c, names[static_cast<int>(phase)], [&] {
      if (phase == Phase::Enter) c->OnCollisionEnter(info);
      else if (phase == Phase::Stay) c->OnCollisionStay(info);
      else c->OnCollisionExit(info);
    });
  }
}

Vec3 VelocityAt(const ColliderSlot* s, const Vec3& p) {
  if (!s->body || !s->body->body) return {};
  return s->body->PointVelocityBefore(p);
}

bool Before(const PairRecord& x, const PairRecord& y) {
  if (!(x.key == y.key)) return x.key < y.key;
  return x.order < y.order;
}

// A manifold's touching points as records: begin(key) gives the record a run of points of
// one pair goes to, or nullptr to stop (then false).
template <class Begin>
bool ReadManifold(const WorldImpl& world, const btPersistentManifold* m, std::vector<ContactPoint>& contacts,
                  Begin&& begin) {
  const btCollisionObject* o0 = m->getBody0();
  const btCollisionObject* o1 = m->getBody1();
  PairRecord* run = nullptr;  // the record the last point went to
  for (int j = 0; j < m->getNumContacts(); ++j) {
    const btManifoldPoint& p = m->getContactPoint(j);
    if (p.getDistance() > TouchDistance) continue;
    ColliderSlot* s0 = world.SlotFromObject(o0, p.m_index0);
    ColliderSlot* s1 = world.SlotFromObject(o1, p.m_index1);
    if (!s0 || !s1 || s0 == s1 || !s0->collider || !s1->collider) continue;
    bool trigger = s0->trigger || s1->trigger;
    bool swap = s1->id < s0->id;
    ColliderSlot* a = swap ? s1 : s0;
    ColliderSlot* b = swap ? s0 : s1;
    PairKey key{a->id, b->id, trigger};
    Vec3 normal, point;
    if (!trigger) {
      // Bullet's normal points from body1 towards body0.
      normal = FromBt(p.m_normalWorldOnB);
      if (swap) normal = -normal;
      point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
    }
    if (!run || !(run->key == key)) {
      run = begin(key);
      if (!run) return false;
      run->a = a->collider;
      run->b = b->collider;
      run->firstContact = static_cast<int>(contacts.size());
      run->contactCount = 0;
      run->impulseOnA = Vec3{};
      run->relativeVelocity = trigger ? Vec3{} : VelocityAt(a, point) - VelocityAt(b, point);
    }
    if (trigger) continue;
    contacts.push_back({point, normal, static_cast<float>(p.getDistance()), a->collider, b->collider});
    ++run->contactCount;
    run->impulseOnA += normal * static_cast<float>(p.getAppliedImpulse());
  }
  return true;
}

}  // namespace

// While Bullet keeps every manifold where it was, the sleepers' ones as they were, and
// the awake ones give the same pairs in the same order as last time, the last collection
// stands but for the awake ones' records, rewritten in place. False (and the last
// collection still whole for CollectPairs to copy from) when that does not hold.
bool WorldImpl::CollectInPlace(DispatchWork& w) {
  const int n = _dispatcher->getNumManifolds();
  if (!w.lastValid || w.joined || w.rank.size() != w.raw.size() || n != static_cast<int>(w.runs.size()))
    return false;
  w.touched.clear();
  const size_t appendAt = w.contacts.size();  // the awake records' contacts go after all
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    DispatchWork::ManifoldRun& mr = w.runs[i];
    if (mr.manifold != m) return false;
    if (m->getNumContacts() == 0) {
      if (mr.rawEnd != mr.rawBegin) return false;
      continue;
    }
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) {
      if (mr.read) return false;  // fell asleep: what it gave last is copied (CollectPairs)
      continue;
    }
    int k = mr.rawBegin;
    bool same = ReadManifold(*this, m, w.contacts, [&](const PairKey& key) -> PairRecord* {
      if (k >= mr.rawEnd || !(w.raw[k].key == key)) return nullptr;
      w.touched.push_back(k);
      return &w.raw[k++];
    });
    if (!same || k != mr.rawEnd) return false;
    mr.read = true;
  }
  // The last in-place collection's contacts are no longer used: this one's take their place.
  const int shift = static_cast<int>(appendAt - w.contactBase);
  w.contacts.erase(w.contacts.begin() + static_cast<long>(w.contactBase), w.contacts.begin() + static_cast<long>(appendAt));
  for (int k : w.touched) {
    w.raw[k].firstContact -= shift;
    w.now[w.rank[k]] = w.raw[k];
  }
  w.sameKeys = true;
  w.inPlace = true;
  return true;
}

// Every touching point of Bullet's manifolds, grouped by collider pair in key order.
void WorldImpl::CollectPairs(DispatchWork& w) {
  if (CollectInPlace(w)) return;
  w.raw.swap(w.lastRaw);
  w.contacts.swap(w.lastContacts);
  w.runs.swap(w.lastRuns);
  bool reuse = w.lastValid;
  w.raw.clear();
  w.contacts.clear();
  w.runs.clear();
  // Manifolds Bullet left alone give what they gave last step. Back-to-back ones are one
  // range of records (and of contacts) there: copied in one go when the streak ends.
  int streakBegin = 0, streakEnd = 0;  // in lastRaw
  size_t streakAt = 0;                 // where the streak goes in raw
  auto flush = [&] {
    if (streakEnd > streakBegin) {
      const int firstContact = w.lastRaw[streakBegin].firstContact;
      const int shift = static_cast<int>(w.contacts.size()) - firstContact;
      const PairRecord& tail = w.lastRaw[streakEnd - 1];
      w.contacts.insert(w.contacts.end(), w.lastContacts.begin() + firstContact,
                        w.lastContacts.begin() + tail.firstContact + tail.contactCount);
      w.raw.insert(w.raw.end(), w.lastRaw.begin() + streakBegin, w.lastRaw.begin() + streakEnd);
      for (size_t k = streakAt; k < w.raw.size(); ++k) {
        PairRecord& r = w.raw[k];
        r.order = static_cast<int>(k) + 1;
        r.firstContact += shift;
        r.relativeVelocity = Vec3{};  // sleepers and statics stand still
      }
    }
    streakBegin = streakEnd = 0;
  };
  auto size = [&] { return static_cast<int>(w.raw.size()) + streakEnd - streakBegin; };
  int n = _dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    DispatchWork::ManifoldRun& mr = w.runs.emplace_back();
    mr.manifold = m;
    mr.rawBegin = mr.rawEnd = size();
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (reuse && !o0->isActive() && !o1->isActive() && i < static_cast<int>(w.lastRuns.size()) &&
        w.lastRuns[i].manifold == m) {
      // Neither side is awake: Bullet did not touch this manifold in the step.
      const DispatchWork::ManifoldRun& last = w.lastRuns[i];
      if (last.rawEnd > last.rawBegin) {
        if (streakEnd > streakBegin && last.rawBegin != streakEnd) flush();
        if (streakEnd == streakBegin) {
          streakBegin = streakEnd = last.rawBegin;
          streakAt = w.raw.size();
        }
        streakEnd = last.rawEnd;
      }
      mr.rawEnd = size();
      continue;
    }
    flush();
    ReadManifold(*this, m, w.contacts, [&](const PairKey& key) {
      PairRecord& r = w.raw.emplace_back();
      r.key = key;
      r.order = static_cast<int>(w.raw.size());
      return &r;
    });
    w.runs.back().rawEnd = static_cast<int>(w.raw.size());
    w.runs.back().read = true;
  }
  flush();
  w.lastValid = true;
  w.joined = false;
  w.inPlace = false;
  w.contactBase = w.contacts.size();
  // Manifolds keep their order from step to step: while the pairs in collection order
  // are the same as last time, so is their key order.
  w.sameKeys = w.raw.size() == w.lastRawKeys.size() && w.order.size() == w.raw.size();
  for (size_t i = 0; w.sameKeys && i < w.raw.size(); ++i) w.sameKeys = w.raw[i].key == w.lastRawKeys[i];
  if (!w.sameKeys) {
    w.lastRawKeys.clear();
    for (const PairRecord& r : w.raw) w.lastRawKeys.push_back(r.key);
    w.order.resize(w.raw.size());
    for (size_t i = 0; i < w.order.size(); ++i) w.order[i] = static_cast<int>(i);
    std::sort(w.order.begin(), w.order.end(), [&](int x, int y) { return Before(w.raw[x], w.raw[y]); });
  }
  w.now.clear();
  for (int i : w.order) w.now.push_back(w.raw[i]);
  // Runs of one pair from several places: join them (contacts in collection order).
  bool joined = false;
  for (size_t i = 1; i < w.now.size(); ++i)
    if (w.now[i].key == w.now[i - 1].key) joined = true;
  if (!joined) {
    w.rank.resize(w.order.size());
    for (size_t i = 0; i < w.order.size(); ++i) w.rank[w.order[i]] = static_cast<int>(i);
    return;
  }
  w.merged.clear();
  size_t out = 0;
  for (size_t i = 0; i < w.now.size(); ++i) {
    PairRecord r = w.now[i];
    bool first = out == 0 || !(w.now[out - 1].key == r.key);
    if (first) {
      w.now[out] = r;
      w.now[out].firstContact = static_cast<int>(w.merged.size());
      w.now[out].contactCount = 0;
      w.now[out].impulseOnA = Vec3{};
      ++out;
    }
    PairRecord& dst = w.now[out - 1];
    for (int k = 0; k < r.contactCount; ++k) w.merged.push_back(w.contacts[r.firstContact + k]);
    dst.contactCount += r.contactCount;
    dst.impulseOnA += r.impulseOnA;
  }
  w.now.resize(out);
  w.joined = true;  // the raw records keep indexing the step's own contacts
}

void WorldImpl::DispatchCallbacks() {
  // A callback that runs a step gets that step's callbacks once this pass is over.
  if (_dispatching) return;
  _dispatching = true;
  while (_pairsFresh) {
    _pairsFresh = false;
    DispatchWork& w = _work;
    CollectPairs(w);
    w.before.clear();
    const bool sameSize = _pairs.size() == w.now.size();
    if (w.inPlace && w.allMatched && sameSize) {
      // Only the rewritten records changed since the last dispatch.
      for (int k : w.touched) {
        const int i = w.rank[k];
        w.now[i].matched = true;
        _pairs[i].relativeVelocity = w.now[i].relativeVelocity;
      }
    } else if (w.sameKeys && sameSize) {
      // The same pairs as the step before, in the same order: they all go on.
      for (size_t i = 0; i < w.now.size(); ++i) {
        w.now[i].matched = true;
        _pairs[i].relativeVelocity = w.now[i].relativeVelocity;
      }
    } else {
      w.before.swap(_pairs);
      _pairs.clear();
      // Both sets are sorted by key: one walk pairs them up. The handles of a pair that
      // goes on are carried over; only a new pair makes new ones.
      for (auto& r : w.before) r.matched = false;
      size_t j = 0;
      for (auto& r : w.now) {
        while (j < w.before.size() && w.before[j].key < r.key) ++j;
        PairState& st = _pairs.emplace_back();
        st.key = r.key;
        st.relativeVelocity = r.relativeVelocity;
        if (j < w.before.size() && w.before[j].key == r.key) {
          r.matched = w.before[j].matched = true;
          st.a = std::move(w.before[j].a);
          st.b = std::move(w.before[j].b);
          st.quietStay = w.before[j].quietStay;
          ++j;
        } else {
          r.matched = false;
          st.a.Reset(r.a);
          st.b.Reset(r.b);
        }
      }
    }
    w.allMatched = w.sameKeys && sameSize;
    const unsigned long long revision = ListenRevision();
    // The pairs whose stay may be heard are those of the last dispatch while the pairs and
    // the listeners are the same; otherwise every pair is looked at and the list made again.
    const bool listed = w.allMatched && w.staysValid && w.staysRevision == revision;

    for (int pass = 0; pass < 2; ++pass) {
      bool triggers = pass == 0;
      auto sendNow = [&](size_t i, Phase phase) {
        PairRecord& r = w.now[i];
        PairState& st = _pairs[i];
        if (phase == Phase::Stay && st.quietStay == revision) return;  // nobody hears it
        if (!st.a || !st.b) return;  // destroyed: its pairs end silently
        if (triggers) {
          SendTrigger(*st.a, *st.b, phase, w.listeners);
          if (st.a && st.b) SendTrigger(*st.b, *st.a, phase, w.listeners);
        } else {
          SendCollision(r, w.Pool(), true, phase, w);
          if (st.a && st.b) SendCollision(r, w.Pool(), false, phase, w);
        }
        if (phase == Phase::Stay && revision == ListenRevision() && st.a && st.b &&
            Deaf(*st.a, StayLacks(triggers), revision) && Deaf(*st.b, StayLacks(triggers), revision))
          st.quietStay = revision;
      };
      for (size_t i = 0; !w.sameKeys && i < w.now.size(); ++i)
        if (w.now[i].key.trigger == triggers && !w.now[i].matched) sendNow(i, Phase::Enter);
      std::vector<int>& stays = w.stays[pass];
      if (listed) {
        for (int i : stays)
          if (_pairs[i].quietStay != revision) sendNow(i, Phase::Stay);
      } else {
        stays.clear();
        for (size_t i = 0; i < w.now.size(); ++i)
          if (w.now[i].key.trigger == triggers && w.now[i].matched && _pairs[i].quietStay != revision) {
            sendNow(i, Phase::Stay);
            if (_pairs[i].quietStay != revision) stays.push_back(static_cast<int>(i));
          }
      }
      for (auto& st : w.before) {
        if (st.key.trigger != triggers || st.matched) continue;
        Collider* a = st.a.Get();
        Collider* b = st.b.Get();
        if (!a || !b) continue;
        if (triggers) {
          SendTrigger(*a, *b, Phase::Exit, w.listeners);
          if ((a = st.a.Get()) && (b = st.b.Get())) SendTrigger(*b, *a, Phase::Exit, w.listeners);
        } else {
          PairRecord r;
          r.a = a;
          r.b = b;
          r.relativeVelocity = st.relativeVelocity;
          SendCollision(r, w.Pool(), true, Phase::Exit, w);
          if ((r.a = st.a.Get()) && (r.b = st.b.Get())) SendCollision(r, w.Pool(), false, Phase::Exit, w);
        }
      }
    }
    w.staysValid = w.allMatched;
    w.staysRevision = revision;
    w.listeners.clear();
  }
  _dispatching = false;
}

}  // namespace engine::physics_detail
