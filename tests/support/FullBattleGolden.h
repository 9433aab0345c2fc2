#pragma once
// The recorded end states of the seeded full-board battle (tests/support/FullBattle.h), one per
// game speed: the hashes a real run gave, recomputed by the headless and the desktop golden
// tests. A change that is meant to change the battle records the new values printed by the
// failing test, in the same commit, saying why.
#include <cstdint>

namespace mf::test {

inline constexpr uint64_t kFullBattleGoldenSpeed1 = 0x56a66d93bbdb3d43;
inline constexpr uint64_t kFullBattleGoldenSpeed2 = 0xe06aa508128c098a;

}  // namespace mf::test
