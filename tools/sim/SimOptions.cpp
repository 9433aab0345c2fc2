#include "tools/sim/SimOptions.h"

#include <charconv>
#include <sstream>
#include <type_traits>

#include "app/EchoText.h"
#include "platform/engine/CharConv.h"

namespace sim {

namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  // Floating-point text through the game's one reader (the browser's library has no
  // floating-point from_chars); whole numbers through the standard's.
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = mf::FromChars(s.data(), s.data() + s.size(), out);
  else
    r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Refuse(std::string& pError, std::string pWhy) {
  pError = std::move(pWhy);
  return false;
}

std::string Quoted(const std::string& pText) { return "\"" + app::EchoText(pText) + "\""; }

}  // namespace

std::string SimUsage() {
  return "usage: mergefront-sim [options]\n"
         "  --player LIST       simple, sensible or both (simple,sensible); default sensible\n"
         "  --ads always|never  whether the player watches rewarded ads (default always)\n"
         "  --x2                the player presses x2 in every fight it can\n"
         "  --seeds N           play seeds 1..N (default 8)\n"
         "  --first-seed N      the first seed (default 1)\n"
         "  --levels N          levels each seed plays, every battle one (default 100)\n"
         "  --up-to L           a seed stops once it has passed level L\n"
         "  --threads N         engines at once, one per thread (default: every core)\n"
         "  --set FIELD=VALUE   a configuration field or remote parameter for the run\n"
         "                      (repeatable), checked as the game checks its own\n"
         "  --out DIR           write levels-PLAYER.jsonl, summary-PLAYER.json and the plots\n"
         "                      (*.svg) there; without it the level lines go to standard output\n"
         "  --wall RATE         report the levels whose win rate is below RATE (default 0.5)\n"
         "  --stuck N           report the first level a seed played N times without a win\n"
         "                      (default 10)\n"
         "  --compare A B       compare two summary files level by level; plays nothing\n"
         "  --verbose           the game's log on standard error\n"
         "  --help              print this help and exit\n";
}

bool ParseSimOptions(int argc, const char* const* argv, SimOptions& o, std::string& err) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    if (auto eq = arg.find('=');
        arg.rfind("--", 0) == 0 && eq != std::string::npos && arg.rfind("--set", 0) != 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    auto next = [&](const char* pWhat) {
      if (hasValue) return true;
      if (i + 1 >= argc) return Refuse(err, arg + " needs " + pWhat);
      value = argv[++i];
      return true;
    };
    auto count = [&](int& pOut, int pMin, const char* pWhat) {
      if (!next(pWhat)) return false;
      if (!ParseNumber(value, pOut) || pOut < pMin)
        return Refuse(err, arg + " needs " + pWhat + ", got " + Quoted(value));
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--x2") {
      o.doubleSpeed = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--player") {
      if (!next("simple, sensible or simple,sensible")) return false;
      o.players.clear();
      std::istringstream names(value);
      for (std::string name; std::getline(names, name, ',');) {
        auto policy = app::PlayerPolicyFromName(name);
        if (!policy) return Refuse(err, "--player knows simple and sensible, not " + Quoted(name));
        o.players.push_back(*policy);
      }
      if (o.players.empty()) return Refuse(err, "--player needs simple, sensible or both");
    } else if (arg == "--ads") {
      if (!next("always or never")) return false;
      if (value != "always" && value != "never")
        return Refuse(err, "--ads must be always or never, got " + Quoted(value));
      o.watchAds = value == "always";
    } else if (arg == "--seeds") {
      if (!count(o.seeds, 1, "a number of seeds from 1 up")) return false;
    } else if (arg == "--first-seed") {
      if (!next("a number")) return false;
      if (!ParseNumber(value, o.firstSeed))
        return Refuse(err, "--first-seed needs a non-negative integer, got " + Quoted(value));
    } else if (arg == "--levels") {
      if (!count(o.levels, 1, "a number of levels from 1 up")) return false;
    } else if (arg == "--up-to") {
      if (!count(o.upTo, 1, "a level from 1 up")) return false;
    } else if (arg == "--threads") {
      if (!count(o.threads, 1, "a number of threads from 1 up")) return false;
    } else if (arg == "--stuck") {
      if (!count(o.stuckBattles, 1, "a number of battles from 1 up")) return false;
    } else if (arg == "--wall") {
      if (!next("a win rate from 0 to 1")) return false;
      double rate = -1;
      if (!ParseNumber(value, rate) || rate < 0 || rate > 1)
        return Refuse(err, "--wall needs a win rate from 0 to 1, got " + Quoted(value));
      o.wallThreshold = rate;
    } else if (arg == "--set" || arg.rfind("--set=", 0) == 0) {
      if (arg == "--set") {
        if (i + 1 >= argc) return Refuse(err, "--set needs FIELD=VALUE");
        value = argv[++i];
      } else {
        value = arg.substr(6);
      }
      const auto eq = value.find('=');
      if (eq == std::string::npos || eq == 0)
        return Refuse(err, "--set needs FIELD=VALUE, got " + Quoted(value));
      o.sets.push_back({value.substr(0, eq), value.substr(eq + 1)});
    } else if (arg == "--out") {
      if (!next("a directory")) return false;
      if (value.empty()) return Refuse(err, "--out needs a directory");
      o.outDir = value;
    } else if (arg == "--compare") {
      if (i + 2 >= argc) return Refuse(err, "--compare needs two summary files");
      o.compareA = argv[++i];
      o.compareB = argv[++i];
    } else {
      return Refuse(err, "unknown option " + Quoted(argv[i]));
    }
  }
  return true;
}

}  // namespace sim
