// The tutorial's panel: under mCtnGuide one object per guide (Guide0, Guide1, Guide2), each with
// its steps (Step0, Step1, ...). A step dims the screen but for the control it is about, frames
// that control, says in one line what to do, and points at it with a hand:
//  - a step about a button lays its own invisible button (mBtnOp) exactly over it, so the press
//    does the step (and the step's game action) instead of the button under it;
//  - a step about a drag on the board leaves both slots of the drag clear and has no button:
//    the press inside the clear part reaches the board, and the board finishes the step when
//    the move is made.
// The dimmed parts take every press, so nothing else on the screen can be used while a step
// waits. The board's slots are laid out for the game camera's resting pose.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/board/BoardContent.h"
#include "content/ui/PanelBuilders.h"
#include "content/ui/PanelMainLayout.h"
#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "flow/GuideStep.h"
#include "flow/PanelGuide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogicalScreen.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"

namespace content::ui {

namespace {

constexpr mf::Color kHandLine = Palette::Ink;
constexpr mf::Color kHandFill = Palette::White;
constexpr mf::Color kCuff = Palette::Blue;
// The clear part reaches this far past the control.
constexpr float kHolePad = 16;
constexpr float kRingWidth = 8;
// Half a slot's width on the ground: the clear part of a drag holds both slots whole.
constexpr float kSlotHalf = 1.35f;
constexpr mf::Vec2 kBubbleSize{900, 180};
// Every step's line of text stands in the same place, between the level display and the
// enemy's board, where it hides neither army.
constexpr mf::Vec2 kBubbleCentre{540, 1470};

mf::GameObject* Obj(mf::RectTransform* pRect) { return &pRect->GetGameObject(); }

// A point of the ground as the game camera at rest shows it, in canvas pixels: the same
// matrices as Camera::WorldToScreenPoint.
mf::Vec2 RestScreenPoint(mf::Vec3 pWorld) {
  const mf::Mat4 pose =
      mf::Mat4::TRS(kGameCameraPosition, mf::Quat::Euler(kGameCameraEuler), mf::Vec3::One());
  const mf::Mat4 flip = mf::Mat4::TRS(mf::Vec3::Zero(), mf::Quat::Identity(), mf::Vec3{1, 1, -1});
  const mf::Vec3 view = (flip * pose.Inverse()).TransformPoint(pWorld);
  const mf::Mat4 proj = mf::Mat4::Perspective(kGameCameraFieldOfView,
                                              mf::kCanvasWidth / mf::kCanvasHeight, 0.3f, 1000.0f);
  const mf::Vec3 ndc = proj.TransformPoint(view);
  return {(ndc.x * 0.5f + 0.5f) * mf::kCanvasWidth, (ndc.y * 0.5f + 0.5f) * mf::kCanvasHeight};
}

mf::Vec2 SlotOnScreen(int pSlot) { return RestScreenPoint(board::PlayerSlotPosition(pSlot)); }

// The rectangle on the screen that holds the slots pSlots whole.
mf::Rect SlotsOnScreen(const std::vector<int>& pSlots) {
  float x0 = mf::kCanvasWidth, y0 = mf::kCanvasHeight, x1 = 0, y1 = 0;
  for (int slot : pSlots) {
    const mf::Vec3 c = board::PlayerSlotPosition(slot);
    for (float dx : {-kSlotHalf, kSlotHalf})
      for (float dz : {-kSlotHalf, kSlotHalf}) {
        const mf::Vec2 p = RestScreenPoint(c + mf::Vec3{dx, 0, dz});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

mf::Rect Grow(mf::Rect pRect, float pBy) {
  return {pRect.x - pBy, pRect.y - pBy, pRect.width + 2 * pBy, pRect.height + 2 * pBy};
}

// A rectangle of the step, in canvas pixels from the screen's lower left corner.
mf::RectTransform* PlaceRect(const std::string& pName, mf::Transform* pParent, mf::Rect pRect) {
  return Place(pName, pParent, {0, 0}, {pRect.x, pRect.y}, {pRect.width, pRect.height});
}

// The dimmed screen around pHole: four dark pieces that take every press outside the hole.
void BuildDim(mf::Transform* pStep, mf::Rect pHole) {
  const float w = mf::kCanvasWidth, h = mf::kCanvasHeight;
  const float top = pHole.y + pHole.height, right = pHole.x + pHole.width;
  const mf::Rect pieces[] = {
      {0, 0, w, pHole.y},                        // below
      {0, top, w, h - top},                      // above
      {0, pHole.y, pHole.x, pHole.height},       // left
      {right, pHole.y, w - right, pHole.height}  // right
  };
  const char* names[] = {"DimBelow", "DimAbove", "DimLeft", "DimRight"};
  mf::RectTransform* dim = Stretch("Dim", pStep);
  for (int i = 0; i < 4; ++i) {
    if (pieces[i].width <= 0 || pieces[i].height <= 0) continue;
    AddImage(PlaceRect(names[i], dim, pieces[i]), Palette::Dim, mf::Sprite::Kind::Solid);
  }
}

// A golden frame around pHole that breathes, so the eye finds the control.
void BuildRing(mf::Transform* pStep, mf::Rect pHole) {
  mf::RectTransform* ring = PlaceRect("Ring", pStep, Grow(pHole, kRingWidth));
  auto* group = Obj(ring)->AddComponent<mf::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  const mf::Vec2 size{ring->RectSize()};
  const mf::Rect bars[] = {{0, 0, size.x, kRingWidth},
                           {0, size.y - kRingWidth, size.x, kRingWidth},
                           {0, 0, kRingWidth, size.y},
                           {size.x - kRingWidth, 0, kRingWidth, size.y}};
  for (const mf::Rect& bar : bars)
    AddDecor(PlaceRect("Bar", ring, bar), Palette::Gold, mf::Sprite::Kind::Solid);
  mf::TweenAnimationSettings s;
  s.kind = mf::TweenAnimationKind::Fade;
  s.endFloat = 0.35f;
  s.duration = 0.6f;
  s.ease = mf::Ease::InOutQuad;
  s.loops = -1;
  s.loopType = mf::LoopType::Yoyo;
  s.autoPlay = false;
  s.autoKill = false;
  s.rewindOnDisable = true;
  Obj(ring)->AddComponent<mf::TweenAnimation>(s);
}

// The line of text on a paper strip, centred at pCentre.
void BuildBubble(mf::Transform* pStep, mf::Vec2 pCentre, const std::string& pKey) {
  const mf::Rect r{pCentre.x - kBubbleSize.x / 2, pCentre.y - kBubbleSize.y / 2, kBubbleSize.x,
                   kBubbleSize.y};
  mf::RectTransform* bubble = PlaceRect("Bubble", pStep, r);
  AddDecor(bubble, Palette::Frame);
  mf::RectTransform* paper = Stretch("Paper", bubble, 8);
  AddDecor(paper, Palette::Paper);
  MakeLabel("mTxtGuide", paper, {0.5f, 0.5f}, {0, 0}, {kBubbleSize.x - 60, kBubbleSize.y - 30},
            pKey, Type::Label, Palette::Ink)
      ->SetRaycastTarget(false);
}

// A pointing hand, its fingertip at pTip, pointing down (or up, with pUp); drawn from rounded
// pieces with an outline, none of which takes a press. Its animation is the caller's.
mf::RectTransform* BuildHand(mf::Transform* pStep, mf::Vec2 pTip, bool pUp) {
  mf::RectTransform* hand = Place("Hand", pStep, {0, 0}, pTip, {0, 0});
  struct Piece {
    const char* name;
    mf::Rect rect;  // from the fingertip
    mf::Sprite::Kind kind;
    mf::Color fill;
  };
  const Piece pieces[] = {
      {"Finger", {-20, 0, 40, 110}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Palm", {-26, 78, 122, 104}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Knuckle1", {22, 66, 34, 40}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Knuckle2", {54, 70, 34, 38}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Knuckle3", {84, 76, 30, 34}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Thumb", {-48, 112, 34, 66}, mf::Sprite::Kind::Rounded, kHandFill},
      {"Cuff", {-24, 176, 118, 42}, mf::Sprite::Kind::Rounded, kCuff},
  };
  constexpr float kLine = 5;
  // Pointing up, the hand hangs below its fingertip: every piece mirrored about it.
  auto placed = [pUp](mf::Rect r) {
    return pUp ? mf::Rect{r.x, -(r.y + r.height), r.width, r.height} : r;
  };
  // Every outline first, so the fills join into one shape over them.
  for (const Piece& p : pieces)
    AddDecor(PlaceRect(std::string(p.name) + "Line", hand, Grow(placed(p.rect), kLine)), kHandLine,
             p.kind);
  for (const Piece& p : pieces) AddDecor(PlaceRect(p.name, hand, placed(p.rect)), p.fill, p.kind);
  return hand;
}

// The hand's press: down onto the control and up again, for as long as the step shows.
void AnimatePress(mf::RectTransform* pHand) {
  mf::TweenAnimationSettings s;
  s.kind = mf::TweenAnimationKind::AnchorPos;
  s.endVector = {0, -36, 0};
  s.relative = true;
  s.duration = 0.45f;
  s.ease = mf::Ease::InOutQuad;
  s.loops = -1;
  s.loopType = mf::LoopType::Yoyo;
  s.autoPlay = false;
  s.autoKill = false;
  s.rewindOnDisable = true;
  Obj(pHand)->AddComponent<mf::TweenAnimation>(s);
}

// The hand's drag: from one slot to the other, again and again.
void AnimateDrag(mf::RectTransform* pHand, mf::Vec2 pTo) {
  mf::TweenAnimationSettings s;
  s.kind = mf::TweenAnimationKind::AnchorPos;
  s.endVector = {pTo.x, pTo.y, 0};
  s.duration = 1.1f;
  s.delay = 0.2f;
  s.ease = mf::Ease::InOutQuad;
  s.loops = -1;
  s.loopType = mf::LoopType::Restart;
  s.autoPlay = false;
  s.autoKill = false;
  s.rewindOnDisable = true;
  Obj(pHand)->AddComponent<mf::TweenAnimation>(s);
}

GuideStep* MakeStep(mf::Transform* pGuide, int pIndex) {
  mf::RectTransform* step = Stretch("Step" + std::to_string(pIndex), pGuide);
  return Obj(step)->AddComponent<GuideStep>();
}

// A step about a button of the main panel's bottom bar: pControl is its rectangle on screen.
void BuildButtonStep(mf::Transform* pGuide, int pIndex, mf::Rect pControl,
                     const std::string& pKey) {
  GuideStep* step = MakeStep(pGuide, pIndex);
  mf::Transform* t = &step->GetTransform();
  const mf::Rect hole = Grow(pControl, kHolePad);
  BuildDim(t, hole);
  BuildRing(t, hole);
  BuildBubble(t, kBubbleCentre, pKey);
  // Invisible, but a ray cast target: it takes the press meant for the control under it.
  mf::RectTransform* op = PlaceRect("mBtnOp", t, pControl);
  mf::Image* face = AddImage(op, mf::Color::Clear(), mf::Sprite::Kind::Solid);
  auto* button = Obj(op)->AddComponent<mf::Button>();
  button->SetTargetGraphic(face);
  step->mBtnOp = button;
  // The fingertip rests on the control's upper half, a little right of its middle.
  const mf::Vec2 tip{pControl.x + pControl.width * 0.58f, pControl.y + pControl.height * 0.62f};
  AnimatePress(BuildHand(t, tip, false));
}

// A step about a drag on the board, from slot pFrom to slot pTo.
void BuildDragStep(mf::Transform* pGuide, int pIndex, int pFrom, int pTo, const std::string& pKey) {
  GuideStep* step = MakeStep(pGuide, pIndex);
  mf::Transform* t = &step->GetTransform();
  const mf::Rect hole = Grow(SlotsOnScreen({pFrom, pTo}), kHolePad);
  BuildDim(t, hole);
  BuildRing(t, hole);
  BuildBubble(t, kBubbleCentre, pKey);
  // From below, so the hand leaves the units it drags between in sight.
  mf::RectTransform* hand = BuildHand(t, SlotOnScreen(pFrom), true);
  AnimateDrag(hand, SlotOnScreen(pTo));
}

}  // namespace

void BuildPanelGuide(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelGuide", pCanvas);
  auto* panel = root->AddComponent<PanelGuide>();
  // The guide decides the board's input itself, step by step; as a stacked panel it would take
  // the main panel's focus and switch the board on again when it closes.
  panel->IsStack = false;
  mf::RectTransform* ctn = Stretch("mCtnGuide", &root->GetTransform());
  panel->mCtnGuide = ctn;
  namespace layout = main_layout;
  const mf::Rect start = layout::OnScreen(layout::kStartPos, layout::kStartSize);
  const mf::Rect human = layout::OnScreen(layout::kHumanPos, layout::kBuySize);
  const mf::Rect monster = layout::OnScreen(layout::kMonsterPos, layout::kBuySize);

  // Guide 0: the first fight.
  mf::Transform* guide0 = Stretch("Guide0", ctn);
  BuildButtonStep(guide0, 0, start, "GuideStartFight");
  // Guide 1: a free human, the monster moved to the front row, the fight.
  mf::Transform* guide1 = Stretch("Guide1", ctn);
  BuildButtonStep(guide1, 0, human, "GuideFreeHuman");
  BuildDragStep(guide1, 1, 12, 2, "GuideMoveUnit");
  BuildButtonStep(guide1, 2, start, "GuideFightAgain");
  // Guide 2: a free monster merged into the one in the front row.
  mf::Transform* guide2 = Stretch("Guide2", ctn);
  BuildButtonStep(guide2, 0, monster, "GuideFreeMonster");
  BuildDragStep(guide2, 1, 3, 2, "GuideMerge");
  // Only the guide shown is switched on (PanelGuide::InitGuide).
  for (mf::Transform* guide : {guide0, guide1, guide2}) guide->GetGameObject().SetActive(false);
}

}  // namespace content::ui
