#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

// Marks a panel: whenever it is shown or hidden, every subscriber of popupOn
// hears 1 or 0.
class Popup : public Behaviour<Popup> {
 public:
  using deleVoid = std::function<void(int)>;

  // The signal: handlers are added and removed by the object they belong to.
  class Signal {
   public:
    void Add(const void* owner, deleVoid handler) { handlers_.emplace_back(owner, std::move(handler)); }
    void Remove(const void* owner) {
      std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    void Raise(int value) const {
      auto handlers = handlers_;  // a handler may subscribe or leave while it runs
      for (auto& h : handlers) h.second(value);
    }
    size_t Count() const { return handlers_.size(); }

   private:
    std::vector<std::pair<const void*, deleVoid>> handlers_;
  };
  static inline Signal popupOn;

  void OnEnable() override { popupOn.Raise(1); }
  void OnDisable() override { popupOn.Raise(0); }
};
