#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FirstCopies.h"
#include "platform/sdl/SpanPicture.h"

class SpriteImage;

// For the software renderer: copies of pictures mirrored as asked and at
// the exact size they are drawn at, so drawing is a plain copy (its scaled
// and mirrored copies are many times slower), kept as runs of pixels that
// are drawn straight into the window (a texture is made only for what the
// renderer itself has to draw: tinted, scaled or into a layer). Pictures drawn larger than
// they are get a smoothly enlarged copy, up to twice their size. A picture
// may be kept at several sizes at once (the pieces of a sliced panel are
// drawn at a few).
// A new size is made once it has been asked for in a few frames running, not
// while zooming or during a tween; until then the nearest size stands in.
// A picture keeps the size it was last drawn at while the copies fit their
// budget; other sizes go once they have not been drawn for a while. Past the
// budget, the copies drawn longest ago go first (those of the frame being
// drawn stay).
class SoftwareCopies {
 public:
  struct Copy {
    // The pixels, drawn straight into the window; null while this size is only asked for.
    std::shared_ptr<const SpanPicture> spans;
    // The same as a texture, made the first time the renderer draws it (tinted, scaled, into a layer).
    mutable SDL_Texture* texture = nullptr;
    int w = 0, h = 0;                    // stored size
    float sx = 1.0f, sy = 1.0f;          // stored pixels per picture pixel
    float scaleX = 0.0f, scaleY = 0.0f;  // the size asked for, as far as copies go
    long lastAsked = 0;
    int framesAsked = 0;  // in frames running, while only asked for
  };

  SoftwareCopies(SDL_Renderer* renderer, SDL_ScaleMode scaleMode) : renderer_(renderer), scaleMode_(scaleMode) {}
  ~SoftwareCopies();
  SoftwareCopies(const SoftwareCopies&) = delete;
  SoftwareCopies& operator=(const SoftwareCopies&) = delete;

  // A picture at a scale (screen pixels per picture pixel), mirrored or not.
  struct Want {
    SpriteImage* image = nullptr;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool flipX = false, flipY = false;
  };

  // Keeps the first frame's copies in the file at path for the next start,
  // and takes those kept in the first of files that reads (path itself, or
  // the ones the build made) instead of making them again.
  void KeepFirstFrame(const std::string& path, const std::vector<std::string>& files);
  // Starts a frame: a fresh budget of remade pixels, and old sizes swept now
  // and then; the copies are kept within budget bytes of pixels.
  void BeginFrame(size_t budget);
  // Ends the frame: copies past the budget go, the least recently drawn first.
  void EndFrame() { Trim(0); }
  // Makes the first copies of the pictures among wants that have none yet,
  // reading and shrinking them on several threads (the first frame and a
  // camera moved onto new ground ask for many at once).
  void MakeFirstCopies(const std::vector<Want>& wants);
  // The copy to draw the picture from at this scale (screen pixels per
  // picture pixel), or null when the picture cannot be read.
  const Copy* Find(const Want& want);

  // The copy as a texture, made on first use; null when it cannot be.
  SDL_Texture* TextureOf(const Copy& copy);

  size_t textureCount() const;
  size_t textureBytes() const { return heldBytes_; }
  // How many copies were made since the start.
  long made() const { return made_; }

  // Frames a size that has not been drawn is kept, and frames running a new size must be asked for.
  static constexpr long kKeepFrames = 120;
  static constexpr int kSteadyFrames = 3;

 private:
  struct Picture {
    bool unreadable = false;
    long wanted = 0;  // the last frame that asked for its first copies
    std::vector<Copy> copies;
  };
  // A copy's pixels, made off the renderer (any thread, one per picture).
  struct Shaped {
    std::shared_ptr<const SpanPicture> spans;
    int w = 0, h = 0;
    float sx = 1.0f, sy = 1.0f;
    bool kept = false;  // taken from the kept first frame
  };
  // The copy's size and what it is kept as, when it was.
  static void Size(const SpriteImage& image, float scaleX, float scaleY, bool flipX, bool flipY,
                   const FirstCopies* kept, Shaped& out);
  static bool Shape(SpriteImage& image, float scaleX, float scaleY, bool flipX, bool flipY, const FirstCopies* kept,
                    Shaped& out);
  bool Upload(const Shaped& shaped, const SpriteImage& image, bool flipX, bool flipY, Copy& copy);
  bool Make(SpriteImage& image, Copy& copy, bool flipX, bool flipY);
  // The first frame was drawn: what it made is written for the next start.
  void KeepFirstFrame();
  static uint64_t KeyOf(const Want& want);
  void Sweep();
  // Lets go of a copy's pixels and texture.
  void Drop(Copy& copy);
  // Copies not drawn this frame go, the least recently drawn first, until
  // incoming more bytes fit the budget.
  void Trim(size_t incoming);
  static size_t BytesOf(const Copy& copy);

  SDL_Renderer* renderer_;
  SDL_ScaleMode scaleMode_;
  std::unordered_map<uint64_t, Picture> pictures_;
  long frame_ = 0;
  long made_ = 0;
  // The first frame's copies: those kept from the last start, and those it drew from, to keep.
  std::unique_ptr<FirstCopies> kept_;
  std::string keepPath_;
  FirstCopies firstFrame_;
  bool firstFrameMade_ = false;  // some copy of it was made, not taken
  size_t remadePixels_ = 0;      // this frame's budget
  size_t budget_ = SIZE_MAX;
  size_t heldBytes_ = 0;  // the pixels of the copies and their textures
};
