#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace mf {

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kProbeCjk = 0x4E2D;  // 中: tells a CJK font from a Latin-only one

// Sizes are pixel heights, ascender to descender (for the default font the em is about 0.85
// of that). The one place to change should sizes ever mean em sizes instead.
float ScaleFor(const stbtt_fontinfo* pInfo, float pPixelHeight) {
  return stbtt_ScaleForPixelHeight(pInfo, pPixelHeight);
}

struct DefaultState {
  // Engines on several threads (the simulator's) may ask for the font at once: it is looked
  // for once, and read only after.
  std::once_flag once;
  std::shared_ptr<Font> font;
  std::string error;
};
DefaultState& Defaults() {
  static DefaultState s;
  return s;
}

bool ExecutableOnPath(const std::string& pName) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::path(dir) / pName;
    if (std::filesystem::is_regular_file(p, ec)) return true;
  }
  return false;
}

// fontconfig's idea of the best Chinese font, or empty when fontconfig is not installed.
std::string AskFontconfig() {
  if (!ExecutableOnPath("fc-match")) return {};
  FILE* pipe = popen("fc-match -f '%{file}' ':lang=zh' 2>/dev/null", "r");
  if (!pipe) return {};
  std::string out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
    out.pop_back();
  return out;
}

// Length of the sequence a lead byte starts and the valid range of its second byte
// (the narrower ranges rule out overlong forms, surrogates and code points past U+10FFFF).
struct LeadInfo {
  int length;
  unsigned char secondMin, secondMax;
  uint32_t bits;
};
bool ClassifyLead(unsigned char c, LeadInfo* pOut) {
  if (c >= 0xC2 && c <= 0xDF) {
    *pOut = {2, 0x80, 0xBF, c & 0x1Fu};
    return true;
  }
  if (c == 0xE0) {
    *pOut = {3, 0xA0, 0xBF, c & 0x0Fu};
    return true;
  }
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
    *pOut = {3, 0x80, 0xBF, c & 0x0Fu};
    return true;
  }
  if (c == 0xED) {
    *pOut = {3, 0x80, 0x9F, c & 0x0Fu};
    return true;
  }
  if (c == 0xF0) {
    *pOut = {4, 0x90, 0xBF, c & 0x07u};
    return true;
  }
  if (c >= 0xF1 && c <= 0xF3) {
    *pOut = {4, 0x80, 0xBF, c & 0x07u};
    return true;
  }
  if (c == 0xF4) {
    *pOut = {4, 0x80, 0x8F, c & 0x07u};
    return true;
  }
  return false;
}

}  // namespace

Font::~Font() = default;

std::vector<uint32_t> Font::DecodeUtf8(const std::string& pUtf8) {
  std::vector<uint32_t> out;
  out.reserve(pUtf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(pUtf8.data());
  size_t n = pUtf8.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    LeadInfo lead;
    if (!ClassifyLead(c, &lead)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A broken sequence becomes one replacement character, and decoding resumes at the
    // first byte that did not fit, so a truncated character never swallows the next one.
    uint32_t cp = lead.bits;
    size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < lead.length; ++k, ++j) {
      unsigned char lo = k == 1 ? lead.secondMin : 0x80, hi = k == 1 ? lead.secondMax : 0xBF;
      if (j >= n || s[j] < lo || s[j] > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[j] & 0x3Fu);
    }
    out.push_back(ok ? cp : kReplacement);
    i = j;
  }
  return out;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& pPath, std::string* pError) {
  auto fail = [&](const std::string& pWhy) -> std::shared_ptr<Font> {
    if (pError) *pError = "cannot load font \"" + pPath + "\": " + pWhy;
    return nullptr;
  };
  // Through the bounded reader: $MF_FONT may name a FIFO or a device, which must not hang the
  // start nor fill the memory.
  std::string bytes;
  std::string why;
  switch (ReadWholeFile(pPath, bytes, &why, kMaxFontBytes)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: return fail(std::strerror(ENOENT));
    case ReadStatus::Unreadable: {
      // The reader's message names the path already; keep only what is wrong.
      const std::string prefix = pPath + ": ";
      auto at = why.find(prefix);
      return fail(at == std::string::npos ? why : why.substr(at + prefix.size()));
    }
  }
  if (bytes.empty()) return fail("the file is empty");
  std::vector<unsigned char> data(bytes.begin(), bytes.end());
  // A collection (.ttc) holds several faces; the first is the regular one.
  int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0) return fail("not a TrueType/OpenType font");
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  if (!stbtt_InitFont(&impl->info, impl->data.data(), offset))
    return fail("the font tables could not be read");
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  if (impl->ascent - impl->descent <= 0) return fail("the font has no usable vertical metrics");
  std::shared_ptr<Font> font(new Font());
  font->mImpl = std::move(impl);
  font->mPath = pPath;
  if (pError) pError->clear();
  return font;
}

std::vector<std::string> Font::CandidatePaths() {
  std::vector<std::string> paths;
  auto add = [&](const std::string& p) {
    if (p.empty()) return;
    for (const auto& q : paths)
      if (q == p) return;
    paths.push_back(p);
  };
  if (const char* env = std::getenv("MF_FONT")) add(env);
  add("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  add("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
  add("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  add("/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf");
  add("/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc");
  add("/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc");
  add(AskFontconfig());
  // Latin only: Chinese and Japanese text shows as boxes, but English stays readable.
  add("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return paths;
}

std::shared_ptr<Font> Font::LoadFirst(const std::vector<std::string>& pPaths, std::string* pError) {
  std::string tried;
  for (const std::string& path : pPaths) {
    std::string why;
    if (auto font = LoadFile(path, &why)) {
      if (pError) pError->clear();
      return font;
    }
    tried += (tried.empty() ? "" : "; ") + why;
  }
  if (pError)
    *pError = "no usable font found (" + (tried.empty() ? std::string("no paths to try") : tried) +
              "); install fonts-wqy-microhei or point MF_FONT at a TrueType font";
  return nullptr;
}

std::shared_ptr<Font> Font::Default() {
  DefaultState& s = Defaults();
  // Failure is remembered too: layout asks for the font many times a frame and must not
  // search the disk every time.
  std::call_once(s.once, [&s] {
    s.font = LoadFirst(CandidatePaths(), &s.error);
    if (!s.font) {
      Log::Error(s.error);
      return;
    }
    if (!s.font->HasGlyph(kProbeCjk))
      Log::Warning("font \"" + s.font->Path() +
                   "\" has no Chinese glyphs; Chinese and Japanese text will "
                   "not show (install fonts-wqy-microhei or set MF_FONT)");
  });
  return s.font;
}

const std::string& Font::LastError() { return Defaults().error; }

float Font::MeasureWidth(const std::string& pUtf8, float pPixelHeight) const {
  // The same sum of advances and kerning the renderer's layout uses, so a measured label
  // and a drawn one agree to the pixel. Explicit line breaks start a new line.
  float widest = 0, line = 0;
  uint32_t prev = 0;
  for (uint32_t cp : DecodeUtf8(pUtf8)) {
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      prev = 0;
      continue;
    }
    if (prev) line += KernAdvance(prev, cp, pPixelHeight);
    line += Advance(cp, pPixelHeight);
    prev = cp;
  }
  return std::max(widest, line);
}

float Font::Advance(uint32_t pCodepoint, float pPixelHeight) const {
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&mImpl->info, static_cast<int>(pCodepoint), &advance, &lsb);
  return advance * ScaleFor(&mImpl->info, pPixelHeight);
}

float Font::Ascent(float pPixelHeight) const {
  return mImpl->ascent * ScaleFor(&mImpl->info, pPixelHeight);
}

float Font::Descent(float pPixelHeight) const {
  return mImpl->descent * ScaleFor(&mImpl->info, pPixelHeight);
}

float Font::LineGap(float pPixelHeight) const {
  return mImpl->lineGap * ScaleFor(&mImpl->info, pPixelHeight);
}

bool Font::HasGlyph(uint32_t pCodepoint) const {
  return stbtt_FindGlyphIndex(&mImpl->info, static_cast<int>(pCodepoint)) != 0;
}

float Font::KernAdvance(uint32_t pLeft, uint32_t pRight, float pPixelHeight) const {
  const stbtt_fontinfo* info = &mImpl->info;
  return stbtt_GetCodepointKernAdvance(info, static_cast<int>(pLeft), static_cast<int>(pRight)) *
         ScaleFor(info, pPixelHeight);
}

Font::GlyphBitmap Font::Rasterize(uint32_t pCodepoint, float pPixelHeight) const {
  const stbtt_fontinfo* info = &mImpl->info;
  GlyphBitmap g;
  if (pPixelHeight <= 0) return g;
  float scale = ScaleFor(info, pPixelHeight);
  int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(pCodepoint));
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info, glyph, &advance, &lsb);
  g.advance = advance * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.xoff = x0;
  g.yoff = y0;
  if (g.width == 0 || g.height == 0) {
    g.width = g.height = 0;  // a space: only the advance matters
    return g;
  }
  g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
  stbtt_MakeGlyphBitmap(info, g.alpha.data(), g.width, g.height, g.width, scale, scale, glyph);
  return g;
}

}  // namespace mf
