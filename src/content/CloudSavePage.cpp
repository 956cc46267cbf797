#include "content/CloudSavePage.h"

#include <string>

#include "content/CollectionPage.h"
#include "content/Hud.h"
#include "economy/GoogleManager.h"
#include "platform/core/Scene.h"
#include "ui/CloudSaveView.h"
#include "ui/UIManager.h"

using namespace UiKit;

namespace {

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

constexpr int kConfirmOrder = 1300;
constexpr int kSignIn = 9003020;
constexpr int kSave = 9003021;
constexpr int kLoad = 9003022;
constexpr int kConfirmAsk = 9003025;
constexpr int kConfirmLoad = 9003026;

const TextStyle kHeadingStyle{44, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kStatusStyle{30, Palette::kSoftInk, TextAnchor::MiddleRight, true};
const TextStyle kMessageStyle{30, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kOnButtonStyle{34, Palette::kWhite, TextAnchor::MiddleCenter, true};

Text* Localized(UIManager* ui, GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                int id) {
  Text* label = Label(parent, name, place, style);
  ui->Huds.push_back({label, id});
  return label;
}

Button* CloudButton(UIManager* ui, GameObject* row, const std::string& name, const std::string& face,
                    const std::string& icon, int text, float x) {
  Button* b = PictureButton(row, name, Ui(face), At(kBottomLeft, {x, 96}, {230, 110}));
  PictureNode(b->gameObject(), "Icon", Ui(icon), At(kLeft, {12, 4}, {58, 58}));
  Localized(ui, b->gameObject(), "Label", At(kLeft, {74, 4}, {146, 60}), kOnButtonStyle, text);
  return b;
}

GameObject* Confirmation(UIManager* ui, CloudSaveView* view) {
  GameObject* panel = OverlayCanvas("confirmLoad", kConfirmOrder);
  panel->SetActive(false);
  Picture(Fill(panel, "Dim"), "", Palette::kDim);
  GameObject* body = PictureNode(panel, "Body", Ui("PopupBg"), At(kCentre, {0, 0}, {840, 660}));
  PictureNode(body, "Cloud", Ui("IconCloud"), At(kTop, {0, -50}, {150, 150}), Color::FromRGBA8(150, 190, 240));
  Localized(ui, body, "Message", At(kTop, {0, -220}, {720, 200}), {38, Palette::kInk}, kConfirmAsk);
  Button* cancel = PictureButton(body, "BtnCancel", Ui("ButtonGray"), At(kBottom, {-200, 60}, {330, 130}));
  Localized(ui, cancel->gameObject(), "Label", At(kCentre, {0, 4}, {290, 80}), kOnButtonStyle, HudText::kCancel);
  cancel->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnCancelLoad);
  Button* load = PictureButton(body, "BtnConfirmLoad", Ui("ButtonRed"), At(kBottom, {200, 60}, {330, 130}));
  Localized(ui, load->gameObject(), "Label", At(kCentre, {0, 4}, {300, 80}), kOnButtonStyle, kConfirmLoad);
  load->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnConfirmLoad);
  return panel;
}

}  // namespace

void CloudSaveRow(UIManager* ui, GameObject* body, const Place& place) {
  GameObject* row = PictureNode(body, "CloudSave", Ui("ListRow"), place);
  PictureNode(row, "Icon", Ui("IconCloud"), At(kTopLeft, {30, -20}, {80, 80}), Color::FromRGBA8(150, 190, 240));
  ui->Options.push_back(Label(row, "Label", At(kTopLeft, {120, -26}, {360, 70}), kHeadingStyle));
  auto* view = row->AddComponent<CloudSaveView>();
  view->Listen();
  GameObject* holder = Scene::Current().Find("GoogleManager");
  view->google = holder ? holder->GetComponent<GoogleManager>() : nullptr;
  view->txtStatus = Label(row, "txtStatus", At(kTopRight, {-30, -30}, {260, 60}), kStatusStyle);

  Button* signIn = CloudButton(ui, row, "btnSignIn", "ButtonYellow", "IconCloud", kSignIn, 14);
  signIn->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSignIn);
  Button* save = CloudButton(ui, row, "btnCloudSave", "ButtonBlue", "IconUpload", kSave, 265);
  save->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSave);
  Button* load = CloudButton(ui, row, "btnCloudLoad", "ButtonPink", "IconDownload", kLoad, 516);
  load->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnLoad);

  view->txtMessage = Label(row, "txtMessage", At(kBottom, {0, 22}, {700, 60}), kMessageStyle);
  view->confirmLoad = Confirmation(ui, view);
  ui->dialogs.push_back(view->confirmLoad);
}
