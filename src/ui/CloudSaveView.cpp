/*
 * Turns cloud requests and their outcomes into two lines of text. The buttons send requests to
 * google; its reports come back through the handler Listen installs, and Hear turns each into
 * message_, a text id or 0. Redraw writes both labels from the current state, so Listen must run
 * before an outcome can show.
 */
#include "ui/CloudSaveView.h"

#include "economy/DataManager.h"
#include "platform/render/ui/Text.h"

namespace {

// Id 0 or an unknown id blanks the label.
void SetText(Text* label, int id) {
  if (!label) return;
  const LanguageData* text = id ? DataManager::TextOf(id) : nullptr;
  label->text = text ? text->Name : "";
}

}  // namespace

void CloudSaveView::Listen() {
  instance = this;
  // Captures no view: it looks instance up on each report, so a destroyed view gets none.
  GoogleManager::onReport = [](GoogleManager::Report report) {
    if (instance) instance->Hear(report);
  };
}

CloudSaveView::~CloudSaveView() {
  // Destroying a copy must not silence the view that is listening.
  if (instance == this) instance = nullptr;
}

void CloudSaveView::OnEnable() {
  message_ = 0;
  if (confirmLoad) confirmLoad->SetActive(false);
  Redraw();
}

// Hidden, it shows nothing: it is drawn again, in the language of the day,
// when shown.
void CloudSaveView::OnDisable() {
  if (confirmLoad) confirmLoad->SetActive(false);
  if (txtStatus) txtStatus->text.clear();
  if (txtMessage) txtMessage->text.clear();
}

// Redrawn every frame it is shown, so it follows the sign-in and the language.
void CloudSaveView::Update() { Redraw(); }

void CloudSaveView::Redraw() {
  SetText(txtStatus, google && google->CheckLogin() ? kSignedIn : kSignedOut);
  SetText(txtMessage, message_);
}

void CloudSaveView::Hear(GoogleManager::Report report) {
  using R = GoogleManager::Report;
  switch (report) {
    case R::SignedIn: message_ = 0; break;
    case R::SignInFailed: message_ = kSignInFailed; break;
    case R::OpenFailed: message_ = kOpenFailed; break;
    case R::Saved: message_ = kSaved; break;
    case R::SaveFailed: message_ = kSaveFailed; break;
    case R::LoadFailed:
    case R::Damaged: message_ = kLoadFailed; break;
    case R::NothingSaved: message_ = kNothingSaved; break;
    case R::Loaded: message_ = 0; break;
  }
  // A report heard while hidden is not shown later, as OnEnable sets message_ back to 0.
  if (gameObject()->activeInHierarchy()) Redraw();
}

void CloudSaveView::BtnSignIn() {
  message_ = 0;
  if (google) google->GGLogIn();
}

void CloudSaveView::BtnSave() {
  message_ = 0;
  if (google) google->SaveCloud();
}

void CloudSaveView::BtnLoad() {
  if (confirmLoad) confirmLoad->SetActive(true);
}

void CloudSaveView::BtnConfirmLoad() {
  if (confirmLoad) confirmLoad->SetActive(false);
  message_ = 0;
  if (google) google->LoadCloud();
}

void CloudSaveView::BtnCancelLoad() {
  if (confirmLoad) confirmLoad->SetActive(false);
}
