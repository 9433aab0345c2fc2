#pragma once
// The plain name of a C++ type, without namespaces ("GameManager"), for object names and logs.
#include <string>
#include <typeinfo>

namespace mf {

std::string DemangledName(const std::type_info& pType);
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
