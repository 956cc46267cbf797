/*
 * Moves the whole player state between DataManager and one named cloud save. Saving, peeking and
 * loading each authenticate first, then open the save, and go on inside the callbacks; outcomes
 * reach the interface through Tell. A commit that meets a newer or different cloud copy keeps that
 * copy in conflictCopy, after which KeepLocal writes over it or LoadCloud drops it and takes the
 * cloud's state. Loading replaces the local state only after the bytes have decoded and passed the
 * checks, and then asks for a restart.
 */
#include "economy/GoogleManager.h"

#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/io/CloudAccount.h"
#include "platform/io/WebAddress.h"
#include "platform/io/WebDavCloudSaves.h"

namespace {

using Status = SavedGameRequestStatus;

void OpenSavedGame(CloudSaves::OpenDone done) {
  CloudSaves::Active().OpenWithAutomaticConflictResolution(
      GoogleManager::kSavedGameName, SavedGameDataSource::ReadCacheOrNetwork,
      SavedGameConflictStrategy::UseLastKnownGood, std::move(done));
}

// The status is stored before the handler runs, so the handler can read lastStatus for the cause.
// A report without a status resets it to Success.
void Tell(GoogleManager::Report report, Status status = Status::Success) {
  GoogleManager::lastStatus = status;
  if (GoogleManager::onReport) GoogleManager::onReport(report);
}

void SignInFailed() { Tell(GoogleManager::Report::SignInFailed, CloudSaves::Active().SignInStatus()); }

// What the cloud says of its copy: the summary beside it, or at least when it was written.
CloudSummary SummaryOf(const SavedGameMetadata& game) {
  // If the summary cannot be read, the modification time still lets the player see how old the
  // copy is.
  CloudSummary s = CloudSummary::FromJson(game.summary);
  if (!s.known && game.lastModified > 0) s.savedAt = game.lastModified;
  return s;
}

// Opening can succeed for a save that holds nothing yet; it is recognised by having neither a
// version nor a modification time.
bool NeverWritten(const SavedGameMetadata& game) { return game.version.empty() && game.lastModified <= 0; }

}  // namespace

void GoogleManager::Awake() {
  Log::Info("cloud: saved games are kept in " + CloudSaves::Active().Where());
  GGLogIn();
}

void GoogleManager::GGLogIn() {
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (signedIn)
      Tell(Report::SignedIn);
    else
      SignInFailed();
  });
}

void GoogleManager::SignInTo(const std::string& folder, const std::string& user, const std::string& password) {
  auto address = WebAddress::Parse(folder);
  // The user and password come as separate arguments, so an address that carries its own is
  // refused.
  if (!address || address->hasPassword || !address->user.empty()) {
    Log::Warning("cloud: not a folder address to sign in to: " + HttpClient::Printable(folder));
    return Tell(Report::SignInFailed, Status::BadInputError);
  }
  const std::string data = Device::DataFolder();
  // The new service is kept by its own answer until it proves the account.
  auto trying = std::make_shared<std::unique_ptr<WebDavCloudSaves>>(std::make_unique<WebDavCloudSaves>(
      WebDavCloudSaves::Account{address->WithoutUser(), user, password}, data + "/" + CloudAccount::kSyncFile));
  // The outer shared pointer keeps the service alive inside its own callback; the inner unique
  // pointer lets that callback hand the service over to CloudSaves.
  WebDavCloudSaves& service = **trying;
  service.Authenticate([trying, data, user, password](bool ok) {
    WebDavCloudSaves& dav = **trying;
    // A failed attempt leaves the active service as it was.
    if (!ok) return Tell(Report::SignInFailed, dav.SignInStatus());
    std::string error;
    if (!CloudAccount::Save(data, {dav.Folder(), user, password}, error))
      Log::Warning("cloud: signed in for this run only; cannot keep the account: " + error);
    else
      dav.storedIn = data;
    // The kept copy describes a save on the previous service and must not be written over on the
    // new one.
    conflictCopy.reset();
    // Empties *trying, so the code after it goes through Active().
    CloudSaves::SetActive(std::move(*trying));
    Log::Info("cloud: saved games are kept in " + CloudSaves::Active().Where());
    Tell(Report::SignedIn);
  });
}

// Dropping the conflict makes a later KeepLocal do nothing.
void GoogleManager::GGLogOut() {
  CloudSaves::Active().SignOut();
  conflictCopy.reset();
  Tell(Report::SignedOut);
}

// Needs a live DataManager, since CurrentTotalData dereferences it; callers test that first. The
// summary and the bytes come from the same snapshot, so they describe the same state. With
// replacing set, the update asks to overwrite the opened copy.
void GoogleManager::Commit(const SavedGameMetadata& game, bool replacing) {
  UserTotalData total = GoogleManager::CurrentTotalData();
  GoogleManager::localSummary = CloudSummary::Of(total, WallClock::NowSeconds());
  SavedGameMetadataUpdate update;
  update.summary = GoogleManager::localSummary.ToJson();
  update.replaceOpenedCopy = replacing;
  std::vector<std::uint8_t> bytes = EncodeRawStream(SaveRoot(total));
  CloudSaves::Active().CommitUpdate(game, update, std::move(bytes),
                                    [](Status committed, const SavedGameMetadata& cloud) {
                                      if (committed == Status::Success) {
                                        Log::Info("Save!!");
                                        return Tell(GoogleManager::Report::Saved);
                                      }
                                      Log::Info("Save Fail!!");
                                      if (committed == Status::ConflictError) {
                                        // Both this summary and the copy are set before the
                                        // report, so a handler can compare it with localSummary
                                        // and call KeepLocal at once.
                                        GoogleManager::cloudSummary = SummaryOf(cloud);
                                        conflictCopy = cloud;
                                        return Tell(GoogleManager::Report::Conflict, committed);
                                      }
                                      Tell(GoogleManager::Report::SaveFailed, committed);
                                    });
}

bool GoogleManager::NeedsAccount() { return CloudSaves::Active().AsksForAccount(); }

bool GoogleManager::CheckLogin() { return CloudSaves::Active().IsAuthenticated(); }

void GoogleManager::SaveCloud() {
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (!signedIn) return SignInFailed();
    OpenSavedGame([](Status status, const SavedGameMetadata& game) {
      if (status != Status::Success || !DataManager::instance) return Tell(Report::OpenFailed, status);
      // An ordinary save does not ask to replace the opened copy, which leaves room for the
      // conflict answer.
      Commit(game, false);
    });
  });
}

void GoogleManager::KeepLocal() {
  if (!conflictCopy) return;
  // Copied and cleared before the sign-in answers, so a second call finds nothing to do. The
  // callback holds its own copy.
  SavedGameMetadata cloud = *conflictCopy;
  conflictCopy.reset();
  CloudSaves::Active().Authenticate([cloud](bool signedIn) {
    if (!signedIn) return SignInFailed();
    if (!DataManager::instance) return;
    Commit(cloud, true);
  });
}

// Fills both summaries for the player to compare and changes no player state. LoadCloud later
// opens the save again and does not reuse this one.
void GoogleManager::PeekCloud() {
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (!signedIn) return SignInFailed();
    OpenSavedGame([](Status status, const SavedGameMetadata& game) {
      if (status != Status::Success || !DataManager::instance) return Tell(Report::OpenFailed, status);
      if (NeverWritten(game)) return Tell(Report::NothingSaved);
      localSummary = CloudSummary::Of(CurrentTotalData(), WallClock::NowSeconds());
      cloudSummary = SummaryOf(game);
      Tell(Report::LoadReady);
    });
  });
}

void GoogleManager::LoadCloud() {
  // Choosing the cloud's state settles any conflict still waiting.
  conflictCopy.reset();
  CloudSaves::Active().Authenticate([](bool signedIn) {
    if (!signedIn) return SignInFailed();
    OpenSavedGame([](Status status, const SavedGameMetadata& game) {
      if (status != Status::Success) return Tell(Report::OpenFailed, status);
      // The metadata is captured by value, because the reference may be gone when the read
      // answers.
      CloudSaves::Active().ReadBinaryData(game, [game](Status read, const std::vector<std::uint8_t>& bytes) {
        if (read != Status::Success) {
          Log::Info("Load Fail!!");
          return Tell(Report::LoadFailed, read);
        }
        Log::Info("Load!!");
        LoadFromBytes(bytes, &game);
      });
    });
  });
}

// The arguments go by position, so their order must match the UserTotalData constructor.
UserTotalData GoogleManager::CurrentTotalData() {
  DataManager& d = *DataManager::instance;
  return UserTotalData(d.uAchivement, d.uBobberData, d.uBuffData, d.uBuildingData, d.uCatData, d.uFishingSkillData,
                       d.uInstallObjectData, d.uObjectData, d.uItemData, d.uTutorialData, d.uDailyQuest);
}

// Returns true only when the state was replaced. Every test comes before the first change, so a
// refused save leaves the local state whole. A null game means there is no cloud copy to adopt.
bool GoogleManager::LoadFromBytes(const std::vector<std::uint8_t>& bytes, const SavedGameMetadata* game) {
  if (!DataManager::instance) return false;
  if (bytes.empty()) {
    Log::Warning("cloud load: the saved game holds no data yet; the local state is kept");
    Tell(Report::NothingSaved);
    return false;
  }
  Decoded<UserTotalData> decoded = DecodeRawStreamAs<UserTotalData>(bytes);
  if (!decoded) {
    Log::Warning("cloud load: the saved game is not a whole player state (" + decoded.error +
                 "); the local state is kept");
    Tell(Report::Damaged, Status::InternalError);
    return false;
  }
  // Decoding can succeed with these two records absent, yet TotalData would install them as they
  // are and AddDailyCount uses uDailyQuest without a null test.
  if (!decoded.value->tutorial || !decoded.value->dailyQuest) {
    Log::Warning("cloud load: the saved game lacks the tutorial or the daily quest record; the local state is kept");
    Tell(Report::Damaged, Status::InternalError);
    return false;
  }
  // Handlers of this report run while the old state is still in place.
  Tell(Report::Loaded);
  if (game) CloudSaves::Active().Adopt(*game);
  DataManager::instance->TotalData(*decoded.value);
  DataManager::instance->SaveAllData();
  // The game starts again by itself from the files just written.
  Device::restartRequested = true;
  // A quit hook takes over the shutdown; the restart request is set beforehand so that it holds on
  // both paths.
  if (DataManager::instance->hooks.quit)
    DataManager::instance->hooks.quit();
  else
    Device::Quit();
  return true;
}
