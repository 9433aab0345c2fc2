#include "core/base/AssetJson.h"

bool ReadAssetJson(const std::string& pText, const std::string& pFileName, nlohmann::json& pOut,
                   std::string& pError) {
  // The JSON reader takes a NUL as the end of the text and would accept whatever the bytes
  // before it hold, so a NUL anywhere is refused first.
  if (auto nul = pText.find('\0'); nul != std::string::npos) {
    pError = pFileName + ": contains a NUL byte at offset " + std::to_string(nul) +
             " (it is not a text file)";
    return false;
  }
  try {
    // Strict: nothing but white space may follow the document.
    pOut = nlohmann::json::parse(pText);
  } catch (const nlohmann::json::parse_error& e) {
    // Only the position (counted from 1): the reader's own message quotes the file's bytes.
    pError = pFileName + ": not valid JSON " +
             (e.byte > pText.size() ? std::string("(it ends too soon)")
                                    : "(at byte " + std::to_string(e.byte) + ")");
    return false;
  } catch (const nlohmann::json::exception&) {
    // A number beyond what a double holds ("1e400") is no parse error to the reader, but the
    // file is no more usable for it.
    pError = pFileName + ": not valid JSON (a number is too large to read)";
    return false;
  }
  if (!pOut.is_object()) {
    pError = pFileName + ": the asset must be a JSON object";
    return false;
  }
  return true;
}
