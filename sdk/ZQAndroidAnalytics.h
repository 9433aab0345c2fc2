#pragma once
// The bridge to the publisher's native analytics object on Android
// (com.qirvogames.common.event.AnalyticsManager): events and the native online values. Nothing
// in this game calls it. A call the native side cannot take (there is no native object on this
// platform unless one is given, or it fails) is logged as an error and answers 0, false, "" or
// nothing, and the game goes on.
#include <map>
#include <memory>
#include <string>

#include "core/base/Singletons.h"

class ZQAndroidAnalytics {
 public:
  // The native object's operations, as the bridge calls them. An implementation may throw: the
  // bridge catches whatever comes out of it.
  class NativeAnalytics {
   public:
    virtual ~NativeAnalytics() = default;
    virtual void onEvent(const std::string& pId) = 0;
    virtual void onEvent(const std::string& pId, const std::string& pValue) = 0;
    virtual void onEvent(const std::string& pId,
                         const std::map<std::string, std::string>& pMap) = 0;
    virtual void onEvent(const std::string& pId, const std::string& pKey01,
                         const std::string& pValue01, const std::string& pKey02,
                         const std::string& pValue02) = 0;
    virtual int getInt(const std::string& pKey, int pDefault) = 0;
    virtual std::string getString(const std::string& pKey, const std::string& pDefault) = 0;
    virtual bool getBool(const std::string& pKey, bool pDefault) = 0;
  };

  // The native object (fetched once and kept); none on this platform until one is given.
  void SetNative(std::shared_ptr<NativeAnalytics> pNative) { mNative = std::move(pNative); }

  void OnEvent(const std::string& pId);
  void OnEvent(const std::string& pId, const std::string& pValue);
  void OnEvent(const std::string& pId, const std::map<std::string, std::string>& pMap);
  void OnEvent(const std::string& pId, const std::string& pKey01, const std::string& pValue01,
               const std::string& pKey02, const std::string& pValue02);
  int GetInt(const std::string& pKey, int pDefault);
  std::string GetString(const std::string& pKey, const std::string& pDefault);
  bool GetBool(const std::string& pKey, bool pDefault);

 private:
  // Runs pCall on the native object; false (with an error line naming pWhat) when there is none
  // or the call threw.
  template <class TCall>
  bool Call(const char* pWhat, TCall&& pCall);

  std::shared_ptr<NativeAnalytics> mNative;
};

// Made lazily on first use, one per run.
using ZQAndroidAnalyticsSingleton = NormalSingleton<ZQAndroidAnalytics>;
