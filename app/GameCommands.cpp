#include "app/GameCommands.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/EchoText.h"
#include "app/ScriptDriver.h"
#include "app/StateDump.h"
#include "board/BlockManager.h"
#include "board/BlockSlot.h"
#include "board/SellSlot.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "debug/DebugOptions.h"
#include "flow/GameLogic.h"
#include "platform/engine/Application.h"
#include "platform/engine/CharConv.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "platform/services/remote/RemoteConfigService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sdk/RemoteServiceTool.h"
#include "sdk/ZebParams.h"
#include "ui/BasePanel.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using Args = ScriptDriver::Args;

// Frames a drag spends moving from its press to its target: long enough for the sell slot to
// rise (0.2 s) under a finger heading for it.
constexpr long kDragMoveFrames = 15;

// The whole string must be one number: "12x" stops before the end and fails, as do "", " 5" and
// "+5". Callers must not use out after a failure: it is 12 after "12x" but untouched when no
// digits were read or the number overflows an int.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The count must match exactly; a match gives "", which callers take as permission to go on.
std::string Usage(const Args& a, size_t n, const char* usage) {
  return a.size() == n ? "" : std::string("usage: ") + usage;
}

// A slot argument: 0..14, or "sell" where allowed.
std::string CheckSlot(const std::string& s, bool pSellAllowed) {
  // Tested before the number, because "sell" would fail ParseInt.
  if (pSellAllowed && s == "sell") return "";
  int i;
  // The order matters: i has no value unless ParseInt succeeds, and && stops before reading it
  // otherwise.
  if (ParseInt(s, i) && i >= 0 && i < 15) return "";
  return std::string("a slot is a number from 0 to 14") + (pSellAllowed ? " or \"sell\"" : "") +
         ", got \"" + EchoText(s) + "\"";
}

// Null both when there is no manager and when the manager has no player board, so callers need
// only one test.
BlockManager* PlayerBoard() {
  return GameManager::Exists() ? GameManager::Instance()->CurrentPlayerBlockMgr.Get() : nullptr;
}

// Where a slot or the sell slot is on the screen now, through the game camera. "" or why not.
std::string ScreenPoint(const std::string& pTarget, mf::Vec2& pOut) {
  BlockManager* board = PlayerBoard();
  mf::Camera* cam = GameManager::Exists() ? GameManager::Instance()->CurrentGameCam.Get() : nullptr;
  if (!board || !cam) return "the scene has no player board or game camera";
  // The world position is read on each call and not kept, so a target that moves is found where it
  // is now.
  mf::Vec3 world;
  if (pTarget == "sell") {
    if (!board->mMySellSlot) return "the player's board has no sell slot";
    world = board->mMySellSlot->GetTransform().Position();
  } else {
    int index = 0;
    // The result can be ignored because CheckSlot has already accepted the text as a number from 0
    // to 14.
    ParseInt(pTarget, index);
    std::vector<BlockSlot*> slots = board->Blocks();
    // CheckSlot knows only the fixed range, not this board: the list may be shorter or hold a null
    // entry, so both are tested before the slot is used.
    if (index >= static_cast<int>(slots.size()) || !slots[index])
      return "the player's board has no slot " + pTarget;
    world = slots[index]->GetTransform().Position();
  }
  mf::Vec3 screen = cam->WorldToScreenPoint(world);
  // A point at or behind the camera plane has no meaningful place on the screen, so x and y must
  // not be used as a touch position.
  if (screen.z <= 0) return "\"" + pTarget + "\" is behind the game camera";
  pOut = {screen.x, screen.y};
  return "";
}

// The first descendant of pParent (depth first, in hierarchy order) named pName.
mf::GameObject* FindDescendant(mf::GameObject& pParent, const std::string& pName) {
  // A child is compared before its own descendants, and its whole subtree is searched before the
  // next sibling. With children A and X, where A also contains an X, the one inside A is returned.
  // pParent itself is never a match.
  for (mf::Transform* child : pParent.GetTransform().Children()) {
    mf::GameObject& go = child->GetGameObject();
    if (go.Name() == pName) return &go;
    if (mf::GameObject* deeper = FindDescendant(go, pName)) return deeper;
  }
  return nullptr;
}

// The pieces of s between the separators (an empty piece where two meet).
std::vector<std::string> Split(const std::string& s, char pSep) {
  // Starting with one empty piece means the result is never empty, so callers may read element 0
  // without a test. "a/b" gives two pieces, "a/" gives "a" and "", and "" gives a single "".
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == pSep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The button at PANEL/NAME[/NAME...]; null and the reason when it is missing, hidden or not
// interactable.
mf::Button* FindButton(const std::string& pPath, std::string& pWhy) {
  std::vector<std::string> parts = Split(pPath, '/');
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    pWhy = "the scene has no panels";
    return nullptr;
  }
  BasePanel* panel = nullptr;
  // The first panel whose type name matches wins, so a second panel of the same type cannot be
  // reached by a path.
  for (BasePanel* p : ui->GetGameObject().GetComponentsInChildren<BasePanel>(true))
    if (p->TypeName() == parts[0]) {
      panel = p;
      break;
    }
  if (!panel) {
    pWhy = "no panel of type " + EchoText(parts[0]);
    return nullptr;
  }
  mf::GameObject* at = &panel->GetGameObject();
  // Each name is searched at any depth below the object found for the previous name, so a path may
  // leave out the levels between. The first match is final: if the next name is not under it, the
  // search fails without trying another object of the same name.
  for (size_t i = 1; i < parts.size(); ++i) {
    at = FindDescendant(*at, parts[i]);
    if (!at) {
      pWhy = EchoText(pPath) + ": no object named " + EchoText(parts[i]);
      return nullptr;
    }
  }
  mf::Button* button = at->GetComponent<mf::Button>();
  if (!button) {
    pWhy = EchoText(pPath) + " is not a button";
    return nullptr;
  }
  // Hidden is tested before interactable so that the message gives the more basic reason.
  if (!at->ActiveInHierarchy()) {
    pWhy = EchoText(pPath) + " is hidden";
    return nullptr;
  }
  // A switched-off button component takes no clicks, like one that is not interactable.
  if (!button->IsEnabled() || !button->IsInteractableInHierarchy()) {
    pWhy = EchoText(pPath) + " is not interactable";
    return nullptr;
  }
  return button;
}

std::string CheckPath(const Args& a) {
  if (auto e = Usage(a, 1, "click PANEL/NAME[/NAME...]"); !e.empty()) return e;
  // Empty names are refused here, before the script acts: "PanelMain//mBtnStart" and "PanelMain/"
  // both contain one.
  for (const std::string& part : Split(a[0], '/'))
    if (part.empty())
      return "click needs PANEL/NAME with no empty name, got \"" + EchoText(a[0]) + "\"";
  // A panel name alone gives one piece and is refused; at least one object name must follow it.
  if (Split(a[0], '/').size() < 2) return "click needs PANEL/NAME, got \"" + EchoText(a[0]) + "\"";
  return "";
}

// "0,1,2" (or "" for none) as guide indexes.
bool ParseList(const std::string& s, std::vector<int32_t>& out) {
  out.clear();
  // "-" stands for no guide at all (an empty argument cannot be written on a script line).
  if (s == "-") return true;
  // An empty piece is not a number, so "" and "1,,2" are refused. After a failure out still holds
  // the numbers read before the bad piece.
  for (const std::string& piece : Split(s, ',')) {
    int v;
    if (!ParseInt(piece, v) || v < 0) return false;
    out.push_back(v);
  }
  return true;
}

// The value at a dotted path of a dump ("board.states.3"; a negative index counts from the
// end, "lastEvents.-1" the newest); null when the path leads nowhere.
const nlohmann::json* AtPath(const nlohmann::json& pRoot, const std::string& pPath) {
  const nlohmann::json* at = &pRoot;
  for (const std::string& key : Split(pPath, '.')) {
    int index;
    const int size = at->is_array() ? static_cast<int>(at->size()) : 0;
    if (at->is_object() && at->contains(key))
      at = &(*at)[key];
    else if (at->is_array() && ParseInt(key, index) && index >= -size && index < size)
      at = &(*at)[static_cast<size_t>(index < 0 ? size + index : index)];
    else
      return nullptr;
  }
  return at;
}

std::string RawText(const Args& a) {
  std::string text;
  // Element 0 is the path, so the value starts at element 1; {"a.b", "12", "of", "20"} gives "12
  // of 20". Callers with other arguments in front must drop them first.
  for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
  return text;
}

// The expected value: JSON when it reads as JSON (5, true, null, "x", [1,2]), else the text.
nlohmann::json ExpectedValue(const Args& a) {
  const std::string text = RawText(a);
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
  // the next line replaces with the plain string.
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  return v.is_discarded() ? nlohmann::json(text) : v;
}

// The frames of an until's time limit (1/60 s each), rounded up.
long UntilFrames(double pSeconds) { return static_cast<long>(std::ceil(pSeconds * 60 - 1e-9)); }

// The time limit of an until command: more than 0 and at most a day. "" or why not.
std::string CheckUntilSeconds(const std::string& s) {
  double seconds = 0;
  auto [p, ec] = mf::FromChars(s.data(), s.data() + s.size(), seconds);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !(seconds > 0) ||
      seconds > ScriptDriver::kMaxWaitSeconds)
    return "until needs a time limit of more than 0 and at most " +
           std::to_string(static_cast<long>(ScriptDriver::kMaxWaitSeconds)) + " seconds, got \"" +
           EchoText(s) + "\"";
  return "";
}

double ParseDouble(const std::string& s) {
  double v = 0;
  mf::FromChars(s.data(), s.data() + s.size(), v);
  return v;
}

// A bound of expect-less and the like: a finite number. "" or why not.
std::string CheckBound(const std::string& pCommand, const std::string& s) {
  double v = 0;
  auto [p, ec] = mf::FromChars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
    return pCommand + " needs a number to compare with, got \"" + EchoText(s) + "\"";
  return "";
}

// Whether the dump's value at pPath is a number strictly below (pLess) or above pBound; "" when
// it is, else what it is instead.
std::string CompareAt(const nlohmann::json& pDump, const std::string& pPath, double pBound,
                      bool pLess) {
  const nlohmann::json* got = AtPath(pDump, pPath);
  if (!got) return "the dump has no " + EchoText(pPath);
  // Text that looks like a number, such as "12", is still a JSON string and is refused here
  // instead of being converted.
  if (!got->is_number()) return EchoText(pPath) + " is " + EchoText(got->dump()) + ", not a number";
  const double v = got->get<double>();
  // Strict both ways: with bound 5, a value of 5 is neither less nor more and falls through to the
  // message.
  if (pLess ? v < pBound : v > pBound) return "";
  // The bound is printed through JSON as well, so both numbers in the message have the same
  // notation; a bound of 5 shows as 5.0.
  return EchoText(pPath) + " is " + EchoText(got->dump()) + ", expected " +
         (pLess ? "less than " : "more than ") + EchoText(nlohmann::json(pBound).dump());
}

// The names the set command's check accepts. A name added here also needs a branch in the action,
// or set would accept it and do nothing, and a place in the message that lists the fields.
const std::vector<std::string> kSetFields = {"coins",         "level",          "humanBought",
                                             "monsterBought", "autoMergeCount", "finishedGuides"};

// --- The commands: each one's check (parse time) and run, as ScriptDriver::Command has them,
// with the driver that counts and runs their frames. They are registered from the table below.

std::string CheckClick(ScriptDriver& pDriver, const Args& pArgs) {
  if (auto e = CheckPath(pArgs); !e.empty()) return e;
  return pDriver.PlanFrames(2);
}

std::string RunClick(ScriptDriver& pDriver, const Args& pArgs) {
  std::string why;
  mf::Button* button = FindButton(pArgs[0], why);
  if (!button) return why;
  auto* rect = dynamic_cast<mf::RectTransform*>(&button->GetTransform());
  mf::Rect r = rect ? rect->CanvasRect() : mf::Rect{};
  mf::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // Press and release where the button is: whatever lies on top there takes the touch, as it
  // would a finger's.
  mf::Pointer::Report(centre, true);
  pDriver.RunFrames(1);
  mf::Pointer::Report(centre, false);
  pDriver.RunFrames(1);
  return std::string();
}

std::string CheckPress(ScriptDriver& pDriver, const Args& pArgs) {
  if (auto e = Usage(pArgs, 1, "press SLOT"); !e.empty()) return e;
  if (auto e = CheckSlot(pArgs[0], false); !e.empty()) return e;
  return pDriver.PlanFrames(1);
}

std::string RunPress(ScriptDriver& pDriver, const Args& pArgs) {
  mf::Vec2 p;
  if (auto e = ScreenPoint(pArgs[0], p); !e.empty()) return e;
  mf::Pointer::Report(p, true);
  pDriver.RunFrames(1);
  return std::string();
}

std::string CheckHover(ScriptDriver& pDriver, const Args& pArgs) {
  if (auto e = Usage(pArgs, 1, "hover SLOT|sell"); !e.empty()) return e;
  if (auto e = CheckSlot(pArgs[0], true); !e.empty()) return e;
  return pDriver.PlanFrames(1);
}

std::string RunHover(ScriptDriver& pDriver, const Args& pArgs) {
  mf::Vec2 p;
  if (auto e = ScreenPoint(pArgs[0], p); !e.empty()) return e;
  mf::Pointer::Report(p, mf::Pointer::IsDown());
  pDriver.RunFrames(1);
  return std::string();
}

std::string CheckRelease(ScriptDriver& pDriver, const Args& pArgs) {
  if (auto e = Usage(pArgs, 0, "release"); !e.empty()) return e;
  return pDriver.PlanFrames(1);
}

std::string RunRelease(ScriptDriver& pDriver, const Args&) {
  mf::Pointer::Report(mf::Pointer::Position(), false);
  pDriver.RunFrames(1);
  return std::string();
}

std::string CheckDrag(ScriptDriver& pDriver, const Args& pArgs) {
  if (auto e = Usage(pArgs, 2, "drag FROM TO|sell"); !e.empty()) return e;
  if (auto e = CheckSlot(pArgs[0], false); !e.empty()) return e;
  if (auto e = CheckSlot(pArgs[1], true); !e.empty()) return e;
  return pDriver.PlanFrames(kDragMoveFrames + 3);
}

std::string RunDrag(ScriptDriver& pDriver, const Args& pArgs) {
  mf::Vec2 from, to;
  if (auto e = ScreenPoint(pArgs[0], from); !e.empty()) return e;
  mf::Pointer::Report(from, true);
  pDriver.RunFrames(1);
  // The finger moves in a straight line; the target is looked up every frame, since the sell
  // slot rises while the drag goes on.
  for (long i = 1; i <= kDragMoveFrames; ++i) {
    if (auto e = ScreenPoint(pArgs[1], to); !e.empty()) return e;
    float t = static_cast<float>(i) / kDragMoveFrames;
    mf::Pointer::Report({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, true);
    pDriver.RunFrames(1);
  }
  if (auto e = ScreenPoint(pArgs[1], to); !e.empty()) return e;
  mf::Pointer::Report(to, true);
  pDriver.RunFrames(1);
  mf::Pointer::Report(to, false);
  pDriver.RunFrames(1);
  return std::string();
}

std::string CheckSet(ScriptDriver&, const Args& pArgs) {
  if (auto e = Usage(pArgs, 2, "set FIELD VALUE"); !e.empty()) return e;
  bool known = false;
  for (const auto& f : kSetFields) known = known || f == pArgs[0];
  if (!known)
    return "set knows coins, level, humanBought, monsterBought, autoMergeCount and "
           "finishedGuides, not \"" +
           EchoText(pArgs[0]) + "\"";
  if (pArgs[0] == "finishedGuides") {
    std::vector<int32_t> list;
    if (!ParseList(pArgs[1], list))
      return "finishedGuides needs indexes like 0,1,2, got \"" + EchoText(pArgs[1]) + "\"";
    return "";
  }
  int v;
  if (!ParseInt(pArgs[1], v))
    return pArgs[0] + " needs a whole number, got \"" + EchoText(pArgs[1]) + "\"";
  return "";
}

std::string RunSet(ScriptDriver&, const Args& pArgs) {
  PlayerData* p = PlayerData::Instance();
  int v = 0;
  ParseInt(pArgs[1], v);
  if (pArgs[0] == "coins") p->SetCoin(v);
  if (pArgs[0] == "level") p->SetCurrentLevel(v);
  if (pArgs[0] == "humanBought") p->SetHumanBoughtCount(v);
  if (pArgs[0] == "monsterBought") p->SetMonsterBoughtCount(v);
  if (pArgs[0] == "autoMergeCount") p->SetAutoMergeCount(v);
  if (pArgs[0] == "finishedGuides") {
    std::vector<int32_t> list;
    ParseList(pArgs[1], list);
    p->SetFinishedGuideIndex(list);
  }
  return std::string();
}

// A scenario's check: the dump's value at PATH must equal VALUE, or the run stops.
std::string CheckExpect(ScriptDriver&, const Args& pArgs) {
  if (pArgs.size() < 2) return "usage: expect PATH VALUE";
  return "";
}

std::string RunExpect(ScriptDriver&, const Args& pArgs) {
  nlohmann::json dump = nlohmann::json::parse(DumpState());
  const nlohmann::json* got = AtPath(dump, pArgs[0]);
  nlohmann::json want = ExpectedValue(pArgs);
  if (!got) return "the dump has no " + EchoText(pArgs[0]);
  if (*got == want) return "";
  // A text in the dump compares with the words as written ("12.6K", "2"), whatever they would
  // read as in JSON.
  if (got->is_string() && *got == RawText(pArgs)) return "";
  return EchoText(pArgs[0]) + " is " + EchoText(got->dump()) + ", expected " +
         EchoText(want.dump());
}

// Frames until the dump's value at PATH equals VALUE, at most SECONDS of frames: a scenario
// waits for a battle whose length it cannot know. Checked every frame.
std::string CheckUntil(ScriptDriver& pDriver, const Args& pArgs) {
  if (pArgs.size() < 3) return "usage: until SECONDS PATH VALUE";
  if (auto e = CheckUntilSeconds(pArgs[0]); !e.empty()) return e;
  return pDriver.PlanFrames(UntilFrames(ParseDouble(pArgs[0])));
}

std::string RunUntil(ScriptDriver& pDriver, const Args& pArgs) {
  const Args check(pArgs.begin() + 1, pArgs.end());
  const nlohmann::json want = ExpectedValue(check);
  const std::string raw = RawText(check);
  const long limit = UntilFrames(ParseDouble(pArgs[0]));
  nlohmann::json last;
  for (long frame = 0;; ++frame) {
    nlohmann::json dump = nlohmann::json::parse(DumpState());
    const nlohmann::json* got = AtPath(dump, pArgs[1]);
    if (got && (*got == want || (got->is_string() && *got == raw))) return "";
    last = got ? *got : nlohmann::json("(missing)");
    if (frame >= limit) break;
    // The run is ending (a signal, saves that fail): no frame will change the value any more,
    // and the driver stops with the run's own code.
    if (mf::Application::QuitRequested()) return "";
    pDriver.RunFrames(1);
  }
  return EchoText(pArgs[1]) + " is still " + EchoText(last.dump()) + " after " +
         EchoText(pArgs[0]) + " s, expected " + EchoText(want.dump());
}

// Checks that a value is a number below or above a bound (a health bar below full, a flight
// time nearly used up), where the exact value is the physics' business rather than the rule's:
// expect-less and expect-more at once, until-less and until-more over frames.
std::string CheckExpectBound(const std::string& pName, const Args& pArgs) {
  if (pArgs.size() != 2) return "usage: " + pName + " PATH NUMBER";
  return CheckBound(pName, pArgs[1]);
}

std::string RunExpectBound(const Args& pArgs, bool pLess) {
  return CompareAt(nlohmann::json::parse(DumpState()), pArgs[0], ParseDouble(pArgs[1]), pLess);
}

std::string CheckUntilBound(ScriptDriver& pDriver, const std::string& pName, const Args& pArgs) {
  if (pArgs.size() != 3) return "usage: " + pName + " SECONDS PATH NUMBER";
  if (auto e = CheckUntilSeconds(pArgs[0]); !e.empty()) return e;
  if (auto e = CheckBound(pName, pArgs[2]); !e.empty()) return e;
  return pDriver.PlanFrames(UntilFrames(ParseDouble(pArgs[0])));
}

std::string RunUntilBound(ScriptDriver& pDriver, const Args& pArgs, bool pLess) {
  const double bound = ParseDouble(pArgs[2]);
  const long limit = UntilFrames(ParseDouble(pArgs[0]));
  std::string why;
  for (long frame = 0;; ++frame) {
    why = CompareAt(nlohmann::json::parse(DumpState()), pArgs[1], bound, pLess);
    if (why.empty()) return why;
    if (frame >= limit) break;
    if (mf::Application::QuitRequested()) return "";  // as in RunUntil
    pDriver.RunFrames(1);
  }
  return why + " after " + EchoText(pArgs[0]) + " s";
}

std::string CheckExpectLess(ScriptDriver&, const Args& pArgs) {
  return CheckExpectBound("expect-less", pArgs);
}
std::string RunExpectLess(ScriptDriver&, const Args& pArgs) { return RunExpectBound(pArgs, true); }
std::string CheckExpectMore(ScriptDriver&, const Args& pArgs) {
  return CheckExpectBound("expect-more", pArgs);
}
std::string RunExpectMore(ScriptDriver&, const Args& pArgs) { return RunExpectBound(pArgs, false); }
std::string CheckUntilLess(ScriptDriver& pDriver, const Args& pArgs) {
  return CheckUntilBound(pDriver, "until-less", pArgs);
}
std::string RunUntilLess(ScriptDriver& pDriver, const Args& pArgs) {
  return RunUntilBound(pDriver, pArgs, true);
}
std::string CheckUntilMore(ScriptDriver& pDriver, const Args& pArgs) {
  return CheckUntilBound(pDriver, "until-more", pArgs);
}
std::string RunUntilMore(ScriptDriver& pDriver, const Args& pArgs) {
  return RunUntilBound(pDriver, pArgs, false);
}

std::string CheckReload(ScriptDriver&, const Args& pArgs) { return Usage(pArgs, 0, "reload"); }

std::string RunReload(ScriptDriver&, const Args&) {
  GameManager::Instance()->LoadGame();
  return std::string();
}

// board and enemy: the player's or the enemy's board cleared, then given ARMY when there is one.
std::string CheckArmy(bool pPlayer, const Args& pArgs) {
  return pArgs.size() <= 1 ? ""
                           : std::string("usage: ") + (pPlayer ? "board" : "enemy") + " [ARMY]";
}

std::string RunArmy(bool pPlayer, const Args& pArgs) {
  BlockManager* board = !GameManager::Exists()
                            ? nullptr
                            : (pPlayer ? GameManager::Instance()->CurrentPlayerBlockMgr.Get()
                                       : GameManager::Instance()->CurrentEnemyBlockMgr.Get());
  const char* name = pPlayer ? "board" : "enemy";
  if (!board) return std::string("the scene has no ") + (pPlayer ? "player" : "enemy") + " board";
  // From the fight on the units are the battle's soldiers: cleared, they would leave both groups
  // counting soldiers that never die, and the battle would wait for ever.
  if (const GameLogic* logic = GameLogic::Current();
      logic && logic->CurrentPhase() != GameLogic::Phase::Preparation)
    return std::string(name) + " works only in the preparation; the level is in its \"" +
           CurrentPhaseName() + "\" phase";
  board->ClearAll();
  if (!pArgs.empty()) board->CreateBlocksByData(pArgs[0]);
  return std::string();
}

std::string CheckBoard(ScriptDriver&, const Args& pArgs) { return CheckArmy(true, pArgs); }
std::string RunBoard(ScriptDriver&, const Args& pArgs) { return RunArmy(true, pArgs); }
std::string CheckEnemy(ScriptDriver&, const Args& pArgs) { return CheckArmy(false, pArgs); }
std::string RunEnemy(ScriptDriver&, const Args& pArgs) { return RunArmy(false, pArgs); }

// focus lost|gained: the application's focus, as the backend reports it when the player leaves
// the game and comes back. The hooks run at once; no frame passes.
std::string CheckFocus(ScriptDriver&, const Args& pArgs) {
  if (pArgs.size() != 1 || (pArgs[0] != "lost" && pArgs[0] != "gained"))
    return "usage: focus lost|gained";
  return "";
}

std::string RunFocus(ScriptDriver&, const Args& pArgs) {
  mf::Engine::Current().SetFocus(pArgs[0] == "gained");
  return std::string();
}

// clock yyyy-MM-ddTHH:mm:ss: the local clock fixed there; it runs on with the frames.
std::optional<mf::DateTime> ParseClock(const std::string& pText) {
  std::optional<mf::DateTime> at = mf::DateTime::Parse(pText);
  // Only the one spelling, read back the same: no trailing text, no missing seconds.
  if (!at || at->Ticks() < 0 || pText.size() != 19 || pText[10] != 'T') return std::nullopt;
  std::string back = at->ToString();
  back[10] = 'T';
  if (back != pText) return std::nullopt;
  return at;
}

std::string CheckClock(ScriptDriver&, const Args& pArgs) {
  if (auto e = Usage(pArgs, 1, "clock yyyy-MM-ddTHH:mm:ss"); !e.empty()) return e;
  if (!ParseClock(pArgs[0]))
    return "clock needs a local date and time as yyyy-MM-ddTHH:mm:ss, got \"" + EchoText(pArgs[0]) +
           "\"";
  return "";
}

std::string RunClock(ScriptDriver&, const Args& pArgs) {
  mf::Clock::Set(*ParseClock(pArgs[0]));
  return std::string();
}

// debug LABEL [VALUE]: the run's debug option with that label, as the console shows it. The
// options are a developer's tools, like set: the driver reaches them whether or not the
// console was started.
std::string DebugLabels() {
  std::string labels;
  for (const mf::DebugOption& o : DebugOptions::Current()->Options())
    labels += (labels.empty() ? "" : ", ") + o.label;
  return labels;
}

std::string CheckDebug(ScriptDriver&, const Args& pArgs) {
  if (pArgs.empty() || pArgs.size() > 2) return "usage: debug LABEL [VALUE]";
  const mf::DebugOption* o = DebugOptions::Current()->Find(pArgs[0]);
  if (!o) return "debug knows no option \"" + EchoText(pArgs[0]) + "\"; it knows " + DebugLabels();
  const std::string label = EchoText(pArgs[0]);
  switch (o->kind) {
    case mf::DebugOptionKind::Integer: {
      int v;
      if (pArgs.size() != 2) return label + " is a number: debug " + label + " N";
      if (!ParseInt(pArgs[1], v))
        return label + " needs a whole number, got \"" + EchoText(pArgs[1]) + "\"";
      return "";
    }
    case mf::DebugOptionKind::TickBox:
      if (pArgs.size() != 2) return label + " is a tick box: debug " + label + " on|off";
      if (pArgs[1] != "on" && pArgs[1] != "off")
        return label + " needs on or off, got \"" + EchoText(pArgs[1]) + "\"";
      return "";
    case mf::DebugOptionKind::Action:
      if (pArgs.size() != 1)
        return label + " is an action and takes no value, got \"" + EchoText(pArgs[1]) + "\"";
      return "";
  }
  return "";
}

std::string RunDebug(ScriptDriver&, const Args& pArgs) {
  const mf::DebugOption* o = DebugOptions::Current()->Find(pArgs[0]);
  if (!o) return "debug knows no option \"" + EchoText(pArgs[0]) + "\"";
  switch (o->kind) {
    case mf::DebugOptionKind::Integer: {
      int v = 0;
      ParseInt(pArgs[1], v);
      o->setInteger(v);
      break;
    }
    case mf::DebugOptionKind::TickBox: o->setTicked(pArgs[1] == "on"); break;
    case mf::DebugOptionKind::Action: o->press(); break;
  }
  return std::string();
}

// remote KEY VALUE: the override the remote-configuration stand-in serves from now on, written
// into its overrides file and fetched at once, as a fetch would take it. Only the keys of the
// two default tables: a misspelt key would otherwise change nothing without a word. The
// command waits for the service's answer (no frame passes), so what follows sees the value.
std::string CheckRemote(ScriptDriver&, const Args& pArgs) {
  if (auto e = Usage(pArgs, 2, "remote KEY VALUE"); !e.empty()) return e;
  std::string keys;
  for (const ParamTable* table : {&ZebParams::Table(), &QirvoInnerParams::Table()})
    for (const auto& entry : *table) {
      if (entry.first == pArgs[0]) return "";
      keys += (keys.empty() ? "" : ", ") + entry.first;
    }
  return "remote knows " + keys + ", not \"" + EchoText(pArgs[0]) + "\"";
}

std::string RunRemote(ScriptDriver&, const Args& pArgs) {
  mf::RemoteConfigService& service = mf::RemoteConfigService::Current();
  // The start-up's requests first: the service must have said whether it is available.
  service.RunMainThreadPass();
  // Shared with the answer, which may come after this command if the service is slow.
  auto result = std::make_shared<std::string>("the remote-configuration service did not answer");
  RemoteServiceToolSingleton::Instance()->WriteOverride(
      pArgs[0], pArgs[1], [result](const std::string& pError) { *result = pError; });
  if (!service.WaitUntilSettled())
    return "the remote-configuration service did not answer within " +
           std::to_string(static_cast<int>(mf::RemoteConfigService::kSettleTimeoutSeconds)) + " s";
  service.DeliverToMainThread();
  return *result;
}

// A new command is a check and a run above and one row here.
// ads fill|nofill|cancel|fail|offline: how the simulated ad network answers from now on (an
// ad already loaded stays loaded; offline also takes the device's reachability away).
std::string CheckAds(ScriptDriver&, const Args& pArgs) {
  if (pArgs.size() != 1 || !mf::AdFillFromName(pArgs[0]))
    return "usage: ads fill|nofill|cancel|fail|offline";
  return "";
}

std::string RunAds(ScriptDriver&, const Args& pArgs) {
  mf::SimulatedAdNetwork::Current().SetFill(*mf::AdFillFromName(pArgs[0]));
  return std::string();
}

constexpr ScriptDriver::CommandRow kGameCommands[] = {
    {"click", CheckClick, RunClick},
    {"press", CheckPress, RunPress},
    {"hover", CheckHover, RunHover},
    {"release", CheckRelease, RunRelease},
    {"drag", CheckDrag, RunDrag},
    {"set", CheckSet, RunSet},
    {"expect", CheckExpect, RunExpect},
    {"until", CheckUntil, RunUntil},
    {"expect-less", CheckExpectLess, RunExpectLess},
    {"until-less", CheckUntilLess, RunUntilLess},
    {"expect-more", CheckExpectMore, RunExpectMore},
    {"until-more", CheckUntilMore, RunUntilMore},
    {"reload", CheckReload, RunReload},
    {"board", CheckBoard, RunBoard},
    {"enemy", CheckEnemy, RunEnemy},
    {"focus", CheckFocus, RunFocus},
    {"clock", CheckClock, RunClock},
    {"debug", CheckDebug, RunDebug},
    {"remote", CheckRemote, RunRemote},
    {"ads", CheckAds, RunAds},
};

}  // namespace

void RegisterGameCommands(ScriptDriver& pDriver) { pDriver.Register(kGameCommands); }

}  // namespace app
