// Pictures read ahead on threads of their own, and pixels left spare for the
// next user: the same pixels as reading them in place, and none kept once
// nobody took them.
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteOutline.h"
#include "support/NativeOnly.h"
#include "support/PngFixture.h"

namespace fs = std::filesystem;

namespace {

class SpriteImageTest : public ::testing::Test {
 protected:
  SpriteImageTest() : res_("sprite-image") {}
  void TearDown() override { SpriteImage::DropSpare(); }

  // A picture whose pixels tell where they are and which picture they belong to.
  std::shared_ptr<SpriteImage> Picture(int n, int w = 40, int h = 30) {
    std::string path = "pic" + std::to_string(n);
    res_.Png(path, w, h, [n](int x, int y) { return Color::FromRGBA8(x, y, n, 255); });
    return SpriteImage::FromFile((res_.root() / (path + ".png")).string());
  }
  static bool Shows(const std::vector<uint8_t>& rgba, int n, int w, int h) {
    if (rgba.size() != size_t(w) * size_t(h) * 4) return false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        if (p[0] != x || p[1] != y || p[2] != n || p[3] != 255) return false;
      }
    return true;
  }
  void Remove(const SpriteImage& image) { fs::remove(image.file()); }

  ResourceFixture res_;
};

TEST_F(SpriteImageTest, PicturesReadAheadGiveTheirOwnPixelsAndThoseNotTakenAreDropped) {
  PURRVALE_NATIVE_ONLY("reads on threads");
  std::vector<std::shared_ptr<SpriteImage>> images;
  std::vector<SpriteImage*> raw;
  for (int n = 0; n < 24; ++n) {
    images.push_back(Picture(n));
    raw.push_back(images.back().get());
  }
  SpriteImage::DecodeAhead(raw);
  EXPECT_FALSE(images[0]->HasPixels()) << "pixels read ahead are nobody's until asked for";
  // Several users at once, as the first frame's copies are made: one thread per picture.
  std::vector<std::thread> users;
  std::vector<int> right(12, 0);
  for (int n = 0; n < 12; ++n)
    users.emplace_back([&, n] { right[size_t(n)] = Shows(images[size_t(n)]->Pixels(), n, 40, 30); });
  for (std::thread& t : users) t.join();
  for (int n = 0; n < 12; ++n) EXPECT_TRUE(right[size_t(n)]) << "picture " << n;
  EXPECT_TRUE(images[3]->HasPixels());
  SpriteImage::DropSpare();
  EXPECT_TRUE(images[3]->HasPixels()) << "taken pixels stay with their user";
  for (int n = 12; n < 24; ++n) {
    EXPECT_FALSE(images[size_t(n)]->HasPixels());
    EXPECT_TRUE(Shows(images[size_t(n)]->Pixels(), n, 40, 30)) << "read again when asked, picture " << n;
  }
}

TEST_F(SpriteImageTest, PixelsLeftSpareServeTheNextUserUntilDropped) {
  std::shared_ptr<SpriteImage> image = Picture(7);
  ASSERT_TRUE(Shows(image->Pixels(), 7, 40, 30));
  image->LeaveSpare();
  EXPECT_FALSE(image->HasPixels());
  Remove(*image);  // what comes now comes from memory
  EXPECT_TRUE(Shows(image->Pixels(), 7, 40, 30)) << "the spare pixels";
  image->LeaveSpare();
  SpriteImage::DropSpare();
  EXPECT_TRUE(image->Pixels().empty()) << "dropped: the file is gone";
}

// A tap area shaped from a picture's pixels leaves them for the frame that
// draws the picture, which then does not read the file again.
TEST_F(SpriteImageTest, AnOutlineLeavesItsPixelsForTheNextUser) {
  std::shared_ptr<SpriteImage> image = Picture(9, 48, 32);
  Sprite* sprite = Sprite::Create("outlined", image);
  EXPECT_EQ(SpriteOutline::ConvexHull(*sprite).size(), 4u);
  EXPECT_FALSE(image->HasPixels());
  Remove(*image);
  EXPECT_TRUE(Shows(image->Pixels(), 9, 48, 32));
  image->ReleasePixels();
  EXPECT_TRUE(image->Pixels().empty());
}

}  // namespace

// Outlines worked out before are taken for sprites of the same file and
// rectangle instead of reading the picture; others are worked out.
TEST_F(SpriteImageTest, AKnownOutlineIsTakenWithoutReadingThePicture) {
  std::shared_ptr<SpriteImage> image = Picture(11, 48, 32), other = Picture(12, 48, 32);
  Sprite* sprite = Sprite::Create("known", image);
  Sprite* part = Sprite::Create("known part", image);
  part->rect = {0, 0, 24, 32};
  Sprite* unknown = Sprite::Create("unknown", other);
  const std::vector<Vector2> triangle = {{-1, -1}, {1, -1}, {0, 1}};
  SpriteOutline::Know({{image->file(), sprite->rect, sprite->pivot, sprite->pixelsPerUnit, 0.25f, 12, triangle}});
  const size_t given = SpriteOutline::Given().size(), workedOut = SpriteOutline::WorkedOut();
  Remove(*image);  // the known outline needs no pixels
  EXPECT_EQ(SpriteOutline::ConvexHull(*sprite), triangle);
  EXPECT_TRUE(SpriteOutline::ConvexHull(*part).empty()) << "another rectangle is worked out (from a file gone)";
  EXPECT_EQ(SpriteOutline::ConvexHull(*unknown).size(), 4u);
  EXPECT_EQ(SpriteOutline::Given().size(), given + 3);
  EXPECT_EQ(SpriteOutline::WorkedOut(), workedOut + 2);
  EXPECT_EQ(SpriteOutline::Given()[given].points, triangle);
  SpriteOutline::Know({});
}
