#include "draw/ObjPool.h"

#include <algorithm>

GameObject* ObjPool::Pooling(GameObject* obj) {
  if (!obj) return nullptr;
  auto found = std::find(originObjs.begin(), originObjs.end(), obj);
  if (found == originObjs.end()) {
    originObjs.push_back(obj);
    cloneObjs.emplace_back();
    GameObject* copy = MakeCopy(*obj);
    cloneObjs.back().push_back(copy);
    return copy;
  }
  std::vector<GameObject*>& copies = cloneObjs[std::size_t(found - originObjs.begin())];
  for (GameObject* copy : copies) {
    if (copy->activeInHierarchy()) continue;
    copy->SetActive(true);
    // A copy under a hidden parent stays hidden; it is handed out all the same.
    return copy;
  }
  // All in use: the new one copies the first copy as it is now.
  GameObject* copy = MakeCopy(copies.empty() ? *obj : *copies.front());
  copies.push_back(copy);
  return copy;
}

GameObject* ObjPool::MakeCopy(const GameObject& from) {
  GameObject* copy = GameObject::Instantiate(from);
  if (!copy->GetComponent<PooledObject>()) copy->AddComponent<PooledObject>();
  // Hidden and shown again, so that its show behaviour runs.
  copy->SetActive(false);
  copy->SetActive(true);
  return copy;
}

void ObjPool::SetParentBack(GameObject* obj) {
  if (obj) obj->SetActive(false);
}

void ObjPool::SetParentBack(Transform* obj) {
  if (obj) SetParentBack(obj->gameObject());
}

void ObjPool::Forget(GameObject* copy) {
  for (auto& copies : cloneObjs) std::erase(copies, copy);
}

void PooledObject::OnDestroy() {
  // The pool may go first when the scene is torn down.
  if (ObjPool::instance) ObjPool::instance->Forget(gameObject());
}
