#pragma once

#include "economy/GoogleManager.h"
#include "platform/core/GameObject.h"

class Text;

// The options page's cloud save: sign in, save to the cloud, and load from
// it after a confirmation that the game restarts with the cloud's copy.
// Whatever a request ends in is said in one line under the buttons.
class CloudSaveView : public Behaviour<CloudSaveView> {
 public:
  GoogleManager* google = nullptr;
  Text* txtStatus = nullptr;
  Text* txtMessage = nullptr;
  // The confirmation shown before a load.
  GameObject* confirmLoad = nullptr;

  // Text ids of the status and of each outcome.
  static constexpr int kSignedIn = 9003023;
  static constexpr int kSignedOut = 9003024;
  static constexpr int kSaved = 9003027;
  static constexpr int kSignInFailed = 9003028;
  static constexpr int kOpenFailed = 9003029;
  static constexpr int kSaveFailed = 9003030;
  static constexpr int kLoadFailed = 9003031;
  static constexpr int kNothingSaved = 9003032;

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
  void BtnSave();
  void BtnLoad();
  void BtnConfirmLoad();
  void BtnCancelLoad();

  void Hear(GoogleManager::Report report);
  // The message shown, 0 for none.
  int messageId() const { return message_; }

 private:
  void Redraw();
  int message_ = 0;
};
