/*
 * Keeps the enabled colliders in a Box2D tree, answers overlap queries from it and delivers
 * trigger events. Place refreshes a collider's world shape and marks it changed; Simulate then
 * tests only pairs with a changed side, ends the contacts that are gone and reports Enter and
 * Stay. Queries work on the same entries, and the changed mark lasts until the next step, so a
 * sync made by a query loses no movement. Handlers may add or remove colliders, so contacts are
 * looked up again after each call to one.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <box2d/b2_dynamic_tree.h>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

enum class TriggerEvent { Enter, Stay, Exit };

// Every component of the collider's object hears about the contact, the
// disabled ones too, so a handler can switch a behaviour on in response.
void Deliver(TriggerEvent event, Collider2D& self, Collider2D& other) {
  const auto& components = self.gameObject()->components();
  // The index and the size read afresh allow a handler to add components, which could leave an
  // iterator dangling.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroyed()) continue;
    switch (event) {
      case TriggerEvent::Enter: c->OnTriggerEnter2D(other); break;
      case TriggerEvent::Stay: c->OnTriggerStay2D(other); break;
      case TriggerEvent::Exit: c->OnTriggerExit2D(other); break;
    }
  }
}

b2AABB Bounds(const ConvexPiece& piece) {
  b2AABB box;
  Vector2 lo = piece.Min(), hi = piece.Max();
  box.lowerBound.Set(lo.x, lo.y);
  box.upperBound.Set(hi.x, hi.y);
  return box;
}

// Needs at least one piece; Place deals with empty shapes before calling it.
b2AABB Bounds(const std::vector<ConvexPiece>& shape) {
  b2AABB box;
  Vector2 lo = shape[0].Min(), hi = shape[0].Max();
  for (size_t i = 1; i < shape.size(); ++i) {
    Vector2 l = shape[i].Min(), h = shape[i].Max();
    lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
    hi = {std::max(hi.x, h.x), std::max(hi.y, h.y)};
  }
  box.lowerBound.Set(lo.x, lo.y);
  box.upperBound.Set(hi.x, hi.y);
  return box;
}

// Borders that only meet count. The tree stores enlarged boxes, so its hits include near misses
// that this check removes.
bool BoxesTouch(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
         b.lowerBound.y <= a.upperBound.y;
}

// The colliders in a broad-phase tree of Box2D, and the trigger contacts
// between them.
class World final : public FrameSystem {
 public:
  // The first call builds the world, and its constructor signs it up for the scene's steps.
  static World& Get() {
    static World world;
    return world;
  }

  World() { Scene::Current().AddSystem(this); }
  ~World() override { Scene::Current().RemoveSystem(this); }

  void FixedStep(float) override { Simulate(); }

  void Add(Collider2D* collider) {
    if (serialOf_.count(collider)) return;
    // Serials only rise and are not reused: a collider that is disabled and enabled again goes to
    // the back of the order and cannot match an old contact key.
    uint64_t serial = nextSerial_++;
    serialOf_[collider] = serial;
    // The tree keeps the address of this entry. Map nodes stay put while others come and go, so
    // the address holds until Remove.
    Entry& e = entries_[serial];
    e.collider = collider;
    e.serial = serial;
    Place(e);
  }

  // The proxy, entry and contacts all go before a handler hears the exit, so handlers find the
  // collider gone and a second Remove does nothing. The collider itself must still be alive, since
  // the exit calls use it.
  void Remove(Collider2D* collider) {
    auto found = serialOf_.find(collider);
    if (found == serialOf_.end()) return;
    uint64_t serial = found->second;
    serialOf_.erase(found);
    Entry& e = entries_[serial];
    if (e.proxy != b2_nullNode) tree_.DestroyProxy(e.proxy);
    entries_.erase(serial);
    // Its contacts in key order: those where it is the higher serial, then the lower.
    std::vector<Contact> ended;
    // Serials start at 1, so 0 sorts before any partner and lower_bound lands on the first contact
    // of this serial.
    for (auto it = bySecond_.lower_bound({serial, 0}); it != bySecond_.end() && it->first == serial;) {
      auto contact = contacts_.find({it->second, serial});
      ended.push_back(contact->second);
      contacts_.erase(contact);
      it = bySecond_.erase(it);
    }
    for (auto it = contacts_.lower_bound({serial, 0}); it != contacts_.end() && it->first.first == serial;) {
      ended.push_back(it->second);
      it = Forget(it);
    }
    for (const Contact& c : ended) End(c);
  }

  void Sync() {
    for (auto& item : entries_) Place(item.second);
  }

  void Simulate() {
    // A new step number makes the body cached in each entry out of date, so BodyOf looks it up
    // again.
    ++step_;
    Sync();
    // Two colliders that stayed as they were keep touching as they did; only
    // pairs with a side that moved, turned or changed its trigger flag are tested.
    std::vector<Key> now;
    // at() can count on both entries, because Remove erases a collider's contacts together with
    // its entry.
    for (const auto& [key, contact] : contacts_)
      if (!entries_.at(key.first).changed && !entries_.at(key.second).changed) now.push_back(key);
    for (auto& item : entries_) {
      Entry& e = item.second;
      if (!e.changed || e.proxy == b2_nullNode) continue;
      Query(e.box, [&](Entry& o) {
        // The query also finds e itself, and colliders on one object do not meet.
        if (&o == &e || o.collider->gameObject() == e.collider->gameObject()) return;
        // Two solid colliders have no events to report.
        if (!e.trigger && !o.trigger) return;
        // When both sides changed, the lower serial records the pair: of 3 and 7, the query of 3
        // adds it and that of 7 skips it.
        if (o.changed && o.serial < e.serial) return;  // found from o's side
        if (!Overlap(e, o)) return;
        // Looked up last, as it climbs the parents. Two colliders without a body may still meet.
        Rigidbody2D* body = BodyOf(e);
        if (body && body == BodyOf(o)) return;  // one body never touches itself
        now.push_back(KeyOf(e.serial, o.serial));
      });
    }
    // Cleared only after all queries, since they read the flag of the other side too. Changes made
    // by the handlers below count for the next step.
    for (auto& item : entries_) item.second.changed = false;
    // The order serves the binary search and also fixes the order of events: by lower serial, then
    // by higher.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    // Ended contacts are copied out and erased first, so no handler runs while the map is being
    // walked.
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
      if (!std::binary_search(now.begin(), now.end(), it->first)) {
        ended.push_back(it->second);
        it = Forget(it);
      } else {
        ++it;
      }
    }
    for (const Contact& c : ended) End(c);

    // Handlers may switch colliders off on the way: each call checks that its
    // contact is still going on.
    for (const Key& key : now) {
      if (!contacts_.count(key)) {
        // An earlier handler in this step may have removed either collider.
        auto a = entries_.find(key.first), b = entries_.find(key.second);
        if (a == entries_.end() || b == entries_.end()) continue;
        // The contact is stored and enteredA set before the call. If the handler removes a
        // collider, Remove finds the contact and sends the exit to a alone, as b has not heard the
        // enter yet.
        Contact& c = contacts_[key];
        bySecond_.insert({key.second, key.first});
        c.a = a->second.collider;
        c.b = b->second.collider;
        c.enteredA = true;
        Deliver(TriggerEvent::Enter, *c.a, *c.b);
        auto it = contacts_.find(key);
        if (it == contacts_.end()) continue;
        it->second.enteredB = true;
        Deliver(TriggerEvent::Enter, *it->second.b, *it->second.a);
      }
      // A new contact gets its first Stay in the same step as its Enter, unless a handler has
      // ended it.
      auto it = contacts_.find(key);
      if (it == contacts_.end()) continue;
      Collider2D* a = it->second.a;
      Collider2D* b = it->second.b;
      Deliver(TriggerEvent::Stay, *a, *b);
      if (contacts_.count(key)) Deliver(TriggerEvent::Stay, *b, *a);
    }
  }

  // The colliders on the mask's layers that the probe touches, in the order
  // they entered the world (only the first, if firstOnly).
  std::vector<Collider2D*> Overlapping(const ConvexPiece& probe, int layerMask, bool firstOnly) {
    // Entries moved here keep their changed mark, so the next Simulate still tests them.
    if (Physics2D::autoSyncTransforms) Sync();
    LayerMask mask(layerMask);
    b2AABB box = Bounds(probe);
    std::vector<const Entry*> hits;
    const Entry* first = nullptr;
    Query(box, [&](Entry& e) {
      if (!mask.Contains(e.collider->layer()) || !BoxesTouch(box, e.box)) return;
      // The tree visits in no useful order, so the search cannot stop at the first hit; it can
      // only skip the shape test for colliders that entered later.
      if (firstOnly && first && first->serial < e.serial) return;
      for (const ConvexPiece& piece : e.shape)
        if (piece.Overlaps(probe)) {
          if (firstOnly)
            first = &e;
          else
            hits.push_back(&e);
          // One touching piece is enough, and leaving here lists a collider only once.
          return;
        }
    });
    std::vector<Collider2D*> out;
    if (firstOnly) {
      if (first) out.push_back(first->collider);
      return out;
    }
    std::sort(hits.begin(), hits.end(), [](const Entry* x, const Entry* y) { return x->serial < y->serial; });
    out.reserve(hits.size());
    for (const Entry* e : hits) out.push_back(e->collider);
    return out;
  }

  size_t ColliderCount() const { return entries_.size(); }
  size_t ContactCount() const { return contacts_.size(); }

  bool InContact(const Collider2D& a, const Collider2D& b) const {
    auto sa = serialOf_.find(&a), sb = serialOf_.find(&b);
    if (sa == serialOf_.end() || sb == serialOf_.end()) return false;
    return contacts_.count(KeyOf(sa->second, sb->second)) > 0;
  }

 private:
  // A collider in the world, keyed by the order it entered.
  struct Entry {
    Collider2D* collider = nullptr;
    uint64_t serial = 0;
    // Stays b2_nullNode while the shape is empty.
    int32 proxy = b2_nullNode;
    std::vector<ConvexPiece> shape;  // in world units
    // The exact bounds; the tree holds a larger box.
    b2AABB box{};
    Rigidbody2D* body = nullptr;  // as found in step bodyStep
    uint64_t bodyStep = 0;
    bool trigger = false;  // as last placed
    bool changed = true;   // placed anew since the last step
  };
  using Key = std::pair<uint64_t, uint64_t>;
  // A trigger contact; each side hears the exit only if it heard the enter.
  struct Contact {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool enteredA = false;
    bool enteredB = false;
  };

  // Lower serial first, so a pair has one key whichever side asks.
  static Key KeyOf(uint64_t x, uint64_t y) { return x < y ? Key{x, y} : Key{y, x}; }

  // Erases from both indexes, which must hold the same contacts, and returns the next contact so
  // that loops can go on.
  std::map<Key, Contact>::iterator Forget(std::map<Key, Contact>::iterator contact) {
    bySecond_.erase({contact->first.second, contact->first.first});
    return contacts_.erase(contact);
  }

  static void End(const Contact& c) {
    if (c.enteredA) Deliver(TriggerEvent::Exit, *c.a, *c.b);
    if (c.enteredB) Deliver(TriggerEvent::Exit, *c.b, *c.a);
  }

  // Compares exactly, so even the smallest move counts as a change.
  static bool SameShape(const std::vector<ConvexPiece>& a, const std::vector<ConvexPiece>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].count != b[i].count || a[i].radius != b[i].radius) return false;
      for (int k = 0; k < a[i].count; ++k)
        if (a[i].points[k].x != b[i].points[k].x || a[i].points[k].y != b[i].points[k].y) return false;
    }
    return true;
  }

  void Place(Entry& e) {
    // Keeps the old shape for the comparison and hands its former buffer to the entry, which saves
    // allocating one per collider and sync.
    previous_.swap(e.shape);
    e.collider->WorldShape(e.shape);
    // Checked before the early return below, as switching the trigger flag without moving must
    // also get the pairs tested again.
    if (e.trigger != e.collider->isTrigger) e.changed = true;
    e.trigger = e.collider->isTrigger;
    if (e.proxy != b2_nullNode && SameShape(previous_, e.shape)) return;  // where it was
    e.changed = true;
    // A polygon without area leaves the tree but keeps its entry and serial. Being marked changed
    // and having no proxy, it loses its contacts in the next step, and it returns once it has a
    // shape.
    if (e.shape.empty()) {
      if (e.proxy != b2_nullNode) tree_.DestroyProxy(e.proxy);
      e.proxy = b2_nullNode;
      return;
    }
    e.box = Bounds(e.shape);
    if (e.proxy == b2_nullNode)
      e.proxy = tree_.CreateProxy(e.box, &e);
    else
      tree_.MoveProxy(e.proxy, e.box, b2Vec2_zero);  // a jump, not a sweep
  }

  // Wraps a callable in the form b2DynamicTree expects. visit must not add, move or remove
  // proxies, as the tree is being walked; handlers are therefore called only after the queries.
  template <class F>
  void Query(const b2AABB& box, F&& visit) {
    struct Visitor {
      const b2DynamicTree* tree;
      F* visit;
      bool QueryCallback(int32 id) {
        (*visit)(*static_cast<Entry*>(tree->GetUserData(id)));
        // True asks the tree for further hits.
        return true;
      }
    } visitor{&tree_, &visit};
    tree_.Query(&visitor, box);
  }

  // Looked up once per step, and only for colliders that meet another.
  Rigidbody2D* BodyOf(Entry& e) const {
    if (e.bodyStep != step_) {
      e.body = e.collider->attachedRigidbody();
      e.bodyStep = step_;
    }
    return e.body;
  }

  static bool Overlap(const Entry& a, const Entry& b) {
    if (!BoxesTouch(a.box, b.box)) return false;
    for (const ConvexPiece& pa : a.shape)
      for (const ConvexPiece& pb : b.shape)
        if (pa.Overlaps(pb)) return true;
    return false;
  }

  b2DynamicTree tree_;
  std::map<uint64_t, Entry> entries_;
  std::unordered_map<const Collider2D*, uint64_t> serialOf_;
  std::map<Key, Contact> contacts_;
  std::set<Key> bySecond_;             // each contact's key turned round, to find a collider's contacts
  std::vector<ConvexPiece> previous_;  // the shape an entry had before it is placed again
  uint64_t nextSerial_ = 1;
  uint64_t step_ = 0;
};

// Pointer hits: the objects of the colliders under the point, once each.
class ColliderPointerHits final : public ColliderHitTest {
 public:
  void ObjectsAt(Vector2 world, std::vector<GameObject*>& out) override {
    // The default mask applies, so objects on the Ignore Raycast layer are not hit. Objects
    // already in out before the call are not added again.
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
      GameObject* o = c->gameObject();
      if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
  }
};

ConvexPiece Dot(Vector2 point, float radius) {
  ConvexPiece p;
  p.points[0] = point;
  p.count = 1;
  p.radius = radius;
  return p;
}

}  // namespace

void Physics2D::SyncTransforms() { World::Get().Sync(); }

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  auto hits = World::Get().Overlapping(Dot(point, radius), layerMask, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  return World::Get().Overlapping(Dot(point, radius), layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto hits = World::Get().Overlapping(Dot(point, 0.0f), layerMask, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  return World::Get().Overlapping(Dot(point, 0.0f), layerMask, false);
}

void Physics2D::Simulate() { World::Get().Simulate(); }

void Physics2D::UseForPointerHits() {
  // Static, because Install keeps only the pointer; calling again installs the same object.
  static ColliderPointerHits hits;
  ColliderHitTest::Install(&hits);
}

size_t Physics2D::ColliderCount() { return World::Get().ColliderCount(); }

size_t Physics2D::ContactCount() { return World::Get().ContactCount(); }

bool Physics2D::InContact(const Collider2D& a, const Collider2D& b) { return World::Get().InContact(a, b); }

void Physics2D::Add(Collider2D* collider) { World::Get().Add(collider); }

void Physics2D::Remove(Collider2D* collider) { World::Get().Remove(collider); }
