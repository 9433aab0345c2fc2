#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace app {

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
bool Refuse(std::string& pError, std::string pWhy) {
  pError = std::move(pWhy);
  return false;
}
}  // namespace

std::string Usage() {
  return "usage: mergefront [options]\n"
         "  --headless          run without a window or sound (tests, tools, the script driver)\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --seed N            seed of the random source (headless default 1)\n"
         "  --lang en|zh|ja     the device language\n"
         "  --frames N          run N frames and exit\n"
         "  --screenshot FILE   desktop: write a PNG of the last frame to FILE\n"
         "  --script FILE       run the automation script FILE headless and exit\n"
         "  --version           print the version and exit\n"
         "  --help              print this help and exit\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& err) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInline = false;
    if (arg.rfind("--", 0) == 0) {
      auto eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasInline = true;
      }
    }
    auto need = [&](const char* what) -> bool {
      if (hasInline) return true;
      if (i + 1 >= argc) {
        err = arg + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    auto noValue = [&]() {
      if (hasInline) err = arg + " takes no value";
      return !hasInline;
    };
    if (arg == "--headless") {
      if (!noValue()) return false;
      o.headless = true;
    } else if (arg == "--version") {
      if (!noValue()) return false;
      o.version = true;
    } else if (arg == "--help" || arg == "-h") {
      if (!noValue()) return false;
      o.help = true;
    } else if (arg == "--data-dir") {
      if (!need("a directory")) return false;
      if (value.empty()) return Refuse(err, "--data-dir needs a directory");
      o.dataDir = value;
    } else if (arg == "--seed") {
      if (!need("a number")) return false;
      uint64_t s;
      if (!ParseNumber(value, s))
        return Refuse(err, "--seed needs a non-negative integer, got \"" + value + "\"");
      o.seed = s;
    } else if (arg == "--lang") {
      if (!need("en, zh or ja")) return false;
      if (value != "en" && value != "zh" && value != "ja")
        return Refuse(err, "--lang must be en, zh or ja, got \"" + value + "\"");
      o.lang = value;
    } else if (arg == "--frames") {
      if (!need("a number")) return false;
      long n;
      if (!ParseNumber(value, n) || n < 0)
        return Refuse(err, "--frames needs a non-negative integer, got \"" + value + "\"");
      o.frames = n;
    } else if (arg == "--screenshot") {
      if (!need("a file name")) return false;
      if (value.empty()) return Refuse(err, "--screenshot needs a file name");
      o.screenshot = value;
    } else if (arg == "--script") {
      if (!need("a file name")) return false;
      if (value.empty()) return Refuse(err, "--script needs a file name");
      o.script = value;
    } else {
      err = "unknown option \"" + std::string(argv[i]) + "\"";
      return false;
    }
  }
  if (!o.script.empty()) o.headless = true;
  if (o.headless && !o.screenshot.empty()) {
    err = "--screenshot needs the desktop mode (drop --headless and --script)";
    return false;
  }
  return true;
}

}  // namespace app
