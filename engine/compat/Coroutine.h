// The coroutine names in pr::co: emscripten's libc++ 14 has them only in <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace pr::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pr::co
#else
#include <experimental/coroutine>
namespace pr::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pr::co
#endif
