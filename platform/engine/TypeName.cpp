/*
 * Turns compiler type names into readable ones, falling back to the mangled text when demangling
 * fails.
 */
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace mf {

std::string DemangledName(const std::type_info& pType) { return DemangledName(pType.name()); }

std::string DemangledName(const char* pMangledName) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(pMangledName, nullptr, nullptr, &status), std::free);
  return (status == 0 && d) ? std::string(d.get()) : std::string(pMangledName);
}

std::string StripNamespaces(const std::string& pName) {
  auto lt = pName.find('<');
  // Searching back from the first '<' spares template arguments: "a::b::Foo<c::Bar>" cuts at 4.
  auto cut = pName.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return cut == std::string::npos ? pName : pName.substr(cut + 2);
}

}  // namespace mf
