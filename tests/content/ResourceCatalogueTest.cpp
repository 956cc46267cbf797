// Walks the game tables and the generated resource folder: every picture the
// sprite catalogue looks up must exist for every id of the tables, every
// animation must match what its cat's row promises, every picture must be
// listed in the manifest with sane values, and every sound group must have
// its clips.

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "content/SoundSetup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "startup/CsvReader.h"

namespace fs = std::filesystem;

namespace {

// Root of the generated pictures and sounds; the paths in the manifest are relative to it.
const fs::path kResources = PURRVALE_RESOURCE_DIR;
const fs::path kTables = fs::path(PURRVALE_ASSET_DIR) / "CsvFiles";

// The rows of a table as column name -> cell.
std::vector<std::map<std::string, std::string>> ReadRows(const std::string& table) {
  std::ifstream in(kTables / (table + ".csv"), std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  std::string text = csv::PrepareText(raw.str());
  // The lines are views, not copies, so text has to live as long as they are used.
  std::vector<std::string_view> lines;
  csv::SplitAt(text, '\n', lines);
  std::vector<std::map<std::string, std::string>> rows;
  // A missing file ends here too, as an empty table. The tests assert that their tables have rows,
  // since a loop over none would pass without checking a thing.
  if (lines.empty()) return rows;
  std::vector<std::string> header = GenerateLineSplit(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string> cells = GenerateLineSplit(lines[i]);
    std::map<std::string, std::string> row;
    // Cells beyond the header are dropped, and a short row simply lacks its last columns; reading
    // one of those with row["..."] gives an empty string.
    for (size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c];
    rows.push_back(row);
  }
  return rows;
}

// What the header of a picture tells. The size stays 0 by 0 when the file is missing or is not a
// PNG.
struct Png {
  bool ok = false;
  uint32_t width = 0, height = 0;
};

// Reads only the first 24 bytes: the signature (8), the length and type of the first chunk (8),
// then width and height, four bytes each with the highest first. The bytes 00 00 02 1C give 0x21C
// = 540. The pixels are not decoded, so ok vouches for the header alone.
Png ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Png png;
  // A file shorter than 24 bytes leaves the stream failed, so it is turned down before its bytes
  // are compared.
  if (!in || !std::equal(sig, sig + 8, head.begin())) return png;
  auto be = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  png.width = be(16);
  png.height = be(20);
  png.ok = png.width > 0 && png.height > 0;
  return png;
}

// Frames of a sprite set: the folder's 0.png, 1.png, ... with no gaps, all
// of one size. Returns the frame count; failures are reported.
int FrameCount(const std::string& set) {
  fs::path dir = kResources / set;
  // A missing folder counts as 0 frames without a failure, because some callers check that a set
  // is absent.
  if (!fs::is_directory(dir)) return 0;
  int files = 0;
  // The files are counted first and then opened by number, which is how a gap shows: with 0.png,
  // 1.png and 3.png the count is 3, and frame 2 is reported missing.
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().extension() == ".png";
  Png first;
  for (int i = 0; i < files; ++i) {
    Png png = ReadPng(dir / (std::to_string(i) + ".png"));
    EXPECT_TRUE(png.ok) << set << ": frame " << i << " missing or not a PNG";
    if (i == 0) first = png;
    EXPECT_TRUE(png.width == first.width && png.height == first.height)
        << set << ": frame " << i << " differs in size from frame 0";
  }
  return files;
}

// Takes a path below the resource folder without its extension. A missing picture does not stop
// the test, so one run reports the others as well.
void ExpectPicture(const std::string& path) {
  EXPECT_TRUE(ReadPng(kResources / (path + ".png")).ok) << path << ".png is missing or not a PNG";
}

// Checks both ways: an animation the row names must have frames, and one it does not name must
// have none. A set counts as an animation from two frames on.
TEST(ResourceCatalogue, EveryCatHasTheAnimationsItsRowPromises) {
  auto cats = ReadRows("CatData_Cat");
  ASSERT_FALSE(cats.empty()) << "no cat table under " << kTables;
  const char* slots[] = {"A", "B", "C", "D"};
  for (auto& row : cats) {
    std::string id = row["ID"];
    SCOPED_TRACE("cat " + id + " Anims \"" + row["Anims"] + "\"");
    std::vector<std::string> anims;
    // NONE becomes an empty text and so yields no words. Only a leading "sit" is special; the
    // words after it are counted, not read. "sit x y" gives two extras, so slots A and B must have
    // frames while C and D must be empty.
    std::stringstream words(row["Anims"] == "NONE" ? "" : row["Anims"]);
    for (std::string w; words >> w;) anims.push_back(w);
    bool sit = !anims.empty() && anims[0] == "sit";
    size_t extras = anims.size() - (sit ? 1 : 0);
    // There are four slots, so a fifth extra would go unchecked by the loop below.
    ASSERT_LE(extras, 4u);
    EXPECT_GT(FrameCount("CatAnim/Idles/" + id), 1);
    EXPECT_GT(FrameCount("CatAnim/Walks/" + id + "walk"), 1);
    if (sit)
      EXPECT_GT(FrameCount("CatAnim/Sits/" + id + "sit"), 1);
    else
      EXPECT_EQ(FrameCount("CatAnim/Sits/" + id + "sit"), 0);
    for (size_t k = 0; k < 4; ++k) {
      std::string set = std::string("CatAnim/Extras") + slots[k] + "/" + id + "Extra" + slots[k];
      if (k < extras)
        EXPECT_GT(FrameCount(set), 1) << set;
      else
        EXPECT_EQ(FrameCount(set), 0) << set;
    }
    ExpectPicture("Sprites/CatIcons/" + id);
  }
}

TEST(ResourceCatalogue, EveryBuildingObjectAndFixedPictureExists) {
  auto buildings = ReadRows("CatData_Building");
  ASSERT_FALSE(buildings.empty());
  for (auto& row : buildings) {
    EXPECT_GT(FrameCount("Sprites/Buildings/" + row["ID"]), 1) << "building " << row["ID"];
    ExpectPicture("Sprites/BuildingIcons/" + row["ID"]);
  }
  // One frame is enough for a wreck, while a building needs at least two.
  for (const char* wreck : {"Small", "Middle", "Big", "TwoOne"}) {
    EXPECT_GT(FrameCount(std::string("Sprites/Wrecks/") + wreck), 0) << wreck;
  }
  auto objects = ReadRows("CatData_Object");
  ASSERT_FALSE(objects.empty());
  for (auto& row : objects) {
    ExpectPicture("Sprites/ObjectInstall/" + row["ID"]);
    ExpectPicture("Sprites/ObjectIcons/" + row["ID"]);
  }
  for (int item = 0; item < 4; ++item) {
    ExpectPicture("Sprites/Items/" + std::to_string(item));
    ExpectPicture("Sprites/BubbleItems/" + std::to_string(item));
  }
  for (const char* ui : {"SoundOn", "SoundOff", "RequestBubble", "ReadyBubble", "PopupBg", "Panel", "Button", "Tab",
                         "TabActive", "StarOn", "StarOff", "GaugeBg", "GaugeFill", "Close"}) {
    ExpectPicture(std::string("Sprites/UI/") + ui);
  }
  ExpectPicture("Sprites/Garden/Ground/0");
  for (const char* garden : {"Lake", "FootprintCell", "GridCell"}) {
    ExpectPicture(std::string("Sprites/Garden/") + garden);
  }
  ExpectPicture("Sprites/Garden/Grass/0");
  ExpectPicture("Sprites/Garden/Trees/0");
}

// The comparison runs in both directions: each listed path must have its picture, and then each
// picture found in the two folders must have been listed.
TEST(ResourceCatalogue, TheManifestListsExactlyThePicturesWithSaneValues) {
  std::ifstream in(kResources / "sprites.tsv");
  ASSERT_TRUE(in) << "no sprites.tsv in " << kResources;
  std::set<std::string> listed;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream cells(line);
    std::string path;
    double px, py, ppu;
    std::array<int, 4> border{};
    // Extraction splits at white space, so a path with a space in it would shift the values and
    // fail the line, as would a line with fewer than eight cells.
    cells >> path >> px >> py >> ppu >> border[0] >> border[1] >> border[2] >> border[3];
    ASSERT_FALSE(cells.fail()) << "bad manifest line: " << line;
    EXPECT_TRUE(listed.insert(path).second) << path << " listed twice";
    EXPECT_GT(ppu, 0) << path;
    Png png = ReadPng(kResources / (path + ".png"));
    EXPECT_TRUE(png.ok) << path << " is listed but missing";
    // Borders 0 and 2 share the width, 1 and 3 the height. Opposite borders that add up to more
    // than the picture would overlap. A missing picture has size 0, so here it fails again if it
    // has borders.
    EXPECT_LE(border[0] + border[2], static_cast<int>(png.width)) << path;
    EXPECT_LE(border[1] + border[3], static_cast<int>(png.height)) << path;
  }
  for (const char* root : {"CatAnim", "Sprites"}) {
    for (const auto& e : fs::recursive_directory_iterator(kResources / root)) {
      if (e.path().extension() != ".png") continue;
      // Brings the file's path into the manifest's form: relative, without extension, with forward
      // slashes on each platform.
      std::string rel = fs::relative(e.path(), kResources).replace_extension().generic_string();
      EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }
  }
}

TEST(ResourceCatalogue, TheGroundTilesOverlapTheirNeighbours) {
  // Each tile's place in picture pixels around the shared origin (y up).
  struct Tile {
    double left, right, bottom, top;
  };
  // The keys are rounded to whole pixels, so that tiles whose tops differ by a tiny fraction still
  // land in the same row.
  std::map<double, std::vector<Tile>> rows;  // by top edge
  std::ifstream in(kResources / "sprites.tsv");
  for (std::string line; std::getline(in, line);) {
    // Finding the prefix at position 0 means the line starts with it; this also passes over
    // comment lines.
    if (line.rfind("Sprites/Garden/Ground/", 0) != 0) continue;
    std::stringstream cells(line);
    std::string path;
    double px, py;
    cells >> path >> px >> py;
    Png png = ReadPng(kResources / (path + ".png"));
    ASSERT_TRUE(png.ok) << path;
    // px and py place the shared origin as fractions of the tile's size, and may lie outside it.
    // For tiles 100 wide, px 0.5 spans -50 to 50 and px -0.49 spans 49 to 149, so those two
    // overlap by one pixel.
    Tile t{-px * png.width, (1 - px) * png.width, -py * png.height, (1 - py) * png.height};
    rows[std::round(t.top)].push_back(t);
  }
  // With fewer than two rows there would be no neighbours above or below to compare.
  ASSERT_GE(rows.size(), 2u) << "the ground is not in tiles";
  // Edges drawn a rounding pixel apart must still meet: neighbours share at least a pixel.
  const std::vector<Tile>* above = nullptr;
  // The map is sorted by rising top edge and y points up, so walking it backwards goes from the
  // highest row down, and above is the row just over this one.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // A sorted copy puts side neighbours next to each other and leaves the map as it was.
    std::vector<Tile> row = it->second;
    std::sort(row.begin(), row.end(), [](const Tile& a, const Tile& b) { return a.left < b.left; });
    ASSERT_GE(row.size(), 2u);
    for (size_t i = 1; i < row.size(); ++i) EXPECT_GE(row[i - 1].right - row[i].left, 1.0) << "row at " << it->first;
    if (above) {
      EXPECT_GE(row[0].top - above->front().bottom, 1.0) << "row at " << it->first;
    }
    // Points into the map, which no longer changes, so it stays valid for the next round.
    above = &it->second;
  }
}

// Decoded 16-bit sound. Samples of the channels alternate, so the length divides by both channels
// and rate: 88,200 samples in stereo at 44,100 Hz last one second. When not ok it reports 0 rather
// than divide by zero channels.
struct Wav {
  bool ok = false;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const { return ok ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

// Walks the chunks of a RIFF file, taking the format from "fmt " and the samples from "data", and
// skipping other chunks. It stays not ok for a format other than 16-bit PCM.
Wav ReadWav(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // The lowest byte is stored first, so the loop starts from the last one and shifts it up.
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
  };
  auto u16 = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
  // The first chunk follows the 12 bytes of "RIFF", the file's size and "WAVE".
  size_t at = 12;
  bool fmt = false;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = u32(at + 4);
    // A chunk that claims more bytes than the file holds ends the walk before its contents are
    // read.
    if (at + 8 + size > bytes.size()) return wav;
    if (id == "fmt " && size >= 16) {
      // Format code 1 is plain PCM. The data chunk is only accepted once this has been seen, so
      // "fmt " has to come first.
      fmt = u16(at + 8) == 1;
      wav.channels = u16(at + 10);
      wav.rate = static_cast<int>(u32(at + 12));
      wav.bits = u16(at + 22);
    } else if (id == "data" && fmt && wav.bits == 16 && wav.channels > 0) {
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<int16_t>(u16(at + 8 + 2 * i));
      }
      wav.ok = true;
    }
    // Chunks are padded to an even size, and the pad byte is not part of size: a chunk of 5 bytes
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wav;
}

// An effect's samples as the game plays them: a WAV as stored, an Ogg Vorbis
// file decoded whole by the mixer (not ok without one).
Wav ReadEffect(const fs::path& file) {
  if (file.extension() != ".ogg") return ReadWav(file);
  Wav wav;
  float seconds = 0.0f;
  auto* chunk = static_cast<Mix_Chunk*>(AudioMixer::Load(file.string().c_str(), seconds));
  if (!chunk) return wav;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The rate and channel count are those of the open mixer, not read from the file.
  Mix_QuerySpec(&rate, &format, &channels);
  if (format == AUDIO_S16SYS && channels > 0) {
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, so half of it is the number of samples. They are copied into the result
    // because the chunk is freed right after.
    wav = {true, channels, rate, 16, std::vector<int16_t>(samples, samples + chunk->alen / 2)};
  }
  AudioMixer::Free(chunk);
  return wav;
}

// Every clip of every sound group, 16-bit 44.1 kHz without clipping; the
// loops join without a jump. Short effects are WAV, the long lake loop Ogg
// Vorbis (an effect all the same: decoded whole, never streamed).
TEST(ResourceCatalogue, EverySoundGroupHasItsClips) {
  // What a folder of effects must hold: at least so many clips, each within the given length in
  // seconds, and loop set where the end has to join the start.
  struct Group {
    std::string folder;
    int atLeast;
    double minSeconds, maxSeconds;
    bool loop;
    std::string ext = ".wav";
  };
  const Group groups[] = {
      {"Cats", 3, 0.2, 3, false},      {"Water", 3, 0.2, 3, false}, {"Crumbling", 2, 0.3, 4, false},
      {"BtnTouch", 4, 0.05, 1, false}, {"Coin", 3, 0.2, 2, false},  {"Lake", 1, 10, 120, true, ".ogg"},
  };
  for (const Group& g : groups) {
    // Counts numbered files up to the first gap, so with 0, 1 and 3 present the count is 2 and the
    // last is not looked at.
    int count = 0;
    while (fs::exists(kResources / "Audio" / g.folder / (std::to_string(count) + g.ext))) ++count;
    EXPECT_GE(count, g.atLeast) << "Audio/" << g.folder;
    for (int i = 0; i < count; ++i) {
      std::string name = "Audio/" + g.folder + "/" + std::to_string(i) + g.ext;
      AudioClip* clip = AudioClip::Load((kResources / name).string());
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_FALSE(clip->streamed()) << name;
      if (g.ext == ".ogg" && !AudioMixer::Ready()) {
        // Without a mixer only the header tells: the length.
        EXPECT_GE(clip->length(), g.minSeconds) << name;
        EXPECT_LE(clip->length(), g.maxSeconds) << name;
        continue;
      }
      Wav wav = ReadEffect(kResources / name);
      ASSERT_TRUE(wav.ok) << name << " is not 16-bit PCM";
      // The length the clip reports is compared with the one worked out from its samples, allowing
      // 10 ms.
      EXPECT_NEAR(clip->length(), wav.Seconds(), 0.01) << name;
      EXPECT_EQ(wav.rate, 44100) << name;
      EXPECT_GE(wav.Seconds(), g.minSeconds) << name;
      EXPECT_LE(wav.Seconds(), g.maxSeconds) << name;
      int clipped = 0, peak = 0;
      for (int16_t s : wav.samples) {
        // The sample is widened to int before abs, so -32768 becomes 32768 and counts as clipped
        // too.
        clipped += std::abs(s) >= 32767;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
      }
      EXPECT_EQ(clipped, 0) << name << " clips";
      EXPECT_GT(peak, 3000) << name << " is nearly silent";
      if (g.loop) {
        for (int c = 0; c < wav.channels; ++c) {
          // Compares the first and last sample of the same channel. With 8 samples in stereo,
          // channel 1 compares samples[1] with samples[8 - 2 + 1] = samples[7].
          int first = wav.samples[c], last = wav.samples[wav.samples.size() - wav.channels + c];
          EXPECT_LT(std::abs(first - last), 1500) << name << " jumps where it loops";
        }
      }
    }
  }
}

// The music is Ogg Vorbis, streamed while it plays: each track a minute or
// more, a small part of its size as WAV, and never decoded whole.
TEST(ResourceCatalogue, TheMusicIsOggVorbisStreamedAsItPlays) {
  int count = 0;
  while (fs::exists(kResources / "Audio/Music" / (std::to_string(count) + ".ogg"))) ++count;
  EXPECT_GE(count, 2);
  // A WAV beside the Ogg would mean the large form of the track is still being shipped.
  EXPECT_FALSE(fs::exists(kResources / "Audio/Music/0.wav"));
  for (int i = 0; i < count; ++i) {
    const fs::path file = kResources / "Audio/Music" / (std::to_string(i) + ".ogg");
    SCOPED_TRACE(file.string());
    AudioClip* clip = AudioClip::Load(file.string(), AudioClip::Use::Music);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->streamed());
    // The size limit below grows with the length: a track of 60 s must stay under 60 * 176400 / 5
    // = 2,116,800 bytes.
    EXPECT_GE(clip->length(), 60);
    EXPECT_LE(clip->length(), 600);
    // 16-bit stereo at 44.1 kHz would take 176,400 bytes a second.
    EXPECT_LT(double(fs::file_size(file)), clip->length() * 176400 / 5);
  }
  // The check on count does not stop the test, so without a track it ends here instead of loading
  // a file that does not exist.
  if (count == 0) return;
  AudioClip* track = AudioClip::Load((kResources / "Audio/Music/0.ogg").string(), AudioClip::Use::Music);
  GameObject* player = GameObject::Create("Music");
  auto* source = player->AddComponent<AudioSource>();
  source->clip = track;
  source->loop = true;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The source must count as playing even without a mixer; only the question of which channel
  // carries it needs one.
  if (AudioMixer::Ready()) {
    EXPECT_TRUE(AudioMixer::Sounding(AudioMixer::kMusicChannel, source)) << "on the music stream";
  }
  source->Stop();
  // Asked before the object is destroyed, while source can still be used to identify the sound.
  EXPECT_FALSE(AudioMixer::Sounding(AudioMixer::kMusicChannel, source));
  GameObject::Destroy(player);
}

// The game's sounds as the scene loads them: the music streams, the lake's
// Ogg loop is an effect decoded whole, and the two play at once.
TEST(ResourceCatalogue, TheLakeLoopPlaysBesideTheStreamedMusic) {
  SoundManager* sound = BuildSoundManager();
  ASSERT_FALSE(sound->acBGM.empty());
  ASSERT_NE(sound->acLake, nullptr);
  for (AudioClip* track : sound->acBGM) EXPECT_TRUE(track->streamed()) << track->file();
  EXPECT_EQ(fs::path(sound->acLake->file()).extension(), ".ogg");
  EXPECT_FALSE(sound->acLake->streamed());
  // The music starts first, so that the lake is the one that could push it off the stream.
  sound->PlayBGM(0);
  sound->Play_Lake();
  EXPECT_TRUE(sound->asBGM->isPlaying());
  EXPECT_TRUE(sound->asLake->isPlaying());
  if (AudioMixer::Ready()) {
    EXPECT_TRUE(AudioMixer::Sounding(AudioMixer::kMusicChannel, sound->asBGM)) << "the lake took the music stream";
    bool lakeOnAChannel = false;
    // The channel given to the lake is not known here, so channels 0 to 63 are each asked whether
    // they sound for its player.
    for (int channel = 0; channel < 64; ++channel) lakeOnAChannel |= AudioMixer::Sounding(channel, sound->asLake);
    EXPECT_TRUE(lakeOnAChannel);
  }
  // The scene frees the music's timer with the manager.
  SoundManager::instance = nullptr;
  Scene::Current().Clear();
}

}  // namespace
