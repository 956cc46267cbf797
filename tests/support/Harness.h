#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/io/FolderCloudSaves.h"

class GameObject;

// Boots a scene the way a player starts the game, for tests: a fresh
// temporary data folder (with its cloud folder beside it), a fake wall clock,
// a fixed random seed, a scene that a build function makes (the whole game:
// GameHarness; the economy alone: EconomyHarness) and its start sequence.
// Frames are stepped by hand; the state is read back through the managers'
// instances.
//
//   GameHarness game;                 // booted: the start sequence has run
//   game.RunFor(13);                  // 13 s of frames; the wall clock follows
//   game.AdvanceClock(3600);          // an hour passes with no frame (game closed)
//   game.Restart();                   // quit and launch again on the same files
//
// The scene and the managers are global, so only one harness may live at a time.
class Harness {
 public:
  struct Options {
    // Local wall-clock time of the first launch.
    std::string clock = "2026-12-23 10:00:00";
    std::uint64_t seed = 1;
    // The device's language ("Korean", "English", ...).
    std::string language = "Korean";
    // The cloud service refuses to sign the player in (a player who declines).
    bool refuseSignIn = false;
    // Makes the cloud service of each run instead of the folder one (called
    // once the data folder is set, again at each Restart).
    std::function<std::unique_ptr<CloudSaves>()> cloud;
    // Boot at once; otherwise call Boot() after preparing the data folder.
    bool boot = true;
    // Run the first-run guide as it stands in the saves; otherwise it is
    // ended at boot (not saved), as for a returning player.
    bool tutorial = false;
    // With tutorial: leave a first launch's language question open;
    // otherwise it is answered at boot with the device's language.
    bool askLanguage = false;
  };

  // Makes the scene of one boot.
  using Build = std::function<void(const Options&)>;

  Harness(const Options& options, Build build);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Builds the scene and runs its first frame, in which the start sequence runs.
  void Boot();
  // Ends the run as quitting does (the scene is torn down, pending cloud
  // answers are dropped) and boots again on the same data folder and clock.
  // The cloud client starts signed out; whether it refuses is kept.
  void Restart();
  // Tears the scene down without booting again.
  void Shutdown();

  static constexpr float kFrame = 1.0f / 40.0f;
  void Frame(float dt = kFrame);
  void Frames(int count, float dt = kFrame);
  // A finger pressed at a point of the screen (pixels, y up) and lifted
  // there, a frame each.
  void Tap(Vector2 at);
  // The middle of an interface element on the screen, its layout brought up to date.
  static Vector2 Centre(GameObject* element);
  // Steps frames of kFrame for the given game time; the wall clock moves with them.
  void RunFor(double seconds);
  // Moves the wall clock with no frame, like time passing while the game is closed.
  void AdvanceClock(double seconds);
  // Current wall-clock time stamp (whole seconds).
  double Now() const;

  const std::string& DataFolder() const { return dataFolder_; }
  std::string DataFile(const std::string& name) const { return dataFolder_ + "/" + name; }
  const std::string& CloudFolder() const { return cloudFolder_; }
  // The cloud service of this run (a folder service in CloudFolder(), unless
  // Options::cloud made another).
  // Set refuseSignIn on it before Restart() to refuse from the next boot on.
  FolderCloudSaves& Cloud();
  // True once the game asked to quit (and reset by Boot).
  bool QuitRequested() const;
  bool Booted() const { return booted_; }

 private:
  void MakeCloud();

  Options options_;
  Build build_;
  std::string root_;
  std::string dataFolder_;
  std::string cloudFolder_;
  std::string previousDataFolder_;
  FolderCloudSaves* cloud_ = nullptr;
  bool booted_ = false;
};
