#include "ui/LangImage.h"

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

bool LangImage::NaturalSize(const mf::Sprite& pSprite, mf::Vec2& pSize) {
  if (pSprite.GetKind() != mf::Sprite::Kind::File || pSprite.File().empty()) return false;
  // The size is in the PNG header: the signature, then the IHDR chunk with the width and the
  // height as big-endian 32-bit numbers. Reading 24 bytes is all a size needs.
  std::ifstream in(pSprite.File(), std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != kSignature[i]) return false;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  auto be32 = [&](int o) {
    return (uint32_t{h[o]} << 24) | (uint32_t{h[o + 1]} << 16) | (uint32_t{h[o + 2]} << 8) |
           uint32_t{h[o + 3]};
  };
  const uint32_t w = be32(16), hgt = be32(20);
  if (w == 0 || hgt == 0 || w > 65535 || hgt > 65535) return false;
  pSize = {static_cast<float>(w), static_cast<float>(hgt)};
  return true;
}

void LangImage::OnStart() {
  mf::Image* image = GetGameObject().GetComponent<mf::Image>();
  if (!image) return;
  const LanguageConfig* cfg = LanguageConfig::Instance();
  if (!cfg) return;
  const LanguageConfig::LanguageType lang = cfg->LangType();
  // Every match sets the picture, so the last one wins.
  for (const LangSprite& s : mLangSprites)
    if (s.LangType == lang) image->SetSprite(s.LSprite);
  if (!FitSize || !image->GetSprite()) return;
  mf::Vec2 size;
  auto* rect = dynamic_cast<mf::RectTransform*>(&GetTransform());
  if (!rect || !NaturalSize(*image->GetSprite(), size)) return;
  // Through the size delta, so stretched anchors reach the size too.
  rect->SetSizeDelta(rect->SizeDelta() + (size - rect->RectSize()));
}
