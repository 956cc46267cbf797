#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"

// Texts rendered by SDL_ttf into textures, one per Text component, kept
// while what it shows does not change and dropped when it is not drawn for a while.
class TextCache {
 public:
  // What decides the size a best-fit text is drawn at, besides its text and font.
  struct Fit {
    float boxW = 0, boxH = 0, scale = 0;
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool wrap = false;
    bool operator==(const Fit&) const = default;
  };
  struct Entry {
    std::string text, font;
    int pixelSize = 0, wrap = 0, align = 0;
    // A best-fit text's size, found by measuring it at several: kept while what decides it stays.
    std::string fitText, fitFont;
    Fit fit;
    int fitSize = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry();
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The text command's texture (made again when what it shows changed) and
  // the map m from its pixels to the screen; null when it cannot be made.
  Entry* Layout(const DrawCommand& c, long frame, Affine2D& m);
  // Texts not drawn for a while go.
  void Sweep(long frame);
  size_t size() const { return entries_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<const void*, std::unique_ptr<Entry>> entries_;
};
