// The SDK layer's component singletons: one per run, found or made, kept across loads, with
// their hooks.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "sdk/QirvoSingletonComponent.h"
#include "sdk/ZQSingleton.h"
#include "tests/support/EngineFixture.h"

namespace {

class Manager : public Qirvo::QirvoSingletonComponent<Manager> {
 public:
  int created = 0;
  int* disposed = nullptr;
  void Dispose() override {
    if (disposed) ++*disposed;
  }

 protected:
  void OnSingletonCreate() override { ++created; }
};

class Tools : public ZQSingleton<Tools> {
 public:
  int initialized = 0;

 protected:
  void Initialize() override { ++initialized; }
};

using SdkSingletonsTest = mf::test::EngineTest;

TEST_F(SdkSingletonsTest, OneInstancePerRunMadeOnFirstUseAndKeptAcrossLoads) {
  mf::SceneManager::Register("Game", [] {});
  Manager* manager = Manager::Instance();
  EXPECT_EQ(Manager::GetInstance(), manager);
  EXPECT_EQ(manager->created, 1);
  EXPECT_EQ(manager->GetGameObject().Name(), mf::FullTypeName<Manager>());
  Tools* tools = Tools::Instance();
  EXPECT_EQ(tools->initialized, 1);
  EXPECT_EQ(tools->GetGameObject().Name(), "__" + mf::FullTypeName<Tools>());
  mf::SceneManager::LoadScene("Game");
  Frames(2);
  EXPECT_EQ(Manager::Instance(), manager) << "kept across the load";
  EXPECT_EQ(Tools::Instance(), tools);
}

TEST_F(SdkSingletonsTest, AnExistingComponentIsTheInstanceAndDisposeRunsWhenItGoes) {
  mf::GameObject* placed = mf::GameObject::Create("Placed");
  Manager* manager = placed->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), manager);
  int disposed = 0;
  manager->disposed = &disposed;
  mf::GameObject::Destroy(placed);
  Frames(1);
  EXPECT_EQ(disposed, 1);
  EXPECT_FALSE(Manager::Exists());
  Manager* fresh = Manager::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetGameObject().Name(), mf::FullTypeName<Manager>());
}

}  // namespace
