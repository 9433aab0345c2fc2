#pragma once
// One remote parameter in the SDK layer's older local cache (StaticOnlineParams): its key, its
// current value, and whether each change of value is reported to the regional analytics.
#include <string>

namespace Qirvo {

class QirvoOnlineParam {
 public:
  QirvoOnlineParam(std::string _key, std::string _defaultValue, bool _uploadDirectly);

  std::string Key;
  // Report every change of value as the event "Key_value".
  bool needUploadDirectly = false;

  // The current value, after asking the publisher's native online configuration for the key
  // (logged): a native value that differs from the current one is taken through
  // UpdateValueByKey. On Android the native side has none, so this is the current value.
  std::string DefaultValue();
  void SetDefaultValue(const std::string& pValue) { defaultValue = pValue; }
  // Takes newValue: reported when needUploadDirectly, then kept in the preferences under Key.
  void UpdateValueByKey(const std::string& newValue);
  // Takes _newValue as it is (a cached value loaded at start): nothing reported or stored.
  void InitValue(const std::string& _newValue) { defaultValue = _newValue; }

 private:
  // The current value, despite the name.
  std::string defaultValue;
};

}  // namespace Qirvo
