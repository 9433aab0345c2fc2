#pragma once
// Reading the fields of a stored record with type checks. Include only from .cpp files: it
// pulls in the whole JSON library. A missing field keeps its default (records gain fields over
// time); a field of the wrong type makes the record damaged.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace json_fields {

class Reader {
 public:
  explicit Reader(const nlohmann::json& pJson) : mJson(pJson) {
    if (!pJson.is_object()) mError = "the record is not a JSON object";
  }
  bool Ok() const { return mError.empty(); }
  const std::string& Error() const { return mError; }

  void Int(const char* pName, int32_t& pOut) { Integer(pName, pOut); }
  void Int64(const char* pName, int64_t& pOut) { Integer(pName, pOut); }
  void Bool(const char* pName, bool& pOut) {
    if (const auto* v = Field(pName)) {
      if (v->is_boolean())
        pOut = v->get<bool>();
      else
        Fail(pName, "a boolean");
    }
  }
  void Float(const char* pName, float& pOut) {
    if (const auto* v = Field(pName)) {
      if (v->is_number())
        pOut = v->get<float>();
      else
        Fail(pName, "a number");
    }
  }
  void String(const char* pName, std::string& pOut) {
    if (const auto* v = Field(pName)) {
      if (v->is_string())
        pOut = v->get<std::string>();
      else
        Fail(pName, "a string");
    }
  }
  void StringList(const char* pName, std::vector<std::string>& pOut) {
    if (const auto* v = Field(pName)) {
      std::vector<std::string> out;
      if (!v->is_array()) return Fail(pName, "a list of strings");
      for (const auto& e : *v) {
        if (!e.is_string()) return Fail(pName, "a list of strings");
        out.push_back(e.get<std::string>());
      }
      pOut = std::move(out);
    }
  }
  void IntList(const char* pName, std::vector<int32_t>& pOut) {
    if (const auto* v = Field(pName)) {
      std::vector<int32_t> out;
      if (!v->is_array()) return Fail(pName, "a list of integers");
      for (const auto& e : *v) {
        if (!e.is_number_integer() || !Fits<int32_t>(e))
          return Fail(pName, "a list of 32-bit integers");
        out.push_back(e.get<int32_t>());
      }
      pOut = std::move(out);
    }
  }

 private:
  template <class I>
  static bool Fits(const nlohmann::json& v) {
    if (v.is_number_unsigned())
      return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max());
    int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<I>::min() && x <= std::numeric_limits<I>::max();
  }
  template <class I>
  void Integer(const char* pName, I& pOut) {
    if (const auto* v = Field(pName)) {
      if (v->is_number_integer() && Fits<I>(*v))
        pOut = v->get<I>();
      else
        Fail(pName, sizeof(I) == 4 ? "a 32-bit integer" : "a 64-bit integer");
    }
  }
  const nlohmann::json* Field(const char* pName) {
    if (!Ok()) return nullptr;
    auto it = mJson.find(pName);
    return it == mJson.end() ? nullptr : &*it;
  }
  void Fail(const char* pName, const char* pExpected) {
    if (Ok()) mError = std::string("field ") + pName + " is not " + pExpected;
  }

  const nlohmann::json& mJson;
  std::string mError;
};

}  // namespace json_fields
