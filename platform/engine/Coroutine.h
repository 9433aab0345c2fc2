#pragma once
// <coroutine> for every compiler we build with. The browser build's standard library (libc++
// 13) has the coroutine types only under std::experimental, which its compiler also accepts;
// there they are named into std, so the routines' code is the same everywhere.
#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
