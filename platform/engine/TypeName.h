#pragma once
// The plain name of a C++ type, without namespaces ("GameManager"), for object names and logs.
#include <string>
#include <typeinfo>

namespace mf {

std::string DemangledName(const std::type_info& pType);
// The same from a mangled name (std::type_index::name()).
std::string DemangledName(const char* pMangledName);
// "a::b::Foo<c::Bar>" -> "Foo<c::Bar>"
std::string StripNamespaces(const std::string& pName);

template <class T>
std::string ShortTypeName() {
  return StripNamespaces(DemangledName(typeid(T)));
}
template <class T>
std::string FullTypeName() {
  return DemangledName(typeid(T));
}

}  // namespace mf
