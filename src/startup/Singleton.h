#pragma once

#include "platform/core/GameObject.h"

// The managers' convention: each manager class has one registered live object
// in its static `instance`. A later duplicate destroys itself and never
// replaces the first one.
template <class T>
class Singleton {
 public:
  static inline T* instance = nullptr;

 protected:
  // Call first in Awake; false means this object is a duplicate and is going away.
  bool RegisterInstance(T* self) {
    if (instance && instance != self) {
      GameObject::Destroy(self->gameObject());
      return false;
    }
    instance = self;
    return true;
  }
  void UnregisterInstance(T* self) {
    if (instance == self) instance = nullptr;
  }
};

// A manager component with the convention built in. Managers with wake work
// of their own override Wake(), which runs only on the registered object.
template <class T>
class Manager : public Behaviour<T>, public Singleton<T> {
 public:
  void Awake() override {
    if (!this->RegisterInstance(static_cast<T*>(this))) return;
    Wake();
  }
  void OnDestroy() override {
    this->UnregisterInstance(static_cast<T*>(this));
    Destroyed();
  }

 protected:
  virtual void Wake() {}
  virtual void Destroyed() {}
};
