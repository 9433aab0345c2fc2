#include "app/Options.h"

#include <charconv>
#include <utility>

#include "app/Autoplayer.h"
#include "app/EchoText.h"

namespace app {

namespace {

// Every flag the executable knows, so that the parser and the check "is this value really a
// forgotten value followed by the next flag?" can never disagree.
struct Flag {
  const char* name;
  const char* value;  // what its value is, for messages; null when it takes none
  bool isPath;        // the value names a file or a directory
};
constexpr Flag kFlags[] = {
    {"--headless", nullptr, false},      {"--data-dir", "a directory", true},
    {"--seed", "a number", false},       {"--lang", "en, zh or ja", false},
    {"--frames", "a number", false},     {"--screenshot", "a file name", true},
    {"--script", "a file name", true},   {"--version", nullptr, false},
    {"--help", nullptr, false},          {"-h", nullptr, false},
    {"--skip-tutorial", nullptr, false}, {"--autoplay", "a number of levels", false},
    {"--keep-data", nullptr, false},     {"--player", "simple or sensible", false},
    {"--ads", "always or never", false}, {"--x2", nullptr, false},
};

const Flag* FindFlag(const std::string& pName) {
  for (const Flag& f : kFlags)
    if (pName == f.name) return &f;
  return nullptr;
}

// "--frames" and "--frames=3" are ours; "./--frames" and "-x" are not.
const Flag* AsOurFlag(const std::string& pValue) {
  // Without "=", find gives npos and substr keeps the whole text; "--frames=3" is cut to
  // "--frames".
  return FindFlag(pValue.substr(0, pValue.find('=')));
}

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be the number: "12x" reads as 12 but stops at the x, so it fails, though
  // out may already hold 12. A number too large for T is refused through ec.
  return ec == std::errc() && p == s.data() + s.size();
}

bool Refuse(std::string& pError, std::string pWhy) {
  pError = std::move(pWhy);
  return false;
}

std::string Quoted(const std::string& pText) { return "\"" + EchoText(pText) + "\""; }

}  // namespace

std::string Usage() {
  return "usage: mergefront [options]\n"
         "  --headless          run without a window or sound, with --script, --autoplay or\n"
         "                      --frames (tests, tools, the script driver)\n"
         "  --data-dir DIR      keep saves and preferences in DIR\n"
         "  --seed N            seed of the random source (headless default 1)\n"
         "  --lang en|zh|ja     the device language\n"
         "  --frames N          run N frames and exit\n"
         "  --screenshot FILE   desktop: write a PNG of the last frame to FILE (its folder must\n"
         "                      exist)\n"
         "  --script FILE       run the automation script FILE and exit (desktop: drawn, with\n"
         "                      screenshots; with --headless: without a window)\n"
         "  --skip-tutorial     mark the three tutorial guides finished in the save\n"
         "  --autoplay N        play N levels headless with a simple player, one JSON line each\n"
         "                      (without --data-dir: on a fresh temporary data directory)\n"
         "  --keep-data         with --autoplay and no --data-dir: keep that directory\n"
         "  --player NAME       the autoplay's player: simple (default) or sensible\n"
         "  --ads always|never  whether the autoplay's player watches rewarded ads (always)\n"
         "  --x2                the autoplay's player presses x2 in every fight it can\n"
         "  --version           print the version and exit\n"
         "  --help              print this help and exit\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& err) {
  // The last of the player's flags given, which only the autoplay reads.
  std::string autoplayOnly;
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
    const Flag* flag = FindFlag(arg);
    if (!flag) return Refuse(err, "unknown option " + Quoted(argv[i]));
    if (!flag->value) {
      if (hasInline) return Refuse(err, arg + " takes no value");
    } else {
      if (!hasInline) {
        if (i + 1 >= argc) return Refuse(err, arg + " needs " + flag->value);
        value = argv[++i];
      }
      // "--data-dir --frames 3" is a forgotten directory, not a directory named "--frames".
      if (const Flag* next = AsOurFlag(value))
        return Refuse(
            err, arg + " needs " + flag->value + ", not the option " + next->name +
                     (flag->isPath ? " (write ./" + EchoText(value) + " for a file of that name)"
                                   : std::string()));
    }

    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--skip-tutorial") {
      o.skipTutorial = true;
    } else if (arg == "--keep-data") {
      o.keepData = true;
    } else if (arg == "--x2") {
      o.doubleSpeed = true;
      autoplayOnly = "--x2";
    } else if (arg == "--player") {
      if (!PlayerPolicyFromName(value))
        return Refuse(err, "--player must be simple or sensible, got " + Quoted(value));
      o.player = value;
      autoplayOnly = "--player";
    } else if (arg == "--ads") {
      if (value != "always" && value != "never")
        return Refuse(err, "--ads must be always or never, got " + Quoted(value));
      o.watchAds = value == "always";
      autoplayOnly = "--ads";
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--data-dir") {
      if (value.empty()) return Refuse(err, "--data-dir needs a directory");
      o.dataDir = value;
    } else if (arg == "--seed") {
      uint64_t s;
      if (!ParseNumber(value, s))
        return Refuse(err, "--seed needs a non-negative integer, got " + Quoted(value));
      o.seed = s;
    } else if (arg == "--lang") {
      if (value != "en" && value != "zh" && value != "ja")
        return Refuse(err, "--lang must be en, zh or ja, got " + Quoted(value));
      o.lang = value;
    } else if (arg == "--frames") {
      long n;
      if (!ParseNumber(value, n) || n < 0)
        return Refuse(err, "--frames needs a non-negative integer, got " + Quoted(value));
      o.frames = n;
    } else if (arg == "--autoplay") {
      int n;
      if (!ParseNumber(value, n) || n < 1)
        return Refuse(err, "--autoplay needs a number of levels from 1 up, got " + Quoted(value));
      o.autoplay = n;
    } else if (arg == "--screenshot") {
      if (value.empty()) return Refuse(err, "--screenshot needs a file name");
      o.screenshot = value;
    } else if (arg == "--script") {
      if (value.empty()) return Refuse(err, "--script needs a file name");
      o.script = value;
    }
  }
  if (o.keepData && (o.autoplay == 0 || !o.dataDir.empty()))
    return Refuse(err,
                  "--keep-data goes with --autoplay without --data-dir (a --data-dir is always "
                  "kept)");
  if (o.autoplay == 0 && !autoplayOnly.empty())
    return Refuse(err, autoplayOnly + " goes with --autoplay");
  if (o.autoplay > 0) {
    if (!o.script.empty()) return Refuse(err, "--autoplay does not go with --script");
    if (o.frames >= 0) return Refuse(err, "--autoplay does not go with --frames");
    if (!o.screenshot.empty()) return Refuse(err, "--autoplay does not go with --screenshot");
    // The autoplay plays without a window.
    o.headless = true;
  }
  if (o.headless && !o.screenshot.empty()) {
    err = "--screenshot needs the desktop mode (drop --headless)";
    return false;
  }
  // A script takes its pictures itself, where it wants them.
  if (!o.script.empty() && !o.screenshot.empty()) {
    err = "--screenshot does not go with --script; use the script's screenshot command";
    return false;
  }
  // As the script's screenshot command: a picture before the first frame shows nothing.
  if (!o.screenshot.empty() && o.frames == 0)
    return Refuse(err, "--screenshot with --frames 0: nothing has been drawn yet");
  // Headless, nobody can play: without a script, the autoplay or a frame count the run would
  // go on for ever doing nothing. Printing the help or the version is something to do.
  if (o.headless && o.script.empty() && o.autoplay == 0 && o.frames < 0 && !o.help && !o.version)
    return Refuse(err,
                  "--headless alone has nothing to do: give it --script FILE, --autoplay N or "
                  "--frames N");
  return true;
}

}  // namespace app
