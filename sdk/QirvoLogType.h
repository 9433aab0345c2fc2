#pragma once
// The analytics destinations an event can be sent to, as bit flags.
#include <cstdint>

namespace Qirvo {

enum class QirvoLogType : int32_t {
  GameStats = 1,     // the game-analytics service
  Attribution = 64,  // the attribution service
};

inline bool HasFlag(QirvoLogType pFlags, QirvoLogType pFlag) {
  return (static_cast<int32_t>(pFlags) & static_cast<int32_t>(pFlag)) != 0;
}
inline QirvoLogType operator|(QirvoLogType a, QirvoLogType b) {
  return static_cast<QirvoLogType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace Qirvo
