// The card pictures as the content makes them: every card's path answers with a portrait of
// that card's own soldier, as the board builds it, framed inside the medal, with a silhouette
// of the same picture for a locked card; and making them leaves nothing in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/board/UnitModels.h"
#include "core/Const.h"
#include "core/GameConfig.h"
#include "core/ResourceManager.h"
#include "core/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/MeshPicture.h"
#include "platform/ui/Sprite.h"
#include "tests/support/GameFixture.h"

namespace {

class CardPortraitTest : public mf::test::GameTest {
 protected:
  static std::shared_ptr<mf::Sprite> Icon(const std::string& pCardID) {
    return ResourceManager::Instance()->LoadRes<mf::Sprite>(Const::Path::GetIcon(pCardID));
  }
};

bool NearlyEqual(const mf::Mat4& a, const mf::Mat4& b) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > 1e-4f) return false;
  return true;
}

bool SameParts(const std::vector<mf::MeshPicturePart>& a,
               const std::vector<mf::MeshPicturePart>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].mesh != b[i].mesh || a[i].color != b[i].color || a[i].unlit != b[i].unlit ||
        !NearlyEqual(a[i].model, b[i].model))
      return false;
  return true;
}

TEST_F(CardPortraitTest, EveryCardHasAPortraitOfItsOwnAndASilhouetteOfIt) {
  const auto& cards = GameConfig::Instance()->CardList;
  ASSERT_EQ(cards.size(), 20u);
  std::vector<std::shared_ptr<const mf::MeshPicture>> pictures;
  for (const CardData& card : cards) {
    SCOPED_TRACE(card.CardID);
    auto icon = Icon(card.CardID);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->Picture(), nullptr);
    EXPECT_FALSE(icon->Picture()->parts.empty());
    EXPECT_EQ(icon->SilhouetteColor().a, 0.0f) << "an owned card shows its colours";
    // The same picture, its outline in one colour.
    ASSERT_NE(icon->Silhouette(), nullptr);
    EXPECT_EQ(icon->Silhouette()->Picture(), icon->Picture());
    EXPECT_GT(icon->Silhouette()->SilhouetteColor().a, 0.0f);
    // The level stays readable on both.
    for (const mf::Sprite* sprite : {icon.get(), icon->Silhouette().get()}) {
      ASSERT_NE(sprite->Emblem(), nullptr);
      EXPECT_EQ(sprite->Emblem()->glyphs,
                std::to_string(std::stoi(card.CardID.substr(card.CardID.find('_') + 1))));
    }
    // One picture a card, made once: a second load is the same sprite.
    EXPECT_EQ(mf::Resources::Load<mf::Sprite>(Const::Path::GetIcon(card.CardID)), icon);
    pictures.push_back(icon->Picture());
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_FALSE(SameParts(pictures[i]->parts, pictures[j]->parts))
          << cards[i].CardID << " and " << cards[j].CardID << " show the same soldier";
}

TEST_F(CardPortraitTest, APortraitShowsTheBoardsSoldierWhollyInsideTheMedal) {
  for (BlockType type : {BlockType::Human, BlockType::Monster}) {
    for (int level : {1, 4, 6, 10}) {
      const std::string id = Utils::GetCardID(type, level);
      SCOPED_TRACE(id);
      auto icon = Icon(id);
      ASSERT_NE(icon, nullptr);
      const mf::MeshPicture& picture = *icon->Picture();
      // The board's model of the card, its first soldier taken the same way: the same parts,
      // colours and places (the side's colours are the player's on both).
      mf::GameObject* model = content::board::BuildUnitModel(type, level, nullptr);
      mf::GameObject* soldier = nullptr;
      for (mf::Transform* child : model->GetTransform().Children())
        if (!soldier && child->GetGameObject().Name() == "Soldier")
          soldier = &child->GetGameObject();
      ASSERT_NE(soldier, nullptr);
      EXPECT_TRUE(SameParts(picture.parts, mf::MeshPicture::Capture(*soldier)));
      mf::GameObject::Destroy(model);
      // Every part's box in front of the camera and inside the backdrop's circle.
      const float radius = 0.5f * icon->Emblem()->discSize;
      for (const mf::Vec3& corner : mf::MeshPicture::Corners(picture.parts)) {
        const mf::Vec3 at = picture.PictureToImage(corner);
        EXPECT_GT(at.z, picture.nearClip);
        EXPECT_LT(at.z, picture.farClip);
        EXPECT_LE(std::max(std::fabs(at.x - 0.5f), std::fabs(at.y - 0.5f)), radius + 1e-3f);
      }
    }
  }
}

TEST_F(CardPortraitTest, MakingPortraitsLeavesNothingInTheSceneAndWaitsForTheRenderer) {
  Frames(2);
  mf::MeshPicture::TakePrepared();
  const size_t objects = mEngine->GetWorld().ObjectCount();
  auto icon = mf::Resources::Load<mf::Sprite>(Const::Path::GetIcon("Monster_08"));
  ASSERT_NE(icon, nullptr);
  // Handed to the renderer, to be drawn before the frame that first shows it.
  EXPECT_EQ(mf::MeshPicture::TakePrepared(),
            (std::vector<std::shared_ptr<const mf::MeshPicture>>{icon->Picture()}));
  Frames(1);
  EXPECT_EQ(mEngine->GetWorld().ObjectCount(), objects);
}

}  // namespace
