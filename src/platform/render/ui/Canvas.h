#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

class Graphic;
class Camera;

// The root of an interface tree, or a nested layer of one with its own
// drawing order. An overlay canvas lies over the garden in screen pixels and
// scales its reference layout (1080 x 2340) to the window; a world canvas
// lives in the garden and sorts with its sprites.
class Canvas final : public Behaviour<Canvas> {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Drawing order among canvases (overlay), or among sprites (world, with the layer).
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // A nested canvas with this set draws at its own sortingOrder; without it,
  // in its place inside the parent canvas.
  bool overrideSorting = false;
  // A world canvas with this set draws after every overlay canvas, by its
  // sortingOrder: pop-ups that must show over open panels.
  bool drawOverOverlays = false;

  // Scaling of an overlay root: the reference layout fits the safe area.
  Vector2 referenceResolution{1080.0f, 2340.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.0f;
  bool fitSafeArea = true;

  void OnEnable() override { Registry<Canvas>::Add(this); }
  void OnDisable() override { Registry<Canvas>::Remove(this); }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Whether it draws as a batch of its own (a root, or a nested one that overrides).
  bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
  // Screen pixels per reference unit (overlay roots; 1 otherwise).
  float scaleFactor() const;

  // The scale factor a window of this size gives (the safe area's size).
  static float ScaleFactorFor(Vector2 screenSize, Vector2 reference, ScreenMatchMode mode, float match);

  // One batch of graphics in draw order, with what its groups and masks add.
  struct Item {
    Graphic* graphic;
    float alpha;
    bool raycast;
    bool clipped;
    Rect clip;  // in the canvas's world space (screen pixels from the bottom-left for overlay)
    Rect rect;  // the graphic's rectangle when it was collected (as its RectTransform's rect())
  };
  struct Batch {
    Canvas* canvas;  // the canvas that draws the batch
    Canvas* root;
    std::vector<Item> items;
  };
  // Places every canvas, runs the layouts and collects the batches; overlay
  // batches in drawing order (last on top), world batches as found.
  static void ForceUpdateCanvases();
  static const std::vector<Batch>& OverlayBatches();
  static const std::vector<Batch>& WorldBatches();

  uint64_t creationSerial() const { return serial_; }

 private:
  void PlaceRoot();
  uint64_t serial_ = NextCreationSerial();
};
