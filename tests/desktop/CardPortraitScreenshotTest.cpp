// The twenty card portraits as the desktop renderer draws them, side by side in one frame with
// their silhouettes: each one is drawn, no two are alike, and a locked card's silhouette is the
// same outline in one flat colour. MF_DESKTOP_SHOTS keeps the picture for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Const.h"
#include "core/GameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/desktop/GameDesktopTest.h"

namespace mf {
namespace {

using test::Near;
using test::Rgb;
using test::Screenshot;
using test::ToRgb;

constexpr int kPortraitColumns = 5;
constexpr float kPortraitCell = 200;   // canvas pixels a medal's square takes
constexpr float kPortraitMedal = 190;  // the medal's side

// One medal's pixels in the screenshot: those inside the backdrop (a little in from its edge)
// and clear of the level badge, row by row.
struct MedalArea {
  std::vector<std::pair<int, int>> pixels;
  std::vector<bool> figure;  // per pixel: not the backdrop (the soldier or its outline)
};

class CardPortraitScreenshotTest : public test::GameDesktopTest {
 protected:
  struct Card {
    std::string id;
    std::shared_ptr<Sprite> icon;
  };

  // Every card's portrait in rows of five, then every silhouette in the same order below.
  void BuildGrid() {
    test::AddCamera({0, 0, -5}, {0, 0, 0}, 60, Color{0.2f, 0.2f, 0.24f, 1});
    GameObject* canvas = test::MakeCanvas();
    for (const CardData& card : GameConfig::Instance()->CardList) {
      auto icon = Resources::Load<Sprite>(Const::Path::GetIcon(card.CardID));
      ASSERT_NE(icon, nullptr) << card.CardID;
      ASSERT_NE(icon->Silhouette(), nullptr) << card.CardID;
      mCards.push_back({card.CardID, icon});
    }
    const int rows = static_cast<int>((mCards.size() + kPortraitColumns - 1) / kPortraitColumns);
    for (size_t i = 0; i < mCards.size(); ++i)
      for (int locked = 0; locked < 2; ++locked) {
        Image* image = test::AddImage(
            test::MakeRect(canvas, Centre(static_cast<int>(i) + locked * rows * kPortraitColumns),
                           {kPortraitMedal, kPortraitMedal}),
            Color::White(), Sprite::Kind::Circle);
        image->SetSprite(locked ? mCards[i].icon->Silhouette() : mCards[i].icon);
      }
  }

  static Vec2 Centre(int pIndex) {
    return {140 + kPortraitCell * static_cast<float>(pIndex % kPortraitColumns),
            1800 - kPortraitCell * static_cast<float>(pIndex / kPortraitColumns)};
  }

  MedalArea Area(const Screenshot& pShot, int pIndex, const Sprite& pSprite) const {
    const float scale = pShot.width / kCanvasWidth;
    const Vec2 c = Centre(pIndex);
    const float cx = c.x * scale, cy = (kCanvasHeight - c.y) * scale;
    const float side = kPortraitMedal * scale;
    const SpriteEmblem& emblem = *pSprite.Emblem();
    const float radius = 0.5f * emblem.discSize * side - 3;
    const float bx = cx + (emblem.at.x - 0.5f) * side, by = cy - (emblem.at.y - 0.5f) * side;
    const float badge = (0.5f * emblem.badgeSize + emblem.badgeRim) * side + 3;
    const Rgb backdrop = ToRgb(emblem.discColor);
    MedalArea area;
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
      for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
        if (std::hypot(x - cx, y - cy) > radius || std::hypot(x - bx, y - by) < badge) continue;
        area.pixels.push_back({x, y});
        area.figure.push_back(!Near(pShot.At(x, y), backdrop, 10));
      }
    return area;
  }

  int Rows() const {
    return static_cast<int>((mCards.size() + kPortraitColumns - 1) / kPortraitColumns);
  }

  std::vector<Card> mCards;
};

TEST_F(CardPortraitScreenshotTest, EveryCardShowsItsOwnPortrait) {
  BuildGrid();
  ASSERT_EQ(mCards.size(), 20u);
  ASSERT_TRUE(Open(1));
  const Screenshot shot = RunFixedAndCapture(2);
  std::vector<MedalArea> areas;
  for (size_t i = 0; i < mCards.size(); ++i) {
    areas.push_back(Area(shot, static_cast<int>(i), *mCards[i].icon));
    const MedalArea& a = areas.back();
    const auto figure = std::count(a.figure.begin(), a.figure.end(), true);
    // A soldier stands in the medal: a good part of it, not all of it.
    EXPECT_GT(figure, static_cast<long>(a.pixels.size() / 10)) << mCards[i].id;
    EXPECT_LT(figure, static_cast<long>(a.pixels.size() * 7 / 10)) << mCards[i].id;
  }
  // Two cards of one kind share the medal's geometry, so their pixels compare one for one; any
  // two of them differ in more than a few stray pixels (the badge is left out). Only where
  // either shows its soldier: the backdrops are tinted by level, and the soldiers must differ.
  for (size_t i = 0; i < mCards.size(); ++i)
    for (size_t j = i + 1; j < mCards.size(); ++j) {
      if (areas[i].pixels.size() != areas[j].pixels.size()) continue;
      const Vec2 ci = Centre(static_cast<int>(i)), cj = Centre(static_cast<int>(j));
      const float scale = shot.width / kCanvasWidth;
      const int dx = static_cast<int>(std::lround((cj.x - ci.x) * scale));
      const int dy = static_cast<int>(std::lround((ci.y - cj.y) * scale));
      int differing = 0;
      for (size_t p = 0; p < areas[i].pixels.size(); ++p) {
        if (!areas[i].figure[p] && !areas[j].figure[p]) continue;
        const auto [x, y] = areas[i].pixels[p];
        differing += !Near(shot.At(x, y), shot.At(x + dx, y + dy), 8);
      }
      EXPECT_GT(differing, 40) << mCards[i].id << " and " << mCards[j].id << " look alike";
    }
}

TEST_F(CardPortraitScreenshotTest, ALockedCardShowsTheSameOutlineInOneFlatColour) {
  BuildGrid();
  ASSERT_TRUE(Open(1));
  const Screenshot shot = RunFixedAndCapture(2);
  const int offset = Rows() * kPortraitColumns;
  for (size_t i = 0; i < mCards.size(); ++i) {
    SCOPED_TRACE(mCards[i].id);
    const MedalArea own = Area(shot, static_cast<int>(i), *mCards[i].icon);
    const MedalArea locked =
        Area(shot, static_cast<int>(i) + offset, *mCards[i].icon->Silhouette());
    ASSERT_EQ(own.pixels.size(), locked.pixels.size());
    // The same outline: the figures cover nearly the same pixels.
    int both = 0, either = 0;
    for (size_t p = 0; p < own.pixels.size(); ++p) {
      both += own.figure[p] && locked.figure[p];
      either += own.figure[p] || locked.figure[p];
    }
    ASSERT_GT(either, 0);
    EXPECT_GT(static_cast<double>(both) / either, 0.9);
    // Inside the outline the silhouette is one colour, the portrait many.
    const Rgb flat = ToRgb(mCards[i].icon->Silhouette()->SilhouetteColor());
    std::set<int> ownColours;
    int inside = 0, lockedFlat = 0, ownFlat = 0;
    const float scale = shot.width / kCanvasWidth;
    const int dx = static_cast<int>(std::lround(
        (Centre(static_cast<int>(i) + offset).x - Centre(static_cast<int>(i)).x) * scale));
    const int dy = static_cast<int>(std::lround(
        (Centre(static_cast<int>(i)).y - Centre(static_cast<int>(i) + offset).y) * scale));
    auto quantized = [](Rgb c) { return (c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16; };
    for (size_t p = 0; p < locked.pixels.size(); ++p) {
      const auto [x, y] = own.pixels[p];
      auto inLocked = [&](int ox, int oy) {
        return !Near(shot.At(x + dx + ox, y + dy + oy),
                     ToRgb(mCards[i].icon->Silhouette()->Emblem()->discColor), 10);
      };
      // Two pixels in from the outline: the picture is smoothed and scaled down there.
      bool deep = true;
      for (int oy = -2; oy <= 2 && deep; ++oy)
        for (int ox = -2; ox <= 2 && deep; ++ox) deep = inLocked(ox, oy);
      if (!deep) continue;
      ++inside;
      const Rgb l = shot.At(x + dx, y + dy), o = shot.At(x, y);
      lockedFlat += Near(l, flat, 12);
      ownFlat += Near(o, flat, 12);
      ownColours.insert(quantized(o));
    }
    ASSERT_GT(inside, 10);
    // Narrow gaps (between the bow and the body) blend a little of the backdrop in even there.
    EXPECT_GT(lockedFlat, inside * 9 / 10);
    EXPECT_LT(ownFlat, inside / 2) << "the portrait itself is not dark";
    EXPECT_GE(ownColours.size(), 6u);
  }
}

}  // namespace
}  // namespace mf
