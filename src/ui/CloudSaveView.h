#pragma once

#include "economy/CloudSummary.h"
#include "economy/GoogleManager.h"
#include "platform/core/GameObject.h"

class Text;
class TextField;

// The options page's cloud save: sign in and out, save to the cloud, and
// load from it after a question that shows both gardens (this device's and
// the cloud's) and says the game restarts with the cloud's copy. A save that
// finds another device's garden in the cloud asks the same way which one to
// keep. Whatever a request ends in is said in one line under the buttons.
class CloudSaveView : public Behaviour<CloudSaveView> {
 public:
  GoogleManager* google = nullptr;
  Text* txtStatus = nullptr;
  Text* txtMessage = nullptr;
  GameObject* btnSignOut = nullptr;
  // The question shown before a load and after a conflict, with its parts.
  GameObject* confirmLoad = nullptr;
  GameObject* txtAskLoad = nullptr;
  GameObject* txtAskConflict = nullptr;
  GameObject* btnKeepLocal = nullptr;
  Text* txtLocalGarden = nullptr;
  Text* txtCloudGarden = nullptr;
  // The server account form, shown by btnSignIn when one is needed.
  GameObject* signInPanel = nullptr;
  TextField* inputServer = nullptr;
  TextField* inputUser = nullptr;
  TextField* inputPassword = nullptr;

  // Text ids of the status and of each outcome.
  static constexpr int kSignedIn = 9003023;
  static constexpr int kSignedOut = 9003024;
  static constexpr int kSaved = 9003027;
  static constexpr int kSignInFailed = 9003028;
  static constexpr int kOpenFailed = 9003029;
  static constexpr int kSaveFailed = 9003030;
  static constexpr int kLoadFailed = 9003031;
  static constexpr int kNothingSaved = 9003032;
  static constexpr int kNoNetwork = 9003121;
  static constexpr int kWrongPassword = 9003122;
  static constexpr int kServerFull = 9003123;
  static constexpr int kDamaged = 9003124;
  static constexpr int kSignedOutNow = 9003133;
  static constexpr int kTimedOut = 9003135;
  static constexpr int kNotUnderstood = 9003136;
  // The summaries' words.
  static constexpr int kSavedAt = 9003129;
  static constexpr int kCats = 9003130;
  static constexpr int kBuildings = 9003131;
  static constexpr int kFish = 9003132;
  static constexpr int kUnknown = 9003134;

  // The view that hears the cloud's outcomes, hidden or shown.
  static inline CloudSaveView* instance = nullptr;
  // Makes this the view that hears them.
  void Listen();
  CloudSaveView() = default;
  CloudSaveView(const CloudSaveView& other) = default;
  ~CloudSaveView() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void BtnSignIn();
  void BtnSignOut();
  void BtnSubmitSignIn();
  void BtnCancelSignIn();
  void BtnSave();
  void BtnLoad();
  void BtnConfirmLoad();
  void BtnKeepLocal();
  void BtnCancelLoad();

  void Hear(GoogleManager::Report report);
  // The message shown, 0 for none.
  int messageId() const { return message_; }
  // A garden's summary as the question shows it, in the language in use.
  static std::string Describe(const CloudSummary& summary);
  // The line for a failure of this kind (fallback: the request's own line).
  static int FailureLine(SavedGameRequestStatus status, int fallback);

 private:
  void Redraw();
  void Ask(bool conflict);
  int message_ = 0;
};
