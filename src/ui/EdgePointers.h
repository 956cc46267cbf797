#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera;
class GameObject;
class Image;
class RectTransform;

// One pointer at the window's edge: it points at something of the garden
// that lies out of view, and a tap glides the view to it.
class EdgePointer : public Behaviour<EdgePointer> {
 public:
  enum class Kind { Request, Ready, Gift, NewCat };

  Kind kind = Kind::Request;
  // The cat's or building's id; 0 for the gift box.
  int id = 0;
  GameObject* target = nullptr;
  Image* icon = nullptr;
  RectTransform* arrow = nullptr;

  static const char* KindName(Kind kind);
  void Go();
  void AddDumpFields(Json& entry) const override;
  void RemapReferences(const CopyMap& map) override;
};

// Keeps one pointer per thing the garden wants seen (a care request, a
// ready bubble, the gift box, a newly drawn cat) that lies outside the
// view, on a line from the window's middle towards it, inside the safe area
// and clear of the HUD's buttons. While anything covers the garden (a
// panel, the fishing screen, a mini-game, edit mode, the guide) none shows.
class EdgePointers : public Behaviour<EdgePointers> {
 public:
  struct Target {
    GameObject* object;
    EdgePointer::Kind kind;
    int id;
    // The currency of a ready bubble (its icon).
    int item = 0;
  };
  // Fills the list with what may need a pointer now (wired by the scene).
  std::function<void(std::vector<Target>&)> gather;
  // True while something covers the garden.
  std::function<bool()> covered;
  // The HUD buttons the pointers keep clear of.
  std::vector<RectTransform*> keepClear;
  // Margins of the pointers' band, in reference units from the safe area's
  // edges: the top bar above, the bottom buttons below.
  float top = 250, bottom = 420, side = 112;
  static constexpr float kSize = 132;
  // Half a ready bubble's width, in world units.
  static constexpr float kBubbleReach = 0.9f;

  static inline EdgePointers* instance = nullptr;

  // A cat that joined from a draw: pointed at until it has been in view.
  void MarkNew(GameObject* cat, int id);
  int ShownCount() const;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void LateUpdate() override;

 private:
  struct NewCat {
    GameObject* cat;
    int id;
  };
  EdgePointer* Pointer(std::size_t index);
  // Moves a ready bubble sideways off any HUD button it would lie under.
  void KeepClearOfButtons(GameObject* bubble, const Camera& camera, float scale);
  struct Resting {
    GameObject* bubble;
    Vector3 local;
  };
  std::vector<Resting> resting_;
  std::vector<EdgePointer*> pointers_;
  std::vector<NewCat> newCats_;
  std::vector<Target> targets_;
  std::vector<Vector2> placed_;
};
