#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SpriteOutline.h"
#include "platform/sdl/SpanPicture.h"

// The copies a first frame was drawn from, kept in a file for the next
// start, which then takes them instead of reading and shrinking its
// pictures, with the outlines of sprites worked out until then (which read
// pictures too). A copy is one picture file at one size, one way round; it
// and an outline are kept with the file's size and time stamp and taken
// only while the file still has both. A file written by another build of the game, or damaged,
// is not taken at all, so a kept copy is always the one this game would make.
class FirstCopies {
 public:
  struct Copy {
    std::string file;
    bool flipX = false, flipY = false;
    std::shared_ptr<const SpanPicture> spans;
  };

  // What Read and Decode say of a file that is not there, and of one that
  // another build of the game wrote (after an update, say: no fault).
  static constexpr const char* kNotThere = "not there";
  static constexpr const char* kOtherBuild = "made by another build of the game";

  // The copies of a file that Encode wrote, those of unchanged pictures
  // only; false (with the reason) when bytes are no such file. With a
  // holder of the bytes, the copies draw from them and hold them.
  bool Decode(std::string_view bytes, std::string& why, std::shared_ptr<const void> holder = nullptr);
  // Maps the file at path and decodes it.
  bool Read(const std::string& path, std::string& why);
  // The file's bytes for these copies.
  std::string Encode() const;
  // Writes them to path (through a new file put in its place).
  bool Write(const std::string& path, std::string& why) const;

  void Add(Copy copy);
  void SetOutlines(std::vector<SpriteOutline::Known> outlines) { outlines_ = std::move(outlines); }
  std::vector<SpriteOutline::Known> TakeOutlines() { return std::move(outlines_); }
  // The copy of this picture file at w x h, mirrored as asked, or null.
  std::shared_ptr<const SpanPicture> Find(const std::string& file, int w, int h, bool flipX, bool flipY) const;
  size_t size() const { return copies_.size(); }
  // The picture files with a copy.
  std::vector<std::string> Files() const;

 private:
  std::vector<Copy> copies_;
  std::vector<SpriteOutline::Known> outlines_;
};
