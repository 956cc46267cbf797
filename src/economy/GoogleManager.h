#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/UserRecords.h"
#include "platform/core/Component.h"

// Signs the player in to the cloud saved-game service and keeps the whole
// player state as one saved game: saving sends a snapshot of every record
// list; loading replaces the local state with it, writes every save file and
// quits, so the next launch starts from it. Keeps no state of its own.
class GoogleManager : public Behaviour<GoogleManager> {
 public:
  static constexpr const char* kSavedGameName = "Purrvale";

  // How a request ended, for the screen (the log keeps its own lines).
  enum class Report { SignedIn, SignInFailed, OpenFailed, Saved, SaveFailed, LoadFailed, NothingSaved, Damaged, Loaded };
  // Told every outcome on the game thread; wired by the options page.
  static inline std::function<void(Report)> onReport;

  void Awake() override;

  void GGLogIn();
  void GGLogOut();
  bool CheckLogin();
  void SaveCloud();
  void LoadCloud();

  // The whole player state as it stands, for the saved game.
  static UserTotalData CurrentTotalData();
  // Replaces the local state with a saved game's bytes, saves and quits.
  // Bytes that are empty or do not read as a whole state change nothing;
  // the reason is logged and false returned.
  static bool LoadFromBytes(const std::vector<std::uint8_t>& bytes);
};
