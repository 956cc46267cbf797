/*
 * Turns the copies and outlines of a first frame into one block of bytes and back, and moves that
 * block to and from disk. Encode writes a head, the copies, the outlines and last a checksum over
 * all of it. Decode takes these in the same order, so a change to one needs the same change to the
 * other. The checksum is tested before a count or length is believed, and the members take the new
 * lists only once the whole block has been read. Write goes through a second file and a rename,
 * while Read maps the file and lets the copies share ownership of the mapping.
 */
#include "platform/sdl/FirstCopies.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/sdl/Bytes.h"

namespace {

constexpr char kMagic[8] = {'P', 'V', 'C', 'O', 'P', 'I', 'E', 'S'};
// Belongs to the layout Encode writes, and changes with it. Decode refuses another number with the
// same reason as for another build.
constexpr uint32_t kFormat = 1;

// A file's size and time stamp (in nanoseconds); false when it cannot be looked at.
bool Look(const char* file, int64_t& size, int64_t& stamp) {
  struct stat s {};
  if (::stat(file, &s) != 0) return false;
  size = int64_t(s.st_size);
  // Whole nanoseconds in one number, so two stamps compare with a single test: 2 s and 5 ns give
  // 2000000005.
  stamp = int64_t(s.st_mtim.tv_sec) * 1000000000 + int64_t(s.st_mtim.tv_nsec);
  return true;
}

// The build of the game that makes the copies: its program file. Another
// build may make other pixels, so it takes none of this one's copies.
struct Build {
  int64_t size = -1, stamp = -1;
  Build() { Look("/proc/self/exe", size, stamp); }
};

// A checksum over the bytes: sums and sums of sums of their 64-bit words
// in four lanes (a changed, moved or lost word changes it), then the rest.
uint64_t Checksum(std::string_view b) {
  uint64_t sum[4] = {1, 2, 3, 4}, sums[4] = {};
  size_t i = 0;
  for (; i + 32 <= b.size(); i += 32)
    for (size_t k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, b.data() + i + k * 8, 8);
      sum[k] += w;
      sums[k] += sum[k];
    }
  // Starting from the length tells apart inputs that differ only in how many bytes they have. Of
  // 70 bytes, 64 went through the lanes and the last 6 are folded in here one by one.
  uint64_t h = b.size();
  for (; i < b.size(); ++i) h = (h ^ uint8_t(b[i])) * 0x100000001b3u;
  for (size_t k = 0; k < 4; ++k) {
    h = (h ^ sum[k]) * 0x9e3779b97f4a7c15u, h ^= h >> 31;
    h = (h ^ sums[k]) * 0x9e3779b97f4a7c15u, h ^= h >> 31;
  }
  return h;
}

using Bytes::Put;
using Bytes::Take;

// A picture file's name with its size and time stamp now.
void PutFile(std::string& out, const std::string& file) {
  // These stay at -1 when the file cannot be looked at, and TakeFile then never finds it the same.
  int64_t size = -1, stamp = -1;
  Look(file.c_str(), size, stamp);
  Put(out, uint32_t(file.size()));
  out += file;
  Put(out, size);
  Put(out, stamp);
}

// One written by PutFile; same tells whether the file still has that size and stamp.
bool TakeFile(std::string_view& in, std::string& file, bool& same) {
  uint32_t length = 0;
  int64_t size = 0, stamp = 0, nowSize = -1, nowStamp = -1;
  // The length is held against the bytes left before it is used to cut the name out.
  if (!Take(in, length) || length > in.size()) return false;
  file.assign(in.substr(0, length));
  in.remove_prefix(length);
  if (!Take(in, size) || !Take(in, stamp)) return false;
  // A changed or lost file is no failure: the record was still read to its end, and the caller
  // goes on to the next field.
  same = Look(file.c_str(), nowSize, nowStamp) && nowSize == size && nowStamp == stamp;
  return true;
}

}  // namespace

std::string FirstCopies::Encode() const {
  static const Build build;
  std::string out(kMagic, sizeof kMagic);
  Put(out, kFormat);
  Put(out, build.size);
  Put(out, build.stamp);
  Put(out, uint32_t(copies_.size()));
  for (const Copy& c : copies_) {
    PutFile(out, c.file);
    // Bit 0 is flipX and bit 1 is flipY, so a copy flipped both ways is 3 and Decode refuses
    // anything from 4 on.
    Put(out, uint8_t(c.flipX | c.flipY << 1));
    c.spans->Write(out);
  }
  Put(out, uint32_t(outlines_.size()));
  for (const SpriteOutline::Known& k : outlines_) {
    PutFile(out, k.file);
    for (float v :
         {k.rect.x, k.rect.y, k.rect.width, k.rect.height, k.pivot.x, k.pivot.y, k.pixelsPerUnit, k.alphaCutoff})
      Put(out, v);
    Put(out, int32_t(k.maxPoints));
    Put(out, uint32_t(k.points.size()));
    for (Vector2 p : k.points) Put(out, p.x), Put(out, p.y);
  }
  // The sum is worked out before Put appends it, so it covers every byte but its own.
  Put(out, Checksum(out));
  return out;
}

bool FirstCopies::Decode(std::string_view bytes, std::string& why, std::shared_ptr<const void> holder) {
  static const Build build;
  // Whatever goes wrong below, no copies from before are left.
  copies_.clear();
  uint64_t sum = 0;
  if (bytes.size() < sizeof kMagic + sizeof sum || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a file of kept copies";
    return false;
  }
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  // The sum at the end is cut off first, because it was taken over the bytes before it.
  std::string_view in = bytes.substr(0, bytes.size() - sizeof sum);
  if (Checksum(in) != sum) {
    why = "damaged (its checksum is wrong)";
    return false;
  }
  in.remove_prefix(sizeof kMagic);
  uint32_t format = 0, count = 0;
  int64_t programSize = 0, programStamp = 0;
  // The build is compared before any copy is read, so the layout of the records below is known to
  // be this program's own.
  if (!Take(in, format) || format != kFormat || !Take(in, programSize) || !Take(in, programStamp) ||
      programSize != build.size || programStamp != build.stamp) {
    why = kOtherBuild;
    return false;
  }
  std::vector<Copy> read;
  bool ok = Take(in, count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    Copy c;
    bool same = false;
    uint8_t flips = 0;
    ok = TakeFile(in, c.file, same) && Take(in, flips) && flips < 4;
    std::optional<SpanPicture> spans;
    // Read even when the picture has changed, since the records lie end to end with no length to
    // skip by.
    if (ok) spans = SpanPicture::Read(in, holder);
    ok = ok && spans;
    if (!ok) break;
    // A picture changed since: its copy is left out.
    if (!same) continue;
    c.flipX = flips & 1, c.flipY = flips & 2;
    c.spans = std::make_shared<const SpanPicture>(std::move(*spans));
    read.push_back(std::move(c));
  }
  std::vector<SpriteOutline::Known> outlines;
  ok = ok && Take(in, count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    SpriteOutline::Known k;
    bool same = false;
    uint32_t points = 0;
    int32_t maxPoints = 0;
    ok = TakeFile(in, k.file, same);
    for (float* v : {&k.rect.x, &k.rect.y, &k.rect.width, &k.rect.height, &k.pivot.x, &k.pivot.y, &k.pixelsPerUnit,
                     &k.alphaCutoff})
      ok = ok && Take(in, *v);
    // A point takes 8 bytes, so 80 bytes left allow 10 points at most, and a larger count fails
    // before the loop begins.
    ok = ok && Take(in, maxPoints) && Take(in, points) && points <= in.size() / 8;
    k.maxPoints = maxPoints;
    for (uint32_t p = 0; ok && p < points; ++p) {
      Vector2 at;
      ok = Take(in, at.x) && Take(in, at.y);
      k.points.push_back(at);
    }
    if (ok && same) outlines.push_back(std::move(k));
  }
  // Bytes left over count as damage too: the lists must end exactly where the checksum began.
  if (!ok || !in.empty()) {
    why = "damaged (its copies do not read)";
    return false;
  }
  copies_ = std::move(read);
  outlines_ = std::move(outlines);
  return true;
}

bool FirstCopies::Read(const std::string& path, std::string& why) {
  // The reason for every failure before Decode, which sets its own. After a success why means
  // nothing.
  why = kNotThere;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat s {};
  void* mapped = MAP_FAILED;
  // An empty file or a folder is treated as not there; a mapping of no bytes would fail in any
  // case. The mapping stays valid after the descriptor is closed.
  if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_size > 0)
    mapped = ::mmap(nullptr, size_t(s.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  // The copies taken draw from the mapped file, which goes with the last of them.
  const size_t length = size_t(s.st_size);
  // When Decode fails, no copy shares the holder and the mapping goes as this function returns.
  std::shared_ptr<const void> holder(mapped, [length](const void* at) { ::munmap(const_cast<void*>(at), length); });
  return Decode(std::string_view(static_cast<const char*>(mapped), length), why, holder);
}

bool FirstCopies::Write(const std::string& path, std::string& why) const {
  std::string fresh = path + ".new";
  {
    // The inner block closes the stream before the rename. Until then the file at path is
    // untouched, so a failed write costs only the new one, which is removed.
    std::ofstream f(fresh, std::ios::binary | std::ios::trunc);
    std::string bytes = Encode();
    if (!f || !f.write(bytes.data(), std::streamsize(bytes.size())) || !f.flush()) {
      why = "cannot write " + fresh;
      std::remove(fresh.c_str());
      return false;
    }
  }
  std::error_code ec;
  // The rename replaces an older file in one step, so a reader finds either the old bytes or the
  // new, never half of them. With ec a failure is reported instead of thrown.
  std::filesystem::rename(fresh, path, ec);
  if (ec) {
    why = "cannot put " + fresh + " in place: " + ec.message();
    std::remove(fresh.c_str());
    return false;
  }
  return true;
}

void FirstCopies::Add(Copy copy) {
  // Encode and Find use spans without a test, so a copy without them must not get in; one without
  // a file name is dropped as well.
  if (copy.spans && !copy.file.empty()) copies_.push_back(std::move(copy));
}

std::shared_ptr<const SpanPicture> FirstCopies::Find(const std::string& file, int w, int h, bool flipX,
                                                     bool flipY) const {
  // The first match wins, as Add does not look for duplicates. The name is compared last, after
  // the cheaper tests.
  for (const Copy& c : copies_)
    if (c.flipX == flipX && c.flipY == flipY && c.spans->width() == w && c.spans->height() == h && c.file == file)
      return c.spans;
  return nullptr;
}

std::vector<std::string> FirstCopies::Files() const {
  std::vector<std::string> files;
  // One entry per copy, so a picture kept at two sizes is named twice.
  for (const Copy& c : copies_) files.push_back(c.file);
  return files;
}
