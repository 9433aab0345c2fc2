#pragma once
// The first step of reading every configuration asset: its text as one JSON object, strictly.
// Only the loaders include this (the JSON header is slow to compile).
#include <nlohmann/json.hpp>
#include <string>

// True with the object in pOut; false with "FILE: why" in pError for a NUL byte, text that is
// not JSON (only the position is named: the reader's own message would quote the file's
// bytes), a number too large to read, or a document that is not an object.
bool ReadAssetJson(const std::string& pText, const std::string& pFileName, nlohmann::json& pOut,
                   std::string& pError);
