#pragma once
// The recorded end states of the seeded full-board battle (tests/support/FullBattle.h), one per
// game speed: the hashes a real run gave, recomputed by the headless and the desktop golden
// tests. A change that is meant to change the battle records the new values printed by the
// failing test, in the same commit, saying why. Last recorded when the simulation's turns and
// facings moved to the engine's own trigonometry (platform/engine/Trig.h), so that the browser
// build ends on the same values.
#include <cstdint>

namespace mf::test {

inline constexpr uint64_t kFullBattleGoldenSpeed1 = 0x25cae5943f03f4ef;
inline constexpr uint64_t kFullBattleGoldenSpeed2 = 0x04860dd03280bc00;

}  // namespace mf::test
