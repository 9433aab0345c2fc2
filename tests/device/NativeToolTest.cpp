// Sharing: the address goes to the clipboard (the title does not), and the caller hears the
// result at once, before Share returns, whatever happens to the address afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/NativeTool.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Devices.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "tests/support/DeviceRecorders.h"
#include "tests/support/GameFixture.h"

namespace {

using Texts = std::vector<std::string>;

// A clipboard the system will not let us write.
class RefusingClipboard : public mf::Clipboard {
 public:
  bool SetText(const std::string&) override { return false; }
  std::string GetText() override { return {}; }
};

// Something that shares and hears the result later in its life.
class Sharer : public mf::Component {
 public:
  std::vector<bool>* results = nullptr;
  void OnShared(bool pResult) { results->push_back(pResult); }

 protected:
  uint32_t HookMask() const override { return 0; }
};

class NativeToolTest : public mf::test::GameTest {
 protected:
  static const auto& Copied() { return mf::test::Recorders().clipboard->Texts(); }
};

TEST_F(NativeToolTest, AShareCopiesTheAddressAndReportsSuccessBeforeReturning) {
  std::vector<bool> results;
  std::deque<std::string> copiedWhenReported;
  NativeTool::Share("Merge with me", "https://mergefront.example/share?from=7", [&](bool pOk) {
    results.push_back(pOk);
    copiedWhenReported.assign(Copied().begin(), Copied().end());
  });
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(copiedWhenReported, std::deque<std::string>{"https://mergefront.example/share?from=7"})
      << "reported once the address is on the clipboard";
  EXPECT_EQ(mf::test::Recorders().clipboard->GetText(), "https://mergefront.example/share?from=7")
      << "the address alone, without the title";
  // No callback is no callback; the address still goes.
  NativeTool::Share("t", "https://a.example", nullptr);
  EXPECT_EQ(Copied().back(), "https://a.example");
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(NativeToolTest, TheLastRequestsCallbackIsTheOneThatHearsTheResult) {
  Texts heard;
  NativeTool::Share("a", "https://a.example", [&](bool) { heard.push_back("first"); });
  // The native side calls back the remembered one: a share without a request of its own.
  NativeTool::mShare("b", "https://b.example");
  EXPECT_EQ(heard, (Texts{"first", "first"}));
  // A callback that shares again replaces itself while it runs, and both still hear theirs.
  NativeTool::Share("c", "https://c.example", [&](bool) {
    heard.push_back("outer");
    NativeTool::Share("d", "https://d.example", [&](bool) { heard.push_back("inner"); });
    heard.push_back("outer done");
  });
  EXPECT_EQ(heard, (Texts{"first", "first", "outer", "inner", "outer done"}));
  EXPECT_EQ(Copied().back(), "https://d.example");
  // A request without a callback forgets the earlier one.
  NativeTool::Share("e", "https://e.example", nullptr);
  NativeTool::mShare("f", "https://f.example");
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(NativeToolTest, AShareThatReachesNoClipboardIsReportedAsFailed) {
  std::vector<bool> results;
  auto record = [&](bool pOk) { results.push_back(pOk); };
  mf::Devices& devices = mf::Devices::Of(*mEngine);
  devices.clipboard = std::make_shared<RefusingClipboard>();
  NativeTool::Share("t", "https://a.example", record);
  devices.clipboard.reset();
  NativeTool::Share("t", "https://a.example", record);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(NativeToolTest, ABoundCallbackIsDroppedOnceItsOwnerIsGone) {
  std::vector<bool> results;
  mf::GameObject* go = mf::GameObject::Create("Sharer");
  Sharer* sharer = go->AddComponent<Sharer>();
  sharer->results = &results;
  NativeTool::Share("t", "https://a.example", mf::Bind(sharer, &Sharer::OnShared));
  EXPECT_EQ(results, std::vector<bool>{true});
  mf::GameObject::Destroy(go);
  Frames(1);
  // The remembered callback outlives its owner: called back, it does nothing.
  NativeTool::mShare("t", "https://b.example");
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Copied().back(), "https://b.example");
}

}  // namespace
