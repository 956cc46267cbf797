#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/CloudSummary.h"
#include "economy/UserRecords.h"
#include "platform/core/Component.h"
#include "platform/io/CloudSaves.h"

// Signs the player in to the cloud saved-game service and keeps the whole
// player state as one saved game: saving sends a snapshot of every record
// list with a summary beside it; loading replaces the local state with it,
// writes every save file and restarts the game from them. When another
// device saved since this one last saved or loaded, a save stops and both
// gardens' summaries go to the screen, which asks which one to keep.
class GoogleManager : public Behaviour<GoogleManager> {
 public:
  static constexpr const char* kSavedGameName = "Purrvale";

  // How a request ended, for the screen (the log keeps its own lines).
  enum class Report {
    SignedIn,
    SignInFailed,
    SignedOut,
    OpenFailed,
    Saved,
    SaveFailed,
    LoadFailed,
    NothingSaved,
    Damaged,
    Loaded,
    // Another device's save is in the cloud: localSummary and cloudSummary
    // say what each garden holds; KeepLocal or LoadCloud settles it.
    Conflict,
    // The cloud's garden is described in cloudSummary (this one in
    // localSummary): the screen asks before LoadCloud.
    LoadReady,
  };
  // Told every outcome on the game thread; wired by the options page.
  static inline std::function<void(Report)> onReport;
  // Why the last request failed (Success after one that did not).
  static inline SavedGameRequestStatus lastStatus = SavedGameRequestStatus::Success;
  static inline CloudSummary localSummary;
  static inline CloudSummary cloudSummary;

  void Awake() override;

  void GGLogIn();
  // Signs in to a WebDAV folder (as the options page's form does): checked
  // with one request; once it succeeds the account is kept in the data
  // folder and used from then on, at every launch until GGLogOut.
  void SignInTo(const std::string& folder, const std::string& user, const std::string& password);
  void GGLogOut();
  bool CheckLogin();
  // Whether a sign-in needs the player's server account first (SignInTo).
  bool NeedsAccount();
  void SaveCloud();
  void LoadCloud();
  // Reads the cloud's summary for the question before a load (LoadReady).
  void PeekCloud();
  // After a conflict: this device's garden replaces the cloud's copy that
  // was shown (not one saved later still).
  void KeepLocal();

  // The whole player state as it stands, for the saved game.
  static UserTotalData CurrentTotalData();
  // Replaces the local state with a saved game's bytes, saves and restarts.
  // Bytes that are empty or do not read as a whole state change nothing;
  // the reason is logged and false returned. `game` is the copy they came
  // from, which this device then holds.
  static bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, const SavedGameMetadata* game = nullptr);

 private:
  // Sends this device's garden; replacing: the copy `game` was opened on, even if unseen.
  static void Commit(const SavedGameMetadata& game, bool replacing);
  // The cloud's copy shown with the last conflict.
  static inline std::optional<SavedGameMetadata> conflictCopy;
};
