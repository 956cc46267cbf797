/*
 * Builds the cloud save row of a page, with its two overlay panels, and wires their buttons to one
 * CloudSaveView. CloudSaveRow creates the row and the view first, then passes the view to
 * Confirmation and SignInForm, which store in it the texts, fields and nodes it works with. Both
 * panels start hidden. The code here only lays things out and connects them; what a press does is
 * decided in the view's Btn methods.
 */
#include "content/CloudSavePage.h"

#include <string>

#include "content/CollectionPage.h"
#include "content/Hud.h"
#include "economy/GoogleManager.h"
#include "platform/core/Scene.h"
#include "platform/input/TextField.h"
#include "ui/CloudSaveView.h"
#include "ui/Localized.h"
#include "ui/UIManager.h"

using namespace UiKit;

namespace {

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

// Shared by the load question and the sign-in form, so both sit at the same canvas order.
constexpr int kConfirmOrder = 1300;
// Text numbers, turned into labels by Localized. This one serves twice: on the row's sign-in
// button and on the form's submit button.
constexpr int kSignIn = 9003020;
constexpr int kSave = 9003021;
constexpr int kLoad = 9003022;
constexpr int kConfirmAsk = 9003025;
constexpr int kConfirmLoad = 9003026;

const TextStyle kHeadingStyle{44, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kStatusStyle{30, Palette::kSoftInk, TextAnchor::MiddleRight, true};
const TextStyle kMessageStyle{30, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kOnButtonStyle{34, Palette::kWhite, TextAnchor::MiddleCenter, true};

// One of the row's three main buttons. They are 230 wide and stand 251 apart (x 14, 265 and 516),
// which leaves 21 between neighbours; a wider button needs new x values in CloudSaveRow.
Button* CloudButton(UIManager* ui, GameObject* row, const std::string& name, const std::string& face,
                    const std::string& icon, int text, float x) {
  Button* b = PictureButton(row, name, Ui(face), At(kBottomLeft, {x, 96}, {230, 110}));
  PictureNode(b->gameObject(), "Icon", Ui(icon), At(kLeft, {12, 4}, {58, 58}));
  Localized(ui, b->gameObject(), "Label", At(kLeft, {74, 4}, {146, 60}), kOnButtonStyle, text);
  return b;
}

constexpr int kSignOut = 9003120;
constexpr int kConflictAsk = 9003125;
constexpr int kThisDevice = 9003126;
constexpr int kCloud = 9003127;
constexpr int kKeepLocal = 9003128;

const TextStyle kColumnStyle{34, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kGardenStyle{30, Palette::kSoftInk, TextAnchor::UpperCenter};

// One garden of the question: its heading and its summary.
Text* GardenColumn(UIManager* ui, GameObject* body, const std::string& name, int heading, float x) {
  // The columns are 380 wide and their x values, -200 and 200, lie 400 apart, so 20 stays free
  // between them.
  GameObject* column = PictureNode(body, name, Ui("ListRow"), At(kTop, {x, -430}, {380, 300}));
  Localized(ui, column, "Label", At(kTop, {0, -16}, {340, 56}), kColumnStyle, heading);
  // The summary gets no text here; the caller stores the returned Text in the view, which has to
  // fill it.
  return Label(column, "Summary", At(kTop, {0, -84}, {340, 200}), kGardenStyle);
}

// The question before a load and after a conflict: both gardens side by
// side, then Cancel, Keep This One (after a conflict) and Load and Restart.
GameObject* Confirmation(UIManager* ui, CloudSaveView* view) {
  GameObject* panel = OverlayCanvas("confirmLoad", kConfirmOrder);
  panel->SetActive(false);
  Picture(Fill(panel, "Dim"), "", Palette::kDim);
  GameObject* body = PictureNode(panel, "Body", Ui("PopupBg"), At(kCentre, {0, 0}, {900, 1000}));
  PictureNode(body, "Cloud", Ui("IconCloud"), At(kTop, {0, -40}, {130, 130}), Color::FromRGBA8(150, 190, 240));
  // Both messages take the same rectangle, so only one may be active at a time. The plain load
  // question starts active and the conflict one hidden; whoever switches the question has to
  // switch both.
  view->txtAskLoad =
      Localized(ui, body, "Message", At(kTop, {0, -180}, {780, 200}), {38, Palette::kInk}, kConfirmAsk)->gameObject();
  view->txtAskConflict =
      Localized(ui, body, "MessageConflict", At(kTop, {0, -180}, {780, 200}), {38, Palette::kInk}, kConflictAsk)
          ->gameObject();
  view->txtAskConflict->SetActive(false);
  view->txtLocalGarden = GardenColumn(ui, body, "LocalGarden", kThisDevice, -200);
  view->txtCloudGarden = GardenColumn(ui, body, "CloudGarden", kCloud, 200);

  // Three buttons of 270 at x -290, 0 and 290 leave gaps of 20 and take 850 of the body's 900.
  auto button = [&](const std::string& name, const std::string& face, float x, int text) {
    Button* b = PictureButton(body, name, Ui(face), At(kBottom, {x, 60}, {270, 130}));
    Localized(ui, b->gameObject(), "Label", At(kCentre, {0, 4}, {250, 90}), kOnButtonStyle, text);
    return b;
  };
  button("BtnCancel", "ButtonGray", -290, HudText::kCancel)
      ->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnCancelLoad);
  Button* keep = button("BtnKeepLocal", "ButtonBlue", 0, kKeepLocal);
  keep->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnKeepLocal);
  // The middle button starts hidden, as it belongs to a conflict only. The other two keep their
  // places, so a plain load question shows a gap between them.
  view->btnKeepLocal = keep->gameObject();
  view->btnKeepLocal->SetActive(false);
  button("BtnConfirmLoad", "ButtonRed", 290, kConfirmLoad)
      ->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnConfirmLoad);
  return panel;
}

constexpr int kSignInTitle = 9003137;
constexpr int kServerLabel = 9003138;
constexpr int kUserLabel = 9003139;
constexpr int kPasswordLabel = 9003140;
const TextStyle kFieldLabelStyle{32, Palette::kSoftInk, TextAnchor::MiddleLeft, true};
const TextStyle kFieldStyle{32, Palette::kInk, TextAnchor::MiddleLeft, false};

// One labelled box to type into.
TextField* Field(UIManager* ui, GameObject* body, const std::string& name, int label, float y, bool secret,
                 const std::string& placeholder) {
  Localized(ui, body, name + "Label", At(kTop, {0, y}, {760, 50}), kFieldLabelStyle, label);
  GameObject* box = PictureNode(body, name, Ui("ListRow"), At(kTop, {0, y - 56}, {760, 96}));
  box->GetComponent<Image>()->raycastTarget = true;  // a press gives it the keyboard
  auto* field = box->AddComponent<TextField>();
  field->secret = secret;
  field->placeholder = placeholder;
  // The value is a child of the box and 40 narrower, which keeps typed text off the box's edges.
  // The field shows its text through this pointer, so it has to be set along with the component.
  field->txtValue = Label(box, "Value", At(kCentre, {0, 0}, {720, 84}), kFieldStyle);
  return field;
}

// The server account form: the folder's address, the user name and an app
// password, then Cancel and Sign In.
GameObject* SignInForm(UIManager* ui, CloudSaveView* view) {
  GameObject* panel = OverlayCanvas("signInPanel", kConfirmOrder);
  panel->SetActive(false);
  Picture(Fill(panel, "Dim"), "", Palette::kDim);
  GameObject* body = PictureNode(panel, "Body", Ui("PopupBg"), At(kCentre, {0, 0}, {880, 900}));
  Localized(ui, body, "Title", At(kTop, {0, -40}, {780, 80}), {44, Palette::kInk}, kSignInTitle);
  view->inputServer = Field(ui, body, "inputServer", kServerLabel, -150, false, "https://");
  view->inputUser = Field(ui, body, "inputUser", kUserLabel, -320, false, "");
  // The only field marked secret. Its box ends at -642, and the buttons reach up to 190 above the
  // bottom of the 900 high body, that is to -710, so 68 is left and a fourth field would need a
  // taller body.
  view->inputPassword = Field(ui, body, "inputPassword", kPasswordLabel, -490, true, "");
  auto button = [&](const std::string& name, const std::string& face, float x, int text) {
    Button* b = PictureButton(body, name, Ui(face), At(kBottom, {x, 60}, {330, 130}));
    Localized(ui, b->gameObject(), "Label", At(kCentre, {0, 4}, {300, 90}), kOnButtonStyle, text);
    return b;
  };
  button("BtnCancelSignIn", "ButtonGray", -200, HudText::kCancel)
      ->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnCancelSignIn);
  button("BtnSubmitSignIn", "ButtonYellow", 200, kSignIn)
      ->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSubmitSignIn);
  return panel;
}

}  // namespace

// The view is added before the buttons and panels because each of them binds its handler to it.
// Both panels are overlay canvases of their own, not children of the row.
void CloudSaveRow(UIManager* ui, GameObject* body, const Place& place) {
  GameObject* row = PictureNode(body, "CloudSave", Ui("ListRow"), place);
  PictureNode(row, "Icon", Ui("IconCloud"), At(kTopLeft, {30, -20}, {80, 80}), Color::FromRGBA8(150, 190, 240));
  // The heading gets no text number, unlike the Localized labels. It joins ui->Options instead,
  // and its index there depends on the order in which rows are built.
  ui->Options.push_back(Label(row, "Label", At(kTopLeft, {120, -26}, {340, 70}), kHeadingStyle));
  auto* view = row->AddComponent<CloudSaveView>();
  // Runs before the lines below fill in google, the texts and the panels, so Listen cannot count
  // on any of them.
  view->Listen();
  // Looked up by name, once. The manager's object must already be in the scene when the row is
  // built; otherwise google stays null here.
  GameObject* holder = Scene::Current().Find("GoogleManager");
  view->google = holder ? holder->GetComponent<GoogleManager>() : nullptr;
  view->txtStatus = Label(row, "txtStatus", At(kTopRight, {-30, -30}, {260, 60}), kStatusStyle);
  Button* signOut = PictureButton(row, "btnSignOut", Ui("ButtonGray"), At(kTopRight, {-30, -88}, {200, 62}));
  Localized(ui, signOut->gameObject(), "Label", At(kCentre, {0, 2}, {180, 50}),
            {26, Palette::kWhite, TextAnchor::MiddleCenter, true}, kSignOut);
  signOut->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSignOut);
  view->btnSignOut = signOut->gameObject();

  Button* signIn = CloudButton(ui, row, "btnSignIn", "ButtonYellow", "IconCloud", kSignIn, 14);
  signIn->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSignIn);
  Button* save = CloudButton(ui, row, "btnCloudSave", "ButtonBlue", "IconUpload", kSave, 265);
  save->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnSave);
  Button* load = CloudButton(ui, row, "btnCloudLoad", "ButtonPink", "IconDownload", kLoad, 516);
  load->onClick.AddPersistent<CloudSaveView>(view, &CloudSaveView::BtnLoad);

  // Sits below the three buttons: it starts at 22 and is 60 high, so it ends at 82, and the
  // buttons begin at 96.
  view->txtMessage = Label(row, "txtMessage", At(kBottom, {0, 22}, {700, 60}), kMessageStyle);
  view->confirmLoad = Confirmation(ui, view);
  view->signInPanel = SignInForm(ui, view);
  ui->dialogs.push_back(view->confirmLoad);
}
