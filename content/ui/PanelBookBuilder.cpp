// The card book: a modal sheet with a tab for each kind, a page of ten cards per tab, and a
// close button.
#include "content/ui/PanelBuilders.h"
#include "content/ui/PanelParts.h"
#include "content/ui/UiKit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "ui/CardCell.h"
#include "ui/PanelBook.h"
#include "ui/TabButton.h"

namespace content::ui {

namespace {

constexpr int kCellsPerPage = 10;
constexpr mf::Vec2 kCellSize{420, 196};
constexpr mf::Vec2 kCellSpacing{40, 30};
// The grid fills the page exactly: two columns of 420 with a 40 gap make 880, and five rows of 196
// with four gaps of 30 make 1100. A change to the cell size, spacing or count has to be carried
// over to this size.
constexpr mf::Vec2 kPageSize{880, 1100};

// A tab: the selected look in the kind's colour, the other on paper.
TabButton* BuildTab(mf::Transform* pParent, int pIndex, mf::Vec2 pAnchor, const std::string& pKey,
                    mf::Color pColor) {
  mf::RectTransform* rect =
      Place("Tab" + std::to_string(pIndex), pParent, pAnchor, {0, 0}, {430, 100});
  mf::GameObject* go = &rect->GetGameObject();
  auto* button = go->AddComponent<mf::Button>();

  // Both looks are full-size children with their own label, so switching a tab means toggling two
  // objects and recolours nothing.
  mf::RectTransform* off = Stretch("mGobOff", rect);
  mf::Image* offFace = AddImage(off, Palette::PaperDark);
  MakeLabel("Label", off, {0.5f, 0.5f}, {0, 0}, {400, 80}, pKey, Type::Body, Palette::Ink);
  mf::RectTransform* on = Stretch("mGobOn", rect);
  AddImage(on, pColor);
  MakeLabel("Label", on, {0.5f, 0.5f}, {0, 0}, {400, 80}, pKey, Type::Body, Palette::White);
  button->SetTargetGraphic(offFace);

  auto* tab = go->AddComponent<TabButton>();
  tab->mIndex = pIndex;
  tab->mGobOn = &on->GetGameObject();
  tab->mGobOff = &off->GetGameObject();
  // A tab is built unselected, with its paper look left active.
  on->GetGameObject().SetActive(false);
  return tab;
}

// A page: the cells of one kind in two columns of five.
mf::GameObject* BuildPage(const std::string& pName, mf::Transform* pParent,
                          const std::string& pContainer, mf::Transform*& pCells) {
  // The tab strip starts 140 below the sheet's top and is 100 high, so a page at 270 leaves 30
  // under it.
  mf::RectTransform* page = Place(pName, pParent, {0.5f, 1}, {0, -270}, kPageSize);
  mf::RectTransform* cells = Stretch(pContainer, page);
  auto* grid = cells->GetGameObject().AddComponent<mf::GridLayoutGroup>();
  grid->SetCellSize(kCellSize);
  grid->SetSpacing(kCellSpacing);
  grid->SetColumns(2);
  for (int i = 0; i < kCellsPerPage; ++i) BuildBookCell("Cell" + std::to_string(i), cells);
  // Runs after the loop, so that the grid has all ten cells to place.
  grid->Apply();
  // The caller gets two handles: the returned page to show or hide, and this container that holds
  // the cells.
  pCells = cells;
  page->GetGameObject().SetActive(false);
  return &page->GetGameObject();
}

}  // namespace

void BuildPanelBook(mf::Transform* pCanvas) {
  mf::GameObject* root = MakePanelRoot("PanelBook", pCanvas);
  auto* panel = root->AddComponent<PanelBook>();
  Sheet sheet = MakeSheet(root, {980, 1560});
  mf::Transform* frame = sheet.frame;

  MakeLabel("Title", frame, {0.5f, 1}, {0, -34}, {700, 84}, "Book", Type::Title, Palette::Frame);
  MakeIcon("TitleIcon", frame, {0, 1}, {50, -36}, 80, mf::Sprite::Icon::Book, Palette::Frame);
  mf::RectTransform* tabs = Place("mCtnTabs", frame, {0.5f, 1}, {0, -140}, {880, 100});
  panel->mCtnTabs = tabs;
  BuildTab(tabs, 0, {0, 0.5f}, "Humans", Palette::Blue);
  BuildTab(tabs, 1, {1, 0.5f}, "Monsters", Palette::Red);

  mf::Transform* humans = nullptr;
  mf::Transform* monsters = nullptr;
  panel->mGobLists.emplace_back(BuildPage("PageHuman", frame, "mCtnHuman", humans));
  panel->mGobLists.emplace_back(BuildPage("PageMonster", frame, "mCtnMonster", monsters));
  panel->mCtnHuman = humans;
  panel->mCtnMonster = monsters;

  panel->mBtnClose = MakeLabelButton("mBtnClose", frame, {0.5f, 0}, {0, 34}, {380, 112},
                                     Palette::Red, "Close", Type::Body);
}

}  // namespace content::ui
