#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"
#include "startup/Singleton.h"

class FrameAnimation;
class Image;
class Sprite;
class Text;

// The full-screen reveal of drawn cats: a scene animation, then each cat
// with its name and grade, and for a draw of ten a board of all ten. It only
// shows what the draw already granted.
class GachaAnim : public Manager<GachaAnim> {
 public:
  // The review prompt, which waits while a draw it brought up is revealed
  // (wired by the scene; none when unwired).
  std::function<GameObject*()> reviewPrompt;
  bool type = false;  // a draw of ten
  int id = 0;         // the cat being revealed
  int state = 0;      // its index in tenCats
  std::vector<int> tenCats;
  // Runs when the reveal closes (wired by the scene: the view goes to the new cats).
  std::function<void()> onClosed;

  GameObject* BG = nullptr;
  GameObject* sceneAnim = nullptr;
  GameObject* sceneCat = nullptr;
  GameObject* sceneResult = nullptr;
  GameObject* skipAll = nullptr;
  GameObject* btnA = nullptr;
  GameObject* btnB = nullptr;
  GameObject* btnC = nullptr;

  FrameAnimation* sceneSprite = nullptr;
  std::vector<Sprite*> spGachaSceneLast;
  Image* catSprite = nullptr;
  std::vector<Sprite*> catAnims;
  Text* txtName = nullptr;
  std::vector<GameObject*> objGradeimg;

  GameObject* iconParent = nullptr;
  std::vector<GameObject*> icons;
  std::vector<GameObject*> nineIcons;
  std::vector<Image*> iconImgs;
  std::vector<std::vector<GameObject*>> objGradeimgs;

  // What makes a rare cat feel rare: light rays behind the cat in its grade's
  // colour, a flash and a banner for the two top grades, and a line that
  // says whether the cat is new or became a piece. Set by the scene.
  Image* imgRays = nullptr;
  Image* imgFlash = nullptr;
  GameObject* objBanner = nullptr;  // children "Rare" and "Legend"
  GameObject* objNew = nullptr;
  GameObject* objPiece = nullptr;
  std::array<Color, 5> gradeColors{};
  // Each board icon's third child: a tag shown on a cat new to the player;
  // its fourth: a tag shown on a cat that became a piece; its fifth: the
  // cat's name. The tags' first child is their label.
  std::vector<GameObject*> iconNews;
  std::vector<GameObject*> iconPieces;
  std::vector<Text*> iconNames;
  // Whether each drawn cat was owned before the draw (set with the ids).
  std::vector<int> tenPieces;

  void GachaAnimPlay(const std::vector<int>& catIDs);
  void GachaPlay(int catID);
  void GachaPlayTen(const std::vector<int>& catIDs);
  void StartSet(int catID);
  void GachaSceneSpriteChange();
  void Next();
  void BtnGachaAnimComplete();
  void AnimEnd();
  void BtnGachaEnd();
  void BtnAllSkip();
  void OpenResult();
  void GachaEnd();
  void AllEnd();
  static void CalGrade(int id, const std::vector<GameObject*>& marks);

  // True while the reveal covers the screen.
  bool IsOpen() const;
  // The back key: skips to the board while cats are shown, else closes.
  void Back();

 protected:
  void Wake() override;

 private:
  Routine ieCatAnim();
  // Ends the walk of scenes and cats: pending calls, the loop, the step buttons.
  void StopWalk();
  void GradeFlourish(int grade, bool piece);
  bool Piece(int index) const;
  RoutineHandle crCatAnim;
  // The review prompt that came up with this draw, shown once the reveal closes.
  bool bReviewWaiting = false;
};
