#pragma once
// The full-board battle through the real game scene, for the determinism goldens (headless and
// desktop) and the battle benchmark: the start-up scene loads the "Game" scene, both boards are
// filled with 15 level-10 units, the fight starts through the level run's own fight operation,
// and whole frames of 1/60 s run through a backend until the battle's phase leaves Fighting.
// The state at that frame is hashed: every soldier of both boards in board order, its position
// (the float bits), its hit points and its state's name.
//
// FullBattle needs the current engine with the content registered and the player's stores open:
// GameRun sets both up as the app does (headless), a desktop fixture does it for its engine. No
// test framework here, so the benchmark uses it too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/SoldierUnit.h"
#include "board/BlockManager.h"
#include "content/Content.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "flow/GameLogic.h"
#include "platform/backend/FrameRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/modules/StandardModules.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"
#include "tests/support/TestSupport.h"

namespace mf::test {

// 15 level-10 units a side, the kinds alternating; the enemy's start with the other kind, so
// each front row meets both kinds.
inline constexpr const char* kFullBoardPlayerArmy =
    "0_0_10;1_1_10;2_0_10;3_1_10;4_0_10;5_1_10;6_0_10;7_1_10;8_0_10;9_1_10;10_0_10;11_1_10;"
    "12_0_10;13_1_10;14_0_10";
inline constexpr const char* kFullBoardEnemyArmy =
    "0_1_10;1_0_10;2_1_10;3_0_10;4_1_10;5_0_10;6_1_10;7_0_10;8_1_10;9_0_10;10_1_10;11_0_10;"
    "12_1_10;13_0_10;14_1_10";
// Past level 2, so the fight panel offers its speed button; stage 2.
inline constexpr int kFullBattleLevel = 12;
// Far more than any full-board fight needs (a minute and a half of game time at speed 1).
inline constexpr long kFullBattleFrameCap = 60L * 90;

// FNV-1a, 64 bits.
class StateHash {
 public:
  void Bytes(const void* pData, size_t pSize) {
    const auto* p = static_cast<const unsigned char*>(pData);
    for (size_t i = 0; i < pSize; ++i) {
      mHash ^= p[i];
      mHash *= 1099511628211ull;
    }
  }
  void Float(float pValue) {
    uint32_t bits;
    std::memcpy(&bits, &pValue, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Int(int64_t pValue) { Bytes(&pValue, sizeof pValue); }
  void Text(const std::string& pText) {
    Int(static_cast<int64_t>(pText.size()));
    Bytes(pText.data(), pText.size());
  }
  uint64_t Value() const { return mHash; }

 private:
  uint64_t mHash = 14695981039346656037ull;
};

inline std::string HashText(uint64_t pHash) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(pHash));
  return text;
}

// The engine's seed of every golden run.
inline constexpr uint64_t kFullBattleSeed = 7;

// One run of the game on a fresh data directory, set up as the app sets a run up: the engine
// seeded, its stores open, the content registered and the configuration checked.
class GameRun {
 public:
  explicit GameRun(uint64_t pSeed = kFullBattleSeed) {
    mEngine = std::make_unique<Engine>(pSeed);
    InstallStandardModules(*mEngine);
    Storage::Open(*mEngine, mDir.Path());
    Application::SetBuildInfo("battle-run", "0.0.0");
    Application::SetDataDir(mDir.Path().string());
    content::RegisterContent();
    mConfigured = content::LoadConfiguration(mConfigError);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  Engine& GetEngine() { return *mEngine; }
  // "" when the configuration could be used, else why not.
  std::string ConfigError() const { return mConfigured ? "" : mConfigError; }

 private:
  TempDir mDir;
  // After the directory: the engine and its stores go first.
  std::unique_ptr<Engine> mEngine;
  bool mConfigured = false;
  std::string mConfigError;
};

class FullBattle {
 public:
  explicit FullBattle(FrameRunner& pRunner) : mRunner(pRunner) {}

  // From the start-up scene to a fight just begun at pSpeed: "" or what went wrong.
  std::string Start(int pSpeed, const char* pPlayerArmy = kFullBoardPlayerArmy,
                    const char* pEnemyArmy = kFullBoardEnemyArmy) {
    if (std::string e = Prepare(pPlayerArmy, pEnemyArmy); !e.empty()) return e;
    return PressFight(pSpeed);
  }

  // From the start-up scene to both boards filled and settled, the fight not yet begun.
  std::string Prepare(const char* pPlayerArmy = kFullBoardPlayerArmy,
                      const char* pEnemyArmy = kFullBoardEnemyArmy) {
    PlayerData::Instance()->SetFinishedGuideIndex({0, 1, 2});
    PlayerData::Instance()->SetCurrentLevel(kFullBattleLevel);
    SceneManager::LoadScene(content::kStartupSceneName);
    // The start-up scene loads the game scene; its level starts on the game scene's first frame.
    mRunner.RunFrames(3);
    GameLogic* logic = GameLogic::Current();
    if (!logic || !logic->mPlayerBlockMgr || !logic->mEnemyBlockMgr)
      return "the game scene did not load";
    // As the driver's board commands do: the level's own armies make way for the test's.
    logic->mPlayerBlockMgr->ClearAll();
    logic->mPlayerBlockMgr->CreateBlocksByData(pPlayerArmy);
    logic->mEnemyBlockMgr->ClearAll();
    logic->mEnemyBlockMgr->CreateBlocksByData(pEnemyArmy);
    // The new units pop in over their first half second.
    mRunner.RunFrames(30);
    return "";
  }

  // What the fight button does (the camera's swing, the armies woken), then pSpeed.
  std::string PressFight(int pSpeed) {
    GameLogic* logic = GameLogic::Current();
    if (!logic) return "the game scene did not load";
    logic->MoveBattleCam();
    if (logic->CurrentPhase() != GameLogic::Phase::Fighting) return "the fight did not start";
    if (pSpeed != 1) GameManager::Instance()->SetGameSpeed(pSpeed);
    mFightFrames = 0;
    return "";
  }

  // Frames until the battle's phase leaves Fighting (or the cap): true when it did. With
  // $MF_BATTLE_TRACE naming a file, every frame's soldiers go into it, one line each: two
  // builds that end on different hashes are told apart by the first line that differs.
  bool RunToEnd(long pCap = kFullBattleFrameCap) {
    FILE* trace = nullptr;
    if (const char* path = std::getenv("MF_BATTLE_TRACE"); path && *path)
      trace = std::fopen(path, "w");
    bool ran = true;
    while (Fighting() && mFightFrames < pCap) {
      if (mRunner.RunFrames(1) != 1) {
        ran = false;
        break;
      }
      ++mFightFrames;
      if (trace) Trace(trace);
    }
    if (trace) std::fclose(trace);
    return ran && !Fighting();
  }

  // One line per soldier: the fight's frame, its index, the bits of its position, its hit
  // points and its state.
  void Trace(FILE* pOut) const {
    int index = 0;
    for (SoldierUnit* s : Soldiers()) {
      const Vec3 p = s->GetTransform().Position();
      uint32_t bits[3];
      std::memcpy(&bits[0], &p.x, 4);
      std::memcpy(&bits[1], &p.y, 4);
      std::memcpy(&bits[2], &p.z, 4);
      std::fprintf(pOut, "%ld %d x=%08x y=%08x z=%08x (%.9g %.9g %.9g) hp=%d %s\n", mFightFrames,
                   index++, bits[0], bits[1], bits[2], p.x, p.y, p.z, static_cast<int>(s->CurHp()),
                   s->CurrentState.c_str());
    }
  }

  bool Fighting() const {
    GameLogic* logic = GameLogic::Current();
    return logic && logic->CurrentPhase() == GameLogic::Phase::Fighting;
  }
  long FightFrames() const { return mFightFrames; }

  // Every soldier of both boards in board order (the player's first).
  static std::vector<SoldierUnit*> Soldiers() {
    std::vector<SoldierUnit*> all;
    GameLogic* logic = GameLogic::Current();
    if (!logic) return all;
    for (BlockManager* board : {logic->mPlayerBlockMgr.Get(), logic->mEnemyBlockMgr.Get()})
      if (board)
        for (SoldierUnit* s : board->GetAllSoldier()) all.push_back(s);
    return all;
  }

  // The frames the fight took, who won, then each soldier's position, hit points and state.
  uint64_t Hash() const {
    StateHash h;
    h.Int(mFightFrames);
    GameLogic* logic = GameLogic::Current();
    h.Int(logic && logic->IsWin() ? 1 : 0);
    const std::vector<SoldierUnit*> all = Soldiers();
    h.Int(static_cast<int64_t>(all.size()));
    for (SoldierUnit* s : all) {
      const Vec3 p = s->GetTransform().Position();
      h.Float(p.x);
      h.Float(p.y);
      h.Float(p.z);
      h.Int(s->CurHp());
      h.Text(s->CurrentState);
    }
    return h.Value();
  }

 private:
  FrameRunner& mRunner;
  long mFightFrames = 0;
};

}  // namespace mf::test
