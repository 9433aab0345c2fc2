// The analytics services' file sink: one whole JSON line per event in its own file, a record
// of what it received, lines written at the frame's end, a failure logged once, a full file
// moved aside, and two threads at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/analytics/AnalyticsFileSink.h"
#include "platform/services/analytics/AnalyticsFiles.h"
#include "platform/services/analytics/AnalyticsSinks.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const fs::path& pFile) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(mf::test::ReadBytes(pFile));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsFileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { mf::Clock::Set(mf::DateTime::FromParts(2026, 3, 4, 5, 6, 7)); }
  mf::Engine mEngine{1};
  mf::test::TempDir mDir;
};

TEST_F(AnalyticsFileSinkTest, EachEventIsOneJsonLineWithItsTimeNameAndParametersInOrder) {
  const fs::path file = mDir.Path() / "analytics" / "regional.jsonl";
  {
    mf::AnalyticsFileSink sink("regional", file);
    sink.Send("bare");
    sink.Send("stage_time", {{"stage_level", std::string("3")}, {"time_long", std::string("9")}});
    sink.Send("Total_Ads_Revenue", {{"value", 0.004}, {"ad_type", std::string("rv")}});
    sink.Send("odd", {{"text", std::string("a\"b\n\xff")}, {"inf", 1.0 / 0.0}});
    EXPECT_EQ(sink.ReceivedTotal(), 4u);
    EXPECT_EQ(sink.Received().at(1).time, "2026-03-04 05:06:07");
    EXPECT_EQ(*sink.Received().at(2).Number("value"), 0.004);
    EXPECT_EQ(sink.Received().at(2).Text("value"), nullptr);
  }
  const std::string bytes = mf::test::ReadBytes(file);
  EXPECT_EQ(bytes.substr(0, bytes.find('\n')),
            R"({"time":"2026-03-04 05:06:07","event":"bare","params":{}})");
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["params"].dump(), R"({"stage_level":"3","time_long":"9"})");
  EXPECT_EQ(lines[2]["params"]["value"].get<double>(), 0.004);
  // Text that is not UTF-8 and a number that is not finite still make a JSON line.
  EXPECT_EQ(lines[3]["params"]["text"], "a\"b\n\xEF\xBF\xBD");
  EXPECT_TRUE(lines[3]["params"]["inf"].is_null());
}

TEST_F(AnalyticsFileSinkTest, EveryTextReadsBackAsItWasOrWithItsBadBytesReplaced) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"quote \" back \\ slash", "quote \" back \\ slash"},
      {std::string("\t\r\b\f\x01\x1f\x7f", 7), std::string("\t\r\b\f\x01\x1f\x7f", 7)},
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
      {"获取一关的时间间隔 \xF0\x9F\x98\x80", "获取一关的时间间隔 \xF0\x9F\x98\x80"},
      {"\xC0\xAF", bad + bad},                      // an overlong slash
      {"\xED\xA0\x80", bad + bad + bad},            // a surrogate
      {"\xE4\xB8", bad + bad},                      // cut short
      {"\xF5\x80\x80\x80", bad + bad + bad + bad},  // past the last code point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line =
        mf::AnalyticsFileSink::Line({c.text, {{c.text, c.text}, {"n", 1e300}}, "t"});
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["event"], c.expected);
    EXPECT_EQ(json["params"][c.expected], c.expected);
    EXPECT_EQ(json["params"]["n"].get<double>(), 1e300);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST_F(AnalyticsFileSinkTest, ARunAppendsAndEndsALineAnEarlierRunLeftHalfWritten) {
  const fs::path file = mDir.Path() / "main.jsonl";
  mf::test::WriteBytes(file, "{\"time\":\"x\",\"event\":\"old\",\"params\":{}}\n{\"time\":\"2026");
  {
    mf::AnalyticsFileSink sink("main", file);
    sink.Send("new");
  }
  EXPECT_EQ(mf::test::ReadBytes(file),
            "{\"time\":\"x\",\"event\":\"old\",\"params\":{}}\n{\"time\":\"2026\n"
            "{\"time\":\"2026-03-04 05:06:07\",\"event\":\"new\",\"params\":{}}\n");
}

TEST_F(AnalyticsFileSinkTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheRecordGoesOn) {
  // A file where the sink's folder should be: the folder cannot be made.
  mf::test::WriteBytes(mDir.Path() / "analytics", "not a folder");
  mf::test::LogCapture log;
  mf::AnalyticsFileSink sink("attribution", mDir.Path() / "analytics" / "attribution.jsonl");
  for (int i = 0; i < 3; ++i) {
    sink.Send("e" + std::to_string(i));
    sink.Flush();
  }
  EXPECT_TRUE(sink.HasWriteFailed());
  ASSERT_EQ(log.At(mf::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.At(mf::LogLevel::Error)[0].find("[AnalyticsFileSink] attribution"),
            std::string::npos);
  EXPECT_EQ(sink.ReceivedTotal(), 3u);
  EXPECT_EQ(sink.Received().back().name, "e2");
}

TEST_F(AnalyticsFileSinkTest, AFullFileIsMovedAsideAndEveryLineSurvivesWhole) {
  const fs::path file = mDir.Path() / "game.jsonl";
  constexpr uint64_t kLimit = 1000;
  constexpr int kEvents = 100;
  {
    mf::AnalyticsFileSink sink("game", file, kLimit);
    for (int i = 0; i < kEvents; ++i) sink.Send("event:" + std::to_string(i));
  }
  fs::path older = file;
  older += ".1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(file), kLimit);
  EXPECT_LE(fs::file_size(older), kLimit);
  // The newest events are in the file, the ones just before them in the older one, in order.
  const auto now = Lines(file);
  const auto before = Lines(older);
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back()["event"], "event:" + std::to_string(kEvents - 1));
  EXPECT_EQ(before.back()["event"],
            "event:" + std::to_string(kEvents - 1 - static_cast<int>(now.size())));
}

TEST_F(AnalyticsFileSinkTest, TheRecordKeepsCountsAndSettingsButNoCredential) {
  mf::AnalyticsFileSink sink("regional", mDir.Path() / "regional.jsonl");
  sink.Start({"0123456789abcdef01234567"});
  sink.Configure("channel", "GooglePlay");
  EXPECT_EQ(sink.StartCount(), 1);
  EXPECT_EQ(sink.CredentialCount(), 1u);
  EXPECT_EQ(sink.Setting("channel"), "GooglePlay");
  EXPECT_EQ(sink.Setting("missing"), "");
  for (size_t i = 0; i < mf::AnalyticsFileSink::kHistory + 5; ++i) sink.Send("e");
  EXPECT_EQ(sink.Received().size(), mf::AnalyticsFileSink::kHistory);
  EXPECT_EQ(sink.ReceivedTotal(), mf::AnalyticsFileSink::kHistory + 5);
  EXPECT_EQ(sink.LastEvents(2).size(), 2u);
  EXPECT_EQ(mf::test::ReadBytes(sink.File()).find("0123456789abcdef"), std::string::npos);
}

TEST_F(AnalyticsFileSinkTest, TwoThreadsSendingAtOnceLoseNoLine) {
  const fs::path file = mDir.Path() / "regional.jsonl";
  constexpr int kEach = 2000;
  {
    mf::AnalyticsFileSink sink("regional", file);
    auto send = [&sink](const std::string& pName) {
      for (int i = 0; i < kEach; ++i) sink.Send(pName, {{"i", std::to_string(i)}});
    };
    std::thread worker(send, "worker");
    send("main");
    worker.join();
    EXPECT_EQ(sink.ReceivedTotal(), 2u * kEach);
  }
  EXPECT_EQ(Lines(file).size(), 2u * kEach);
}

TEST_F(AnalyticsFileSinkTest, TheFilesOfARunAreTheEnginesServicesAndAreMadeOnce) {
  mf::AnalyticsFiles& files = mf::AnalyticsFiles::Open(mEngine, mDir.Path());
  mf::AnalyticsSinks& sinks = mf::AnalyticsSinks::Of(mEngine);
  EXPECT_EQ(sinks.regional, files.regional);
  EXPECT_EQ(sinks.attribution, files.attribution);
  EXPECT_EQ(files.main->File(), mDir.Path() / "analytics" / "main.jsonl");
  const auto first = files.gameStats;
  mf::AnalyticsFiles::Open(mEngine, mDir.Path());
  EXPECT_EQ(mf::AnalyticsFiles::Find(mEngine)->gameStats, first);
  // Nothing is made before the first event, and its line is written at the frame's end.
  EXPECT_FALSE(fs::exists(mDir.Path() / "analytics"));
  sinks.main->Send("one");
  sinks.main->Send("two");
  EXPECT_FALSE(fs::exists(mDir.Path() / "analytics" / "main.jsonl"));
  mEngine.Tick(1.0 / 60.0);
  EXPECT_EQ(Lines(mDir.Path() / "analytics" / "main.jsonl").size(), 2u);
}

}  // namespace
