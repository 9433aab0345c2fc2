#pragma once
// Wording shared by the storage log lines and the readers of stored records. Include only from
// .cpp files: it pulls in the whole JSON library.
#include <nlohmann/json.hpp>
#include <string>

namespace mf::storage_text {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the player's log does not
// need that part.
inline std::string WithoutExceptionTag(const char* pWhat) {
  std::string text(pWhat);
  if (!text.empty() && text.front() == '[') {
    if (size_t end = text.find("] "); end != std::string::npos) {
      text.erase(0, end + 2);
    }
  }
  return text;
}

// A JSON type name as it reads in a sentence: "an array", "a number", "null".
inline std::string WithArticle(const char* pTypeName) {
  std::string name(pTypeName);
  if (name == "null") {
    return name;
  }
  bool vowel = !name.empty() && std::string("aeiou").find(name.front()) != std::string::npos;
  return (vowel ? "an " : "a ") + name;
}

// A text in quotes as it can safely go into the log, whatever bytes it holds.
inline std::string Quoted(const std::string& pText) {
  return nlohmann::json(pText).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mf::storage_text
