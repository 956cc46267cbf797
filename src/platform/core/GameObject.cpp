/*
 * Builds, copies, wakes, hides and re-parents the tree of game objects. The scene owns the
 * objects, while parent_ and children_ are plain pointers that have to change together. SetActive,
 * SetParent and Instantiate settle visibility through UpdateActiveInHierarchy, which compares the
 * wanted state with the cached one and carries a change down the tree, running component callbacks
 * on the way. Those callbacks may change the same objects, so flags are set before each call and
 * checked again after it. Destroy only marks and queues.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* object = owned.get();
  object->name = name;
  static uint64_t made = 0;
  object->serial_ = ++made;
  Scene::Current().Register(std::move(owned));
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  }
  // A new object has activeSelf_ set and no components, so it takes its parent's state directly
  // with no callbacks to run.
  object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return object;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

namespace {

// Copies the objects without their components. made[i] is the copy of originals[i], parents before
// children, and Instantiate relies on the two lists staying in step.
GameObject* CopyTree(const GameObject& original, GameObject* parent, CopyMap& map, std::vector<GameObject*>& made,
                     std::vector<const GameObject*>& originals) {
  GameObject* copy = GameObject::Create(original.name, parent);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->transform.localPosition = original.transform.localPosition;
  copy->transform.localEulerAngles = original.transform.localEulerAngles;
  copy->transform.localScale = original.transform.localScale;
  map.Add(&original, copy);
  // The transform is a member, not an entry in components_, so references to it need their own
  // entry in the map.
  map.Add(&original.transform, &copy->transform);
  made.push_back(copy);
  originals.push_back(&original);
  for (GameObject* child : original.children()) CopyTree(*child, copy, map, made, originals);
  return copy;
}

}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  CopyMap map;
  std::vector<GameObject*> made;
  // Build the tree inactive, copy components, remap, then wake it as a whole.
  std::vector<const GameObject*> originals;
  GameObject* root = CopyTree(original, parent, map, made, originals);
  for (size_t i = 0; i < made.size(); ++i) {
    GameObject* copy = made[i];
    const GameObject* from = originals[i];
    copy->activeSelf_ = from->activeSelf_;
    // Forced to false so that the final UpdateActiveInHierarchy sees a change and wakes the copy.
    // If the copy stays hidden, its components wake when it is first shown.
    copy->activeInHierarchy_ = false;
    for (auto& c : from->components_) {
      std::unique_ptr<Component> clone = c->Clone();
      clone->gameObject_ = copy;
      map.Add(c.get(), clone.get());
      Scene::Current().RegisterBehaviour(clone.get());
      copy->components_.push_back(std::move(clone));
      copy->ComponentsChanged();
    }
  }
  // Only now does the map hold every copy; a component may refer to one that comes later in the
  // tree.
  for (GameObject* copy : made)
    for (auto& c : copy->components_) c->RemapReferences(map);
  root->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return root;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // Marked at once although removal comes later: a second Destroy does nothing, and waking skips a
  // marked component.
  object->destroyed_ = true;
  Scene::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  Scene::Current().QueueDestroy(component);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  Scene::Current().RegisterBehaviour(c);
  // On a hidden object the component waits, and WakeComponents calls its Awake when the object is
  // shown.
  if (!activeInHierarchy_) return;
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled or destroyed the component or hidden the object, so all three are
  // checked again.
  if (c->enabled_ && activeInHierarchy_ && !c->destroyed_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    Scene::Current().QueueStart(c);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under a hidden parent this changes only activeSelf_; the object appears once the parent does.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // With no change here the children cannot change either, since their state depends only on this
  // one and their own activeSelf_.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    WakeComponents();
  } else {
    // By index, because OnDisable may add components and move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      // Also for components that are disabled: SetEnabled(false) leaves routines running, hiding
      // the object ends them.
      c->StopAllCoroutines();
    }
  }
  // By index: a callback may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::WakeComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      // Set before the call, so that hiding and showing the object from inside Awake does not run
      // Awake twice.
      c->awoken_ = true;
      c->Awake();
    }
    if (!activeInHierarchy_) return;  // Awake hid the object again
    if (c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
      // Once started_ is set, showing the object again brings OnEnable but no second Start.
      if (!c->started_) Scene::Current().QueueStart(c);
    }
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk begins at the new parent itself, so an object cannot become its own parent either.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own child
  // Read while the old parent is still linked, and written back after the move. Only the position
  // is kept this way; without worldPositionStays the local values stand and the object moves with
  // its new parent.
  Vector3 world = transform.position();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) transform.SetPosition(world);
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Follows child names separated by "/": "a/b" takes child a, then its child b. The first child
// with a matching name wins, hidden or not, and a missing step gives null.
GameObject* GameObject::Find(const std::string& childPath) const {
  const GameObject* at = this;
  size_t start = 0;
  // "<=" lets a trailing slash count as one more step, which looks for a child with an empty name.
  while (at && start <= childPath.size()) {
    size_t slash = childPath.find('/', start);
    std::string part = childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (GameObject* child : at->children_)
      if (child->name == part) {
        next = child;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

int GameObject::GetSiblingIndex() const {
  // Roots have no sibling list here, so they report 0 and the two methods below leave them alone.
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

void GameObject::SetAsFirstSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.insert(parent_->children_.begin(), this);
}
