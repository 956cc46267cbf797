/*
 * Turns the options page's cloud buttons into requests to GoogleManager and shows what comes back
 * as one line of text. The two directions are joined only by the report hook: a request button
 * clears the message and calls google, and Hear later sets a message or opens the question. Redraw
 * derives the labels from that state on each frame the view is shown. Listen has to be called
 * first, since it installs the hook and names the view that hears it.
 */
#include "ui/CloudSaveView.h"

#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "platform/core/WallClock.h"
#include "platform/input/TextField.h"
#include "platform/io/CloudSaves.h"
#include "platform/io/WebDavCloudSaves.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"

namespace {

std::string TextOf(int id) {
  // Id 0 stands for no text, so a message of 0 blanks its label; an id without an entry does the
  // same.
  const LanguageData* text = id ? DataManager::TextOf(id) : nullptr;
  return text ? text->Name : "";
}

void SetText(Text* label, int id) {
  if (label) label->text = TextOf(id);
}

}  // namespace

void CloudSaveView::Listen() {
  instance = this;
  // The hook captures no view and looks instance up at each report, so a report that comes after
  // the listening view is destroyed finds null and is dropped.
  GoogleManager::onReport = [](GoogleManager::Report report) {
    if (instance) instance->Hear(report);
  };
}

CloudSaveView::~CloudSaveView() {
  // Another view may have called Listen since; only the one still listening may clear the pointer.
  if (instance == this) instance = nullptr;
}

void CloudSaveView::OnEnable() {
  message_ = 0;
  Show(confirmLoad, false);
  Show(signInPanel, false);
  Redraw();
}

// Hidden, it shows nothing: it is drawn again, in the language of the day,
// when shown.
void CloudSaveView::OnDisable() {
  Show(confirmLoad, false);
  Show(signInPanel, false);
  if (txtStatus) txtStatus->text.clear();
  if (txtMessage) txtMessage->text.clear();
}

// Redrawn every frame it is shown, so it follows the sign-in and the language.
void CloudSaveView::Update() { Redraw(); }

void CloudSaveView::Redraw() {
  bool signedIn = google && google->CheckLogin();
  SetText(txtStatus, signedIn ? kSignedIn : kSignedOut);
  // Only an account can be signed out of.
  bool account = signedIn && !google->NeedsAccount();
  // Compared first so that the button is switched only on a change, though this runs every frame.
  if (btnSignOut && btnSignOut->activeSelf() != account) btnSignOut->SetActive(account);
  SetText(txtMessage, message_);
  if (confirmLoad && confirmLoad->activeSelf()) {
    if (txtLocalGarden) txtLocalGarden->text = Describe(GoogleManager::localSummary);
    if (txtCloudGarden) txtCloudGarden->text = Describe(GoogleManager::cloudSummary);
  }
}

std::string CloudSaveView::Describe(const CloudSummary& s) {
  // A time of 0 or less prints the word for unknown; a summary that is not known ends after this
  // line, without counts.
  std::string saved = TextOf(kSavedAt) + " " + (s.savedAt > 0 ? WallClock::Format(s.savedAt) : TextOf(kUnknown));
  if (!s.known) return saved;
  return saved + "\n" + TextOf(kCats) + " " + std::to_string(s.cats) + "\n" + TextOf(kBuildings) + " " +
         std::to_string(s.buildings) + "\n" + TextOf(kFish) + " " + NumberFormat::General(s.fish);
}

// A status with its own line wins over the request's: a save that times out gives 9003135, while
// one with a status not listed here gives its fallback, 9003030.
int CloudSaveView::FailureLine(SavedGameRequestStatus status, int fallback) {
  using S = SavedGameRequestStatus;
  switch (status) {
    case S::NetworkError: return kNoNetwork;
    case S::TimeoutError: return kTimedOut;
    case S::AuthenticationError: return kWrongPassword;
    case S::StorageFullError: return kServerFull;
    default: return fallback;
  }
}

void CloudSaveView::Ask(bool conflict) {
  Show(txtAskLoad, !conflict);
  Show(txtAskConflict, conflict);
  Show(btnKeepLocal, conflict);
  Show(confirmLoad, true);
}

void CloudSaveView::Hear(GoogleManager::Report report) {
  using R = GoogleManager::Report;
  SavedGameRequestStatus status = GoogleManager::lastStatus;
  switch (report) {
    case R::SignedIn: message_ = 0; break;
    case R::SignedOut: message_ = kSignedOutNow; break;
    case R::SignInFailed: message_ = FailureLine(status, kSignInFailed); break;
    case R::OpenFailed: message_ = FailureLine(status, kOpenFailed); break;
    case R::Saved: message_ = kSaved; break;
    case R::SaveFailed: message_ = FailureLine(status, kSaveFailed); break;
    case R::LoadFailed: message_ = FailureLine(status, kLoadFailed); break;
    case R::Damaged: message_ = kDamaged; break;
    case R::NothingSaved: message_ = kNothingSaved; break;
    case R::Loaded: message_ = 0; break;
    case R::Conflict:
      message_ = 0;
      Ask(true);
      break;
    case R::LoadReady:
      message_ = 0;
      Ask(false);
      break;
  }
  // Hidden, only the message is kept, and the labels stay empty as OnDisable left them.
  if (gameObject()->activeInHierarchy()) Redraw();
}

void CloudSaveView::BtnSignIn() {
  message_ = 0;
  if (!google) return;
  if (!google->NeedsAccount() || !signInPanel) return google->GGLogIn();
  // The account signed out of, if any, comes back filled in but for its password.
  if (auto* dav = dynamic_cast<WebDavCloudSaves*>(&CloudSaves::Active())) {
    // Only empty fields are filled, so what the player typed before is kept.
    if (inputServer && inputServer->value.empty()) inputServer->value = dav->Folder();
    if (inputUser && inputUser->value.empty()) inputUser->value = dav->User();
  }
  if (inputPassword) inputPassword->value.clear();
  Show(signInPanel, true);
  if (inputServer) inputServer->Focus();
}

void CloudSaveView::BtnSubmitSignIn() {
  Show(signInPanel, false);
  message_ = 0;
  if (!google || !inputServer || !inputUser || !inputPassword) return;
  // Taken out and cleared before the call, so the password does not stay in the form; a moved-from
  // string has no guaranteed value, hence the explicit clear.
  std::string password = std::move(inputPassword->value);
  inputPassword->value.clear();
  google->SignInTo(inputServer->value, inputUser->value, password);
}

void CloudSaveView::BtnCancelSignIn() {
  if (inputPassword) inputPassword->value.clear();
  Show(signInPanel, false);
}

void CloudSaveView::BtnSignOut() {
  message_ = 0;
  if (google) google->GGLogOut();
}

void CloudSaveView::BtnSave() {
  message_ = 0;
  if (google) google->SaveCloud();
}

// The question comes once the cloud's garden is known.
void CloudSaveView::BtnLoad() {
  message_ = 0;
  if (google) google->PeekCloud();
}

void CloudSaveView::BtnConfirmLoad() {
  Show(confirmLoad, false);
  message_ = 0;
  if (google) google->LoadCloud();
}

void CloudSaveView::BtnKeepLocal() {
  Show(confirmLoad, false);
  message_ = 0;
  if (google) google->KeepLocal();
}

void CloudSaveView::BtnCancelLoad() { Show(confirmLoad, false); }
