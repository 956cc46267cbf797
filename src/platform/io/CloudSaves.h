#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where an open request may take a saved game from.
enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which copy wins when the service holds two versions of one saved game.
enum class SavedGameConflictStrategy { UseLastKnownGood, UseLongestPlaytime, UseMostRecentlySaved };

enum class SavedGameRequestStatus { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };

const char* ToString(SavedGameRequestStatus status);

// A saved game as the service describes it. An open one is also the handle
// for reading and committing; a commit closes it.
struct SavedGameMetadata {
  std::string filename;
  std::string description;
  double totalTimePlayedSeconds = 0;
  // Wall-clock seconds of the last commit (0 if never written).
  double lastModified = 0;
  bool isOpen = false;
  // The service's own mark for this opening.
  std::uint64_t openId = 0;
};

// What a commit changes in the metadata; an empty optional leaves it as it is.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<double> totalTimePlayedSeconds;
  std::optional<std::vector<std::uint8_t>> coverImage;
};

// The cloud saved-game service: signing the local player in and keeping
// named saved games. Every request answers later, through its callback, on
// the game thread: answers are queued and run at the start of a later frame
// (or by DeliverAnswers), never inside the request itself.
class CloudSaves {
 public:
  using SignInDone = std::function<void(bool success)>;
  using OpenDone = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using ReadDone = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
  using CommitDone = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

  virtual ~CloudSaves() = default;

  virtual void Authenticate(SignInDone done) = 0;
  virtual void SignOut() = 0;
  virtual bool IsAuthenticated() const = 0;

  // Opens (creating it if needed) the saved game with this name.
  virtual void OpenWithAutomaticConflictResolution(const std::string& filename, SavedGameDataSource source,
                                                   SavedGameConflictStrategy strategy, OpenDone done) = 0;
  // The saved game's bytes; a saved game never written holds none.
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) = 0;
  // Replaces the saved game's bytes and applies the metadata change.
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<std::uint8_t> data, CommitDone done) = 0;

  // The service the game uses. Until one is set, a folder service in the
  // default folder (below) is made on first use.
  static CloudSaves& Active();
  static void SetActive(std::unique_ptr<CloudSaves> service);
  // The folder for the default service: "cloud" beside the data folder,
  // unless UseFolder chose another (the --cloud-dir option).
  static std::string DefaultFolder();
  static void UseFolder(const std::string& folder);

  // Runs the answers queued so far; answers queued while they run wait for
  // the next delivery. The scene calls this before each frame's Update.
  static void DeliverAnswers();
  static std::size_t PendingAnswers();
  // Forgets queued answers unrun (tests, between scenes).
  static void DropAnswers();

 protected:
  // Queues fn to run at the next delivery.
  static void Answer(std::function<void()> fn);
};
