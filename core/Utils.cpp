#include "core/Utils.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "core/TimerManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {
const mf::DateTime kEpoch = mf::DateTime::FromParts(1970, 1, 1);
}

void Utils::SetGameSpeed(float pSpeed) {
  mf::Time::SetScale(pSpeed);
  mf::Time::SetFixedDelta(mf::Time::Scale() * 0.02f);
}

int64_t Utils::DateToTimestamp(const mf::DateTime& pDate) {
  return (pDate.Ticks() - kEpoch.Ticks()) / mf::DateTime::kTicksPerSecond;
}

mf::DateTime Utils::TimestampToDate(int64_t tTimestamp) {
  return mf::DateTime(kEpoch.Ticks() + tTimestamp * mf::DateTime::kTicksPerSecond);
}

void Utils::CheckDirectory(const std::string& tRootPath, const std::string& tSubPath) {
  std::vector<std::string> pieces;
  std::stringstream ss(tSubPath);
  for (std::string piece; std::getline(ss, piece, '/');) pieces.push_back(piece);
  if (!tSubPath.empty() && tSubPath.back() == '/') pieces.push_back("");
  if (pieces.size() < 2) return;
  std::filesystem::path path(tRootPath);
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    path /= pieces[i];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      std::filesystem::create_directory(path, ec);
      if (ec)
        mf::Log::Error("CheckDirectory: cannot create " + path.string() + ": " + ec.message());
    }
  }
}

void Utils::NormalizeObject(mf::GameObject* pGob) {
  if (!pGob) return;
  mf::Transform& t = pGob->GetTransform();
  t.SetLocalPosition(mf::Vec3::Zero());
  t.SetLocalRotation(mf::Quat::Identity());
  t.SetLocalScale(mf::Vec3::One());
}

void Utils::DelayShowObject(mf::GameObject* pGob, float pDelay) {
  if (!pGob) return;
  pGob->SetActive(false);
  // Owned by the object: when it is destroyed first, the timer goes without calling back.
  mf::Ref<mf::GameObject> ref(pGob);
  TimerManager::Instance()->Schedule(
      ref, [ref] { ref->SetActive(true); }, pDelay, 1, false);
}

void Utils::DelayHideObject(mf::GameObject* pGob, float pDelay) {
  if (!pGob) return;
  mf::Ref<mf::GameObject> ref(pGob);
  TimerManager::Instance()->Schedule(
      ref, [ref] { ref->SetActive(false); }, pDelay, 1, false);
}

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

int Utils::GetBpByLv(int pLevel) {
  // Index = level; entries 0 and 1 stand for the "every other level" value.
  static constexpr int kBp[] = {10, 10, 24, 56, 138, 332, 796, 1910, 4586, 11008, 26418};
  if (pLevel < 2 || pLevel > 10) return 10;
  return kBp[pLevel];
}
