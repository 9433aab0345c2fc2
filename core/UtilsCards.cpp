// Utils: card IDs and the kind they name.
#include <cstdio>

#include "core/Utils.h"

std::string Utils::GetCardID(BlockType pBType, int pLevel) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", pLevel);
  return ToString(pBType) + "_" + buf;
}

bool Utils::IsHuman(const std::string& pCardID) {
  return pCardID.find("Human") != std::string::npos;
}

bool Utils::IsMonster(const std::string& pCardID) {
  return pCardID.find("Monster") != std::string::npos;
}
