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

enum class SavedGameRequestStatus {
  Success,
  AuthenticationError,  // not signed in, or the server refused the password
  BadInputError,
  InternalError,
  TimeoutError,
  NetworkError,      // the server could not be reached
  StorageFullError,  // the server has no room left
  ConflictError,     // another device saved since this one last saved or loaded
};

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
  // The service's tag of the copy it holds (empty: never written, or a
  // service without versions).
  std::string version;
  // The short description saved beside the game's bytes (empty if none).
  std::string summary;
};

// What a commit changes in the metadata; an empty optional leaves it as it is.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<double> totalTimePlayedSeconds;
  std::optional<std::vector<std::uint8_t>> coverImage;
  std::optional<std::string> summary;
  // Replace the copy this handle was opened on even if this device never
  // saw it (the player chose this device's game over the cloud's).
  bool replaceOpenedCopy = false;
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
  // Replaces the saved game's bytes and applies the metadata change. A
  // service with versions replaces only the copy this device last saved or
  // loaded (or none, if it never did); any other ends in ConflictError with
  // the cloud's copy described in the answer, which is then an open handle
  // on that copy.
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<std::uint8_t> data, CommitDone done) = 0;
  // This device now holds the copy that was read through `game`: later
  // commits replace that one.
  virtual void Adopt(const SavedGameMetadata& game) { (void)game; }
  // Why the last sign-in failed (Success if it did not).
  virtual SavedGameRequestStatus SignInStatus() const { return SavedGameRequestStatus::Success; }
  // Whether signing in needs an account from the player first (a server
  // address, user and password) rather than a plain sign-in.
  virtual bool AsksForAccount() const { return false; }
  // Where the saved games are kept, for the log.
  virtual std::string Where() const = 0;

  // The service the game uses. Until one is set, one is made on first use:
  // the WebDAV account stored in the data folder if the player signed in to
  // one, otherwise a folder service in the default folder (below).
  static CloudSaves& Active();
  static void SetActive(std::unique_ptr<CloudSaves> service);
  // The folder for the default service: "cloud" beside the data folder,
  // unless UseFolder chose another (the --cloud-dir option).
  static std::string DefaultFolder();
  static void UseFolder(const std::string& folder);
  // Uses the WebDAV folder at `url`, which names the user
  // (http://USER@HOST:PORT/PATH/) and no password (the --cloud-url option).
  // False with the reason if the address is not such a one.
  static bool UseServer(const std::string& url, const std::string& password, std::string& error);
  // What is wrong with a --cloud-url address, if anything.
  static std::optional<std::string> ServerAddressProblem(const std::string& url);
  // The service UseServer makes, or nothing with the reason.
  static std::unique_ptr<CloudSaves> ForServer(const std::string& url, const std::string& password, std::string& error);

  // Runs the answers queued so far; answers queued while they run wait for
  // the next delivery. The scene calls this before each frame's Update.
  static void DeliverAnswers();
  static std::size_t PendingAnswers();
  // Delivers answers as they come until no request is waiting for one (the
  // chains they start included), for at most `seconds`: a game that quits
  // right after a save still hears how it ended. False if time ran out.
  static bool Settle(double seconds);
  // Forgets queued answers unrun (tests, between scenes).
  static void DropAnswers();

 protected:
  // Queues fn to run at the next delivery (on the game thread).
  static void Answer(std::function<void()> fn);
  // On the game thread, before a request whose answer will come from
  // another thread: makes sure the answers are delivered.
  static void ExpectAnswer();
  // From any thread: queues fn, the answer to one request announced with
  // ExpectAnswer, for the next delivery on the game thread.
  static void AnswerFromAnyThread(std::function<void()> fn);
};
