#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "startup/Singleton.h"

// Keeps the short-lived display objects (pop-ups, flying icons, bubbles,
// bobbers, trash) for reuse: one list of copies per template. A copy is in
// use while it is active in the scene; hiding it gives it back.
class ObjPool : public Manager<ObjPool> {
 public:
  // The templates seen so far, in order of first use, and their copies in
  // order of creation.
  std::vector<GameObject*> originObjs;
  std::vector<std::vector<GameObject*>> cloneObjs;

  // The first free copy of obj, shown; a new one when every copy is in use.
  // The caller places and sets it up: position, parent and scale stay as the
  // copy had them.
  GameObject* Pooling(GameObject* obj);
  template <class T>
  T* Pooling(T* component) {
    GameObject* copy = Pooling(component->gameObject());
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  // Hides obj: it is free again, under whatever parent it has.
  static void SetParentBack(GameObject* obj);
  static void SetParentBack(Transform* obj);

  // Drops a copy that is being destroyed with its parent, so the pool never
  // hands out a dead object.
  void Forget(GameObject* copy);

 private:
  GameObject* MakeCopy(const GameObject& from);
};

// Marks a copy made by the pool; tells the pool when the copy goes away.
class PooledObject : public Behaviour<PooledObject> {
 public:
  void OnDestroy() override;
};
