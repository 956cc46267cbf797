#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// The decoded pixels behind sprites: a PNG file read when first needed, or
// pixels made in memory. Its size is known without decoding.
class SpriteImage : public std::enable_shared_from_this<SpriteImage> {
 public:
  // A picture file; its size is read from the file's header.
  static std::shared_ptr<SpriteImage> FromFile(const std::string& file);
  // Pixels made in memory, RGBA bytes row by row from the top, straight alpha.
  static std::shared_ptr<SpriteImage> FromPixels(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& file() const { return file_; }
  // A number that no other image has; renderers key their textures by it.
  uint64_t id() const { return id_; }

  // The RGBA pixels (decoding the file on the first call, or taking what
  // was read ahead). Empty when the file cannot be read. Any thread may ask,
  // one thread per image at a time.
  const std::vector<uint8_t>& Pixels();
  // Whether pixels are held for someone who asked for them (pixels read
  // ahead or left spare do not count).
  bool HasPixels() const;
  // Frees the decoded pixels once a renderer holds its own copy; a file-backed
  // image decodes again when asked.
  void ReleasePixels();
  // Lets go of pixels asked for once, but keeps them for whoever asks next
  // until DropSpare.
  void LeaveSpare();

  // Reads these pictures on threads of their own while the caller goes on
  // (those not yet decoded), before those asked for earlier; each waits as
  // spare pixels for its first user.
  static void DecodeAhead(const std::vector<SpriteImage*>& images);
  // Frees the spare pixels nobody took, and reads nothing more ahead.
  static void DropSpare();
  // Picture files that reading ahead passes by, until set again (their
  // pixels are seldom needed); they are read when asked for, as ever.
  static void LeaveUnread(const std::vector<std::string>& files);

 private:
  enum class State : uint8_t { None, Queued, Decoding, Spare, Held };
  SpriteImage() = default;
  std::string file_;
  int width_ = 0, height_ = 0;
  uint64_t id_ = 0;
  std::vector<uint8_t> rgba_;
  State state_ = State::None;  // of a file-backed image, under the reading lock

  friend struct ReadAhead;
};

// A picture to draw: a rectangle of an image, the pivot it is placed by, how
// many pixels make one world unit, and the nine-slice border of interface
// pictures.
class Sprite {
 public:
  std::string name;
  Rect rect;      // in image pixels, from the image's bottom-left corner
  Vector2 pivot;  // in pixels from the rect's bottom-left corner
  float pixelsPerUnit = 96.0f;
  Vector4 border;  // left, bottom, right, top, in pixels
  std::shared_ptr<SpriteImage> image;

  // A sprite that lives for the whole run (sprites are shared by pointer).
  static Sprite* Create(const std::string& name, std::shared_ptr<SpriteImage> image,
                        Vector2 pivotFraction = {0.5f, 0.5f}, float pixelsPerUnit = 96.0f, Vector4 border = {});

  float width() const { return rect.width; }
  float height() const { return rect.height; }
  // The sprite's extent in its own units (pixels / pixelsPerUnit), relative to the pivot.
  Rect localBounds() const;
};
