// Automation scripts are checked whole before the first frame, so the checker is the part that
// meets arbitrary text; running is left to the scenario tests. What must hold:
//  - an accepted script leaves the error stream empty; a refused one leaves exactly one line,
//    "NAME:LINE: reason", with LINE one of the script's lines;
//  - the lines before the reported one are a script that is accepted (the first bad line is the
//    one named);
//  - reading the same text again gives the same answer and the same message.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/modules/StandardModules.h"

namespace {

const std::string kName = "fuzz.txt";

// One engine and driver for the whole process: parsing touches neither, and building them per
// input would cost more than the parse.
struct Driver {
  Driver() { mf::InstallStandardModules(engine); }
  mf::Engine engine{1};
  mf::HeadlessBackend backend{engine};
  std::ostringstream out;
  std::ostringstream err;
  app::ScriptDriver driver{backend, out, err};

  // The answer and what went to the error stream.
  std::pair<bool, std::string> Parse(const std::string& pText) {
    err.str("");
    out.str("");
    bool ok = driver.Parse(pText, kName);
    MF_FUZZ_CHECK(out.str().empty(), "parsing printed to the output: " + out.str());
    return {ok, err.str()};
  }
};

Driver* gDriver = nullptr;

// Lines as std::getline sees them: a final line without a newline still counts.
size_t LineCount(const std::string& pText) {
  size_t n = std::count(pText.begin(), pText.end(), '\n');
  return n + (!pText.empty() && pText.back() != '\n' ? 1 : 0);
}

// The first pLines lines of pText, each with its newline.
std::string FirstLines(const std::string& pText, size_t pLines) {
  size_t at = 0;
  for (size_t i = 0; i < pLines && at != std::string::npos; ++i) {
    at = pText.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? pText : pText.substr(0, at);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mf::fuzz::QuietLog();
  gDriver = new Driver();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  auto [ok, message] = gDriver->Parse(text);

  auto again = gDriver->Parse(text);
  MF_FUZZ_CHECK(again.first == ok && again.second == message,
                "a second reading differs: \"" + message + "\" then \"" + again.second + "\"");
  if (ok) {
    MF_FUZZ_CHECK(message.empty(), "accepted with a message: " + message);
    return 0;
  }

  const std::string prefix = kName + ":";
  MF_FUZZ_CHECK(message.rfind(prefix, 0) == 0, "the refusal does not name the script: " + message);
  MF_FUZZ_CHECK(!message.empty() && message.back() == '\n' &&
                    std::count(message.begin(), message.end(), '\n') == 1,
                "the refusal is not one line: " + message);
  size_t line = 0;
  const char* begin = message.data() + prefix.size();
  const char* end = message.data() + message.size();
  auto [after, ec] = std::from_chars(begin, end, line);
  MF_FUZZ_CHECK(ec == std::errc() && after != end && *after == ':',
                "no line number after the name: " + message);
  MF_FUZZ_CHECK(
      line >= 1 && line <= LineCount(text),
      "line " + std::to_string(line) + " of " + std::to_string(LineCount(text)) + ": " + message);

  auto before = gDriver->Parse(FirstLines(text, line - 1));
  MF_FUZZ_CHECK(before.first, "the lines before the reported one are refused too: " +
                                  before.second + " (reported: " + message + ")");
  return 0;
}
