#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/CloudSaves.h"
#include "platform/io/HttpClient.h"

// A cloud saved-game service on a WebDAV server (a folder of a Nextcloud,
// ownCloud, mod_dav or rclone server). Each saved game NAME is the file
// NAME.nrbf holding its bytes, with NAME.json beside it holding its summary.
// Signing in is one PROPFIND of the folder (made with MKCOL if missing).
//
// The server's version tag (ETag) of the copy this device last saved or
// loaded is kept in a state file, so a commit replaces only that copy: the
// tag is compared before the upload and sent as If-Match (If-None-Match: *
// for the first save), and a server that saw another device's save answers
// ConflictError. Requests run on the HTTP client's thread; their answers are
// delivered on the game thread. The password is never logged.
class WebDavCloudSaves : public CloudSaves {
 public:
  struct Account {
    // The folder's address, without user or password (a '/' is added if missing).
    std::string folder;
    std::string user;
    std::string password;
  };
  // stateFile: where the version tag of this device's copy is kept.
  WebDavCloudSaves(Account account, std::string stateFile, std::unique_ptr<HttpClient> http = HttpClient::Make());
  ~WebDavCloudSaves() override;

  void Authenticate(SignInDone done) override;
  void SignOut() override;
  bool IsAuthenticated() const override;

  void OpenWithAutomaticConflictResolution(const std::string& filename, SavedGameDataSource source,
                                           SavedGameConflictStrategy strategy, OpenDone done) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadDone done) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                    std::vector<std::uint8_t> data, CommitDone done) override;
  void Adopt(const SavedGameMetadata& game) override;
  SavedGameRequestStatus SignInStatus() const override;
  std::string Where() const override;
  // Signed out of a kept account, whose password is forgotten then.
  bool AsksForAccount() const override;

  const std::string& Folder() const { return config_->folder; }
  const std::string& User() const { return config_->user; }
  // The data folder whose stored account this is (see CloudAccount): signing
  // out forgets it there, and the password here. Empty: the account came
  // from the command line and signing out lasts for this run.
  std::string storedIn;
  // The version tag of the copy this device last saved or loaded ("" if none).
  std::string SyncedVersion() const;
  // Summaries larger than this are not read.
  static constexpr std::size_t kMaxSummaryBytes = 64 * 1024;

  // A server's status as a request status.
  static SavedGameRequestStatus StatusOf(const HttpResponse& response);

  struct Config {
    std::string folder;
    std::string user;
    std::string password;
  };
  // What the game thread knows; answers reach it only while the service lives.
  struct State;

 private:
  std::shared_ptr<const Config> config_;
  std::shared_ptr<State> state_;
  std::string stateFile_;
  std::unique_ptr<HttpClient> http_;
};
