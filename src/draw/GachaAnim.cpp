/*
 * Runs the reveal of drawn cats as a chain of timed steps and button calls. The play methods store
 * the draw and call StartSet, which starts the scene and offers btnA after 3.5 s.
 * BtnGachaAnimComplete then shows the cat, and BtnGachaEnd goes on to the next cat, the board or
 * the close. The fields type, state, id and tenPieces carry the draw between the steps. Later
 * steps are queued with Invoke, so moving on first cancels what is still pending.
 */
#include "draw/GachaAnim.h"

#include <string>

#include "audio/SoundManager.h"
#include "draw/FrameAnimation.h"
#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"

namespace {

// The board's tags, by their ids in the language tables.
constexpr int kNewTagText = 9004010;
constexpr int kPieceTagText = 9004011;

// Writes a tag's label (its first child) from the selected language.
void TagText(GameObject* tag, int textId) {
  // A tag without children has no label to write; when the text row is missing, the label keeps
  // what it had.
  if (!tag || tag->children().empty()) return;
  Text* label = tag->children().front()->GetComponent<Text>();
  const LanguageData* text = DataManager::TextOf(textId);
  if (label && text) label->text = text->Name;
}

// An id without a row in the cat table counts as grade 0, which shows no grade marks.
int Grade(int id) {
  const CatData* cat = CSVLoader::dCatData.Find(id);
  return cat ? cat->Grade : 0;
}

}  // namespace

// Builds the board from the one icon laid out in the scene: nine copies make ten, and their parts
// are collected by child position. The order of an icon's children is therefore a contract with
// the scene.
void GachaAnim::Wake() {
  if (!iconParent || iconParent->children().empty()) return;
  GameObject* first = iconParent->children().front();
  for (int i = 1; i < 10; ++i) {
    GameObject* copy = GameObject::Instantiate(*first, iconParent);
    copy->name = "Icon" + std::to_string(i);
  }
  icons.clear();
  nineIcons.clear();
  iconImgs.clear();
  objGradeimgs.clear();
  iconNews.clear();
  iconPieces.clear();
  iconNames.clear();
  for (int i = 0; i < 10; ++i) {
    GameObject* icon = iconParent->children()[std::size_t(i)];
    icons.push_back(icon);
    if (i > 0) nineIcons.push_back(icon);
    const auto& parts = icon->children();
    // A missing part is stored as null, not skipped, so that index i means the same icon in all
    // the lists.
    iconImgs.push_back(parts.size() > 0 ? parts[0]->GetComponent<Image>() : nullptr);
    std::vector<GameObject*> marks;
    if (parts.size() > 1)
      for (GameObject* mark : parts[1]->children()) marks.push_back(mark);
    objGradeimgs.push_back(marks);
    iconNews.push_back(parts.size() > 2 ? parts[2] : nullptr);
    iconPieces.push_back(parts.size() > 3 ? parts[3] : nullptr);
    iconNames.push_back(parts.size() > 4 ? parts[4]->GetComponent<Text>() : nullptr);
  }
}

void GachaAnim::GachaAnimPlay(const std::vector<int>& catIDs) {
  if (catIDs.empty()) return;
  // The review prompt that this draw brought up waits for the reveal.
  GameObject* prompt = reviewPrompt ? reviewPrompt() : nullptr;
  // Only a prompt that is showing now is held back; AllEnd shows it again when the flag is set.
  if (prompt && prompt->activeSelf()) {
    prompt->SetActive(false);
    bReviewWaiting = true;
  }
  // Taken as a copy that lasts the whole reveal; entry i belongs to catIDs[i].
  tenPieces = DataManager::instance->gachaPieceArr;
  state = 0;
  tenCats = catIDs;
  StartSet(catIDs[0]);
  // Only exactly ten ids make a walk with a board at its end; a list of another length reveals
  // just its first cat.
  type = catIDs.size() == 10;
}

void GachaAnim::GachaPlay(int catID) {
  // With no piece flags, Piece answers false, so the cat is shown as new.
  tenPieces.clear();
  StartSet(catID);
  type = false;
}

void GachaAnim::GachaPlayTen(const std::vector<int>& catIDs) {
  if (catIDs.empty()) return;
  tenPieces.clear();
  state = 0;
  tenCats = catIDs;
  StartSet(catIDs[0]);
  type = true;
}

// Starts the scene for one cat and is run again for each cat of a ten draw, so it also hides
// whatever the previous cat left on screen.
void GachaAnim::StartSet(int catID) {
  id = catID;
  const CatAnimsDic* anims = ImageManager::CatAnims(catID);
  catAnims = anims ? anims->Sit : std::vector<Sprite*>{};

  if (sceneSprite) sceneSprite->Play();
  Show(BG, true);
  Show(sceneAnim, true);
  Show(sceneCat, false);
  Show(sceneResult, false);
  Show(btnA, false);
  Show(btnB, false);
  Show(btnC, false);
  Show(skipAll, true);
  if (sceneAnim) {
    // The box pops in.
    Transform& t = sceneAnim->transform;
    // The tween of an earlier pop-in must not go on writing the scale that is reset here.
    Tweens::Kill(&t);
    t.localScale = {0.6f, 0.6f, 1.0f};
    Tweens::Scale(t, 1.0f, 0.45f).SetEase(Ease::OutBack);
  }

  // The closing picture comes at 3 s and btnA half a second later, so the picture is seen before
  // the player can go on.
  Invoke("GachaSceneSpriteChange", 3.0f, [this] { GachaSceneSpriteChange(); });
  Invoke("Next", 3.5f, [this] { Next(); });
}

void GachaAnim::GachaSceneSpriteChange() {
  if (!sceneSprite) return;
  // Stopped before the picture is set, or the looping animation would soon replace it with its
  // next frame.
  sceneSprite->Stop();
  if (!spGachaSceneLast.empty() && sceneSprite->image)
    sceneSprite->image->sprite = spGachaSceneLast[std::size_t(Random::Range(0, int(spGachaSceneLast.size())))];
}

void GachaAnim::Next() { Show(btnA, true); }

void GachaAnim::BtnGachaAnimComplete() {
  CancelInvoke();
  Show(sceneAnim, false);
  Show(btnA, false);
  Show(sceneCat, true);
  SoundManager::instance->RandomCat();

  CalGrade(id, objGradeimg);
  if (txtName) {
    const LanguageData* row = DataManager::dSelectedLanguage ? DataManager::dSelectedLanguage->Find(id) : nullptr;
    txtName->text = row ? row->Name : "";
  }
  StartCoroutine(crCatAnim, ieCatAnim());
  // The piece flag is looked up by state, the cat's place in the draw, not by its id.
  GradeFlourish(Grade(id), Piece(state));

  Invoke("AnimEnd", 1.0f, [this] { AnimEnd(); });
}

// Shows each sitting picture for half a second and wraps round: three pictures run 0, 1, 2, 0. It
// has no end of its own while there are pictures; StopWalk stops it.
Routine GachaAnim::ieCatAnim() {
  for (std::size_t i = 0;; i = (i + 1) % catAnims.size()) {
    if (catAnims.empty()) co_return;
    if (catSprite) catSprite->sprite = catAnims[i];
    co_await WaitForSeconds(0.5f);
  }
}

// An index outside the list means not a piece, which covers draws started without flags.
bool GachaAnim::Piece(int index) const {
  return index >= 0 && index < int(tenPieces.size()) && tenPieces[std::size_t(index)] != 0;
}

// Scales the effects to the grade, clamped to 0..4 because it indexes the five gradeColors. Grade
// 0 gets rays of size 0.8 turning once in 24 s; grade 4 gets size 1.28 and 10 s.
void GachaAnim::GradeFlourish(int grade, bool piece) {
  int g = grade < 0 ? 0 : grade > 4 ? 4 : grade;
  if (imgRays) {
    Transform& t = imgRays->gameObject()->transform;
    // The rotation loops without end, so the one from the previous cat has to be killed before a
    // new one starts.
    Tweens::Kill(&t);
    t.localEulerAngles = {};
    // Rarer cats get wider, faster light.
    float size = 0.8f + 0.12f * float(g);
    t.localScale = {0.2f, 0.2f, 1.0f};
    Tweens::Scale(t, size, 0.5f).SetEase(Ease::OutBack);
    Tweens::Rotate(t, {0, 0, -360}, 24.0f - 3.5f * float(g)).SetEase(Ease::Linear).SetLoops(-1);
    imgRays->color = gradeColors[std::size_t(g)];
  }
  if (imgFlash) {
    Tweens::Kill(imgFlash);
    imgFlash->gameObject()->SetActive(g >= 3);
    Color c = gradeColors[std::size_t(g)];
    imgFlash->color = {c.r, c.g, c.b, g == 4 ? 1.0f : 0.7f};
    if (g >= 3) Tweens::Fade(*imgFlash, 0.0f, g == 4 ? 1.2f : 0.6f).SetEase(Ease::OutCubic);
  }
  if (objBanner) {
    objBanner->SetActive(g >= 3);
    const auto& kinds = objBanner->children();
    // Grade 3 shows child 0 and grade 4 child 1; for lower grades no index matches and the banner
    // itself is off.
    for (std::size_t k = 0; k < kinds.size(); ++k) kinds[k]->SetActive(int(k) == g - 3);
    Transform& t = objBanner->transform;
    Tweens::Kill(&t);
    t.localScale = {0.0f, 0.0f, 1.0f};
    Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.15f);
  }
  if (catSprite) {
    Transform& t = catSprite->gameObject()->transform;
    Tweens::Kill(&t);
    t.localScale = {0.3f, 0.3f, 1.0f};
    Tweens::Scale(t, 1.0f, g == 4 ? 0.7f : 0.4f).SetEase(Ease::OutBack);
  }
  Show(objNew, !piece);
  Show(objPiece, piece);
}

void GachaAnim::AnimEnd() { Show(btnB, true); }

void GachaAnim::BtnGachaEnd() {
  // For ten cats the last index is 9: a press at state 8 starts the tenth cat, and the next makes
  // state 10 and opens the board.
  state += 1;
  // Must come before StartSet, whose own queued calls would otherwise be cancelled too.
  CancelInvoke();
  if (type) {
    if (state > 9)
      OpenResult();
    else
      StartSet(tenCats[std::size_t(state)]);
  } else {
    AllEnd();
  }
}

void GachaAnim::BtnAllSkip() { OpenResult(); }

void GachaAnim::StopWalk() {
  CancelInvoke();
  StopCoroutine(crCatAnim);
  if (sceneSprite) sceneSprite->Stop();
  Show(skipAll, false);
  Show(sceneAnim, false);
  Show(sceneCat, false);
  Show(btnA, false);
  Show(btnB, false);
}

void GachaAnim::OpenResult() {
  // Comes first because it cancels all pending calls, and the GachaEnd call queued below has to
  // survive.
  StopWalk();
  Show(sceneResult, true);

  auto fill = [this](std::size_t i, int cat, bool piece) {
    if (i >= icons.size()) return;
    const auto* icon = ImageManager::dCatIcon.Find(cat);
    if (iconImgs[i]) iconImgs[i]->sprite = icon ? *icon : nullptr;
    CalGrade(cat, objGradeimgs[i]);
    Show(icons[i], true);
    Show(iconNews[i], !piece);
    Show(iconPieces[i], piece);
    TagText(iconNews[i], kNewTagText);
    TagText(iconPieces[i], kPieceTagText);
    if (iconNames[i]) {
      const LanguageData* name = DataManager::TextOf(cat);
      iconNames[i]->text = name ? name->Name : "";
    }
    // The icons pop in one after another.
    Transform& t = icons[i]->transform;
    Tweens::Kill(&t);
    t.localScale = {0.0f, 0.0f, 1.0f};
    // Each icon starts 0.06 s after the one before; the tenth starts at 0.54 s and is done at 0.89
    // s, just before btnC appears at 1 s.
    Tweens::Scale(t, 1.0f, 0.35f).SetEase(Ease::OutBack).SetDelay(0.06f * float(i));
  };
  if (type) {
    for (std::size_t i = 0; i < icons.size() && i < tenCats.size(); ++i) fill(i, tenCats[i], Piece(int(i)));
  } else {
    fill(0, id, Piece(0));
    // The nine copies may still be showing from an earlier draw of ten.
    for (GameObject* icon : nineIcons) Show(icon, false);
  }
  Invoke("GachaEnd", 1.0f, [this] { GachaEnd(); });
}

void GachaAnim::GachaEnd() { Show(btnC, true); }

void GachaAnim::AllEnd() {
  StopWalk();
  Show(sceneResult, false);
  Show(BG, false);
  Show(btnC, false);
  if (bReviewWaiting) {
    // Cleared so that a later reveal does not bring the prompt up again.
    bReviewWaiting = false;
    if (GameObject* prompt = reviewPrompt ? reviewPrompt() : nullptr) prompt->SetActive(true);
  }
  // Runs last, when the background is hidden and IsOpen is already false.
  if (onClosed) onClosed();
}

void GachaAnim::CalGrade(int id, const std::vector<GameObject*>& marks) {
  int grade = Grade(id);
  // The marks are reused from cat to cat, so all are hidden first. Mark 0 is left alone: grade 2
  // shows marks 1 and 2.
  for (std::size_t k = 1; k < marks.size(); ++k) Show(marks[k], false);
  for (int k = 1; k <= grade && k < int(marks.size()); ++k) Show(marks[std::size_t(k)], true);
}

bool GachaAnim::IsOpen() const { return BG && BG->activeSelf(); }

void GachaAnim::Back() {
  if (!IsOpen()) return;
  // skipAll is up only during the walk. On the board, the key does nothing until btnC appears.
  if (skipAll && skipAll->activeSelf())
    BtnAllSkip();
  else if (btnC && btnC->activeSelf())
    AllEnd();
}
