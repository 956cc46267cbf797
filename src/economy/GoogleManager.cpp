/*
 * Every cloud save or load goes through the same chain of callbacks: authenticate, open the one
 * saved game, then commit or read, and a failed step reports its outcome and ends the chain. The
 * callbacks capture nothing, so the player state is looked up through DataManager::instance when
 * they run, not when the request is made. Loading decodes the whole stream into a separate value
 * first, and only then replaces the local state, writes it out and quits.
 */
#include "economy/GoogleManager.h"

#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "platform/io/CloudSaves.h"
#include "platform/core/Device.h"
#include "platform/io/FolderCloudSaves.h"
#include "platform/io/Log.h"

namespace {

void OpenSavedGame(CloudSaves::OpenDone done) {
  CloudSaves::Active().OpenWithAutomaticConflictResolution(GoogleManager::kSavedGameName,
                                                           SavedGameDataSource::ReadCacheOrNetwork,
                                                           SavedGameConflictStrategy::UseLastKnownGood,
                                                           std::move(done));
}

// With no listener wired the report is dropped; calling an empty std::function would throw.
void Tell(GoogleManager::Report report) {
  if (GoogleManager::onReport) GoogleManager::onReport(report);
}

}  // namespace

void GoogleManager::Awake() {
  CloudSaves& cloud = CloudSaves::Active();
  // The cast gives null for any other kind of cloud service, so the folder is logged only when
  // saved games really are kept in one.
  if (auto* folder = dynamic_cast<FolderCloudSaves*>(&cloud))
    Log::Info("cloud: saved games are kept in " + folder->Folder());
  GGLogIn();
}

void GoogleManager::GGLogIn() {
  CloudSaves::Active().Authenticate(
      [](bool signedIn) { Tell(signedIn ? Report::SignedIn : Report::SignInFailed); });
}

void GoogleManager::GGLogOut() { CloudSaves::Active().SignOut(); }

bool GoogleManager::CheckLogin() { return CloudSaves::Active().IsAuthenticated(); }

void GoogleManager::SaveCloud() {
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (!signedIn) return Tell(Report::SignInFailed);
    OpenSavedGame([](SavedGameRequestStatus status, const SavedGameMetadata& game) {
      // CurrentTotalData dereferences the instance without a test, so a missing DataManager has to
      // stop here; it is reported as OpenFailed too.
      if (status != SavedGameRequestStatus::Success || !DataManager::instance) return Tell(Report::OpenFailed);
      SavedGameMetadataUpdate noChange;
      // The snapshot is taken once the game is open, so it includes changes made while sign-in and
      // opening were under way.
      std::vector<std::uint8_t> bytes = EncodeRawStream(SaveRoot(CurrentTotalData()));
      CloudSaves::Active().CommitUpdate(game, noChange, std::move(bytes),
                                        [](SavedGameRequestStatus committed, const SavedGameMetadata&) {
                                          if (committed == SavedGameRequestStatus::Success) {
                                            Log::Info("Save!!");
                                            Tell(Report::Saved);
                                          } else {
                                            Log::Info("Save Fail!!");
                                            Tell(Report::SaveFailed);
                                          }
                                        });
    });
  });
}

void GoogleManager::LoadCloud() {
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (!signedIn) return Tell(Report::SignInFailed);
    OpenSavedGame([](SavedGameRequestStatus status, const SavedGameMetadata& game) {
      if (status != SavedGameRequestStatus::Success) return Tell(Report::OpenFailed);
      CloudSaves::Active().ReadBinaryData(game, [](SavedGameRequestStatus read, const std::vector<std::uint8_t>& bytes) {
        if (read != SavedGameRequestStatus::Success) {
          Log::Info("Load Fail!!");
          return Tell(Report::LoadFailed);
        }
        Log::Info("Load!!");
        LoadFromBytes(bytes);
      });
    });
  });
}

UserTotalData GoogleManager::CurrentTotalData() {
  DataManager& d = *DataManager::instance;
  return UserTotalData(d.uAchivement, d.uBobberData, d.uBuffData, d.uBuildingData, d.uCatData, d.uFishingSkillData,
                       d.uInstallObjectData, d.uObjectData, d.uItemData, d.uTutorialData, d.uDailyQuest);
}

bool GoogleManager::LoadFromBytes(const std::vector<std::uint8_t>& bytes) {
  // This is the one refusal that sends no report and logs nothing.
  if (!DataManager::instance) return false;
  // Empty data is told apart from a damaged stream, so that the player hears NothingSaved rather
  // than Damaged.
  if (bytes.empty()) {
    Log::Warning("cloud load: the saved game holds no data yet; the local state is kept");
    Tell(Report::NothingSaved);
    return false;
  }
  Decoded<UserTotalData> decoded = DecodeRawStreamAs<UserTotalData>(bytes);
  if (!decoded) {
    Log::Warning("cloud load: the saved game is not a whole player state (" + decoded.error +
                 "); the local state is kept");
    Tell(Report::Damaged);
    return false;
  }
  // Both records are held by pointer; this keeps a null one from reaching TotalData.
  if (!decoded.value->tutorial || !decoded.value->dailyQuest) {
    Log::Warning("cloud load: the saved game lacks the tutorial or the daily quest record; the local state is kept");
    Tell(Report::Damaged);
    return false;
  }
  // The listener is told before the state is replaced, because the quit below may leave no later
  // chance.
  Tell(Report::Loaded);
  DataManager::instance->TotalData(*decoded.value);
  // The files must be written after TotalData and before quitting, or the next launch would start
  // from the old state.
  DataManager::instance->SaveAllData();
  // A quit hook, when set, takes the place of Device::Quit.
  if (DataManager::instance->hooks.quit)
    DataManager::instance->hooks.quit();
  else
    Device::Quit();
  return true;
}
