#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/io/CloudSaves.h"
#include "platform/io/FileStore.h"

// A cloud saved-game service that keeps each saved game as one file in a
// folder: a short text header (description, played time, last commit) and
// then the game's bytes. There is one copy of each game, so there is never a
// conflict to resolve and the data source does not matter. Signing in
// succeeds unless refuseSignIn is set, which stands for a player who declines
// (a player already signed in stays signed in).
// A commit replaces the file atomically, as the save files are.
class FolderCloudSaves : public CloudSaves {
 public:
  explicit FolderCloudSaves(std::string folder, FileSystem& disk = FileSystem::Disk());

  void Authenticate(SignInDone done) override;
  void SignOut() override;
  bool IsAuthenticated() const override { return signedIn; }

  void OpenWithAutomaticConflictResolution(const std::string& filename, SavedGameDataSource source,
                                           SavedGameConflictStrategy strategy, OpenDone done) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                    std::vector<std::uint8_t> data, CommitDone done) override;

  std::string Where() const override { return folder; }

  const std::string& Folder() const { return folder; }
  // The file that holds the saved game of this name.
  std::string PathOf(const std::string& filename) const;
  // Saved-game names become file names, so only plain names are taken:
  // 1 to 100 letters, digits, '-', '_' and '.', not starting with '.'.
  static bool IsValidName(const std::string& filename);

  bool refuseSignIn = false;
  // Made because nothing else was chosen: signing in asks for a server account.
  bool standIn = false;
  bool AsksForAccount() const override { return standIn; }

  // One stored game: its metadata and bytes. False if the file is damaged.
  struct Stored {
    std::string description;
    double totalTimePlayedSeconds = 0;
    double lastModified = 0;
    std::vector<std::uint8_t> data;
  };
  static std::vector<std::uint8_t> Encode(const Stored& game);
  static bool Decode(const std::vector<std::uint8_t>& bytes, Stored& out);

 private:
  enum class Loaded { Missing, Ok, Damaged, Unreadable };
  Loaded Load(const std::string& filename, Stored& out);
  SavedGameMetadata Describe(const std::string& filename, const Stored& stored, bool open, std::uint64_t openId) const;
  // Success if the game is an open handle of ours and the player is signed in.
  SavedGameRequestStatus CheckHandle(const SavedGameMetadata& game) const;

  std::string folder;
  FileStore store;
  bool signedIn = false;
  std::uint64_t nextOpenId = 1;
  // Open handles: opening id to saved-game name.
  std::map<std::uint64_t, std::string> openGames;
};
