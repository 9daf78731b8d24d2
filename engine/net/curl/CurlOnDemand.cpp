// The libcurl calls the network makes, loaded with the library at the first one: a run that never goes online (and
// every headless run with --net offline) maps none of libcurl's forty libraries and keeps their pages.
#include <curl/curl.h>

#include <cstdarg>
#include <string>

#include "engine/Log.h"
#include "engine/os/LoadedLibrary.h"

namespace pr {
namespace {

// Any function pointer, as curl_easy_setopt's callbacks travel through its argument list.
using AnyFunction = void (*)();

// One pointer for each libcurl function used, with libcurl's own signature. The pointers may be
// called only when ready is true; otherwise some or all of them are null.
struct CurlCalls {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*multiWakeup)(CURLM*) = nullptr;
    bool ready = false;
};

// Fn is deduced from the member passed as OUT, so the looked-up address is cast to exactly that
// member's type. A missing name leaves OUT null and gives false.
template <class Fn>
bool find(const LoadedLibrary& lib, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(lib.find(name));
    return out != nullptr;
}

// Gives a table with ready false, after logging one line, when the library or one of its functions
// is missing. The pointers outlive the local lib, so they rely on the library staying mapped after
// it is gone.
CurlCalls load() {
    CurlCalls c;
    const LoadedLibrary lib("libcurl.so.4");
    if (!lib.loaded()) {
        Log::line("The network is off: libcurl does not load (" + lib.why() + ")");
        return c;
    }
    // The chain stops at the first name not found, leaving the later pointers null: without
    // curl_multi_poll, multiInfoRead and multiWakeup are never looked up. That is why callers test
    // ready and not a single pointer.
    c.ready = find(lib, "curl_global_init", c.globalInit) && find(lib, "curl_easy_init", c.easyInit) &&
              find(lib, "curl_easy_setopt", c.easySetopt) && find(lib, "curl_easy_getinfo", c.easyGetinfo) &&
              find(lib, "curl_easy_cleanup", c.easyCleanup) && find(lib, "curl_easy_strerror", c.easyStrerror) &&
              find(lib, "curl_slist_append", c.slistAppend) && find(lib, "curl_slist_free_all", c.slistFreeAll) &&
              find(lib, "curl_multi_init", c.multiInit) && find(lib, "curl_multi_cleanup", c.multiCleanup) &&
              find(lib, "curl_multi_add_handle", c.multiAddHandle) &&
              find(lib, "curl_multi_remove_handle", c.multiRemoveHandle) &&
              find(lib, "curl_multi_perform", c.multiPerform) && find(lib, "curl_multi_poll", c.multiPoll) &&
              find(lib, "curl_multi_info_read", c.multiInfoRead) && find(lib, "curl_multi_wakeup", c.multiWakeup);
    if (!c.ready) Log::line("The network is off: this libcurl lacks a call the game makes");
    return c;
}

// Loaded once, by whichever thread calls first; the library stays for the process.
const CurlCalls& calls() {
    // Initialisation of a local static is thread-safe: other threads calling meanwhile wait for
    // load() to finish. A failed load is kept as well, so it is neither retried nor logged again.
    static const CurlCalls c = load();
    return c;
}

}  // namespace
}  // namespace pr

using pr::calls;

// The names are in parentheses so that curl.h's checking macros of the same names leave the definitions alone.
extern "C" {

// These definitions have libcurl's names and C linkage, so ordinary curl calls such as those in
// CurlTransfer land here and are passed on through the table. Without the library each gives a
// failure value its caller can already get from libcurl.
CURLcode(curl_global_init)(long flags) {
    return calls().ready ? calls().globalInit(flags) : CURLE_FAILED_INIT;
}

// The null shows up as a null handle() in CurlTransfer, whose constructor then sets no options.
CURL*(curl_easy_init)(void) {
    return calls().ready ? calls().easyInit() : nullptr;
}

// A variable argument list can't be passed on as it is, so the argument is read here and given
// again with the same type. Reading it with a wrong type would be undefined behaviour.
CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
    if (!calls().ready) return CURLE_FAILED_INIT;
    // The option's number says the type of its one argument, as libcurl itself reads it.
    va_list args;
    va_start(args, option);
    CURLcode code;
    // Option numbers are grouped by type in steps of 10000, so the tests must run upwards.
    // CURLOPT_NOPROGRESS (43) is read as a long, CURLOPT_URL (10002) as a data pointer,
    // CURLOPT_WRITEFUNCTION (20011) as a function pointer and CURLOPT_MAXFILESIZE_LARGE (30117) as
    // a curl_off_t.
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        code = calls().easySetopt(curl, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        code = calls().easySetopt(curl, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        code = calls().easySetopt(curl, option, va_arg(args, pr::AnyFunction));
    } else if (option < CURLOPTTYPE_BLOB) {
        // curl_off_t is 64 bits wide even where long has 32, so it needs its own branch.
        code = calls().easySetopt(curl, option, va_arg(args, curl_off_t));
    } else {
        code = calls().easySetopt(curl, option, va_arg(args, void*));
    }
    va_end(args);
    return code;
}

CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
    if (!calls().ready) return CURLE_FAILED_INIT;
    // Every answer is written through a pointer.
    va_list args;
    va_start(args, info);
    // INFO tells libcurl what the pointer leads to, a long for CURLINFO_RESPONSE_CODE for example,
    // so no branching by type is needed here. When the library is not ready nothing is written,
    // and the caller's variable keeps its initial value.
    void* out = va_arg(args, void*);
    va_end(args);
    return calls().easyGetinfo(curl, info, out);
}

void(curl_easy_cleanup)(CURL* curl) {
    if (calls().ready) calls().easyCleanup(curl);
}

// Both results are texts the caller must not free.
const char*(curl_easy_strerror)(CURLcode code) {
    return calls().ready ? calls().easyStrerror(code) : "libcurl is not available";
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* text) {
    return calls().ready ? calls().slistAppend(list, text) : nullptr;
}

// CurlTransfer's destructor calls this even when no header was added; libcurl accepts a null list.
void(curl_slist_free_all)(curl_slist* list) {
    if (calls().ready) calls().slistFreeAll(list);
}

CURLM*(curl_multi_init)(void) {
    return calls().ready ? calls().multiInit() : nullptr;
}

CURLMcode(curl_multi_cleanup)(CURLM* multi) {
    return calls().ready ? calls().multiCleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* easy) {
    return calls().ready ? calls().multiAddHandle(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* easy) {
    return calls().ready ? calls().multiRemoveHandle(multi, easy) : CURLM_INTERNAL_ERROR;
}

// RUNNING is written only by libcurl, so after CURLM_INTERNAL_ERROR it holds whatever the caller
// put there.
CURLMcode(curl_multi_perform)(CURLM* multi, int* running) {
    return calls().ready ? calls().multiPerform(multi, running) : CURLM_INTERNAL_ERROR;
}

// Without the library this returns at once instead of waiting up to timeoutMs.
CURLMcode(curl_multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready) {
    return calls().ready ? calls().multiPoll(multi, extra, count, timeoutMs, ready) : CURLM_INTERNAL_ERROR;
}

// Null is also libcurl's answer when no message is left, so a loop that reads until null simply
// ends; LEFT is not written then.
CURLMsg*(curl_multi_info_read)(CURLM* multi, int* left) {
    return calls().ready ? calls().multiInfoRead(multi, left) : nullptr;
}

// libcurl allows this call from another thread while curl_multi_poll waits, and calls() can be
// used from any thread too.
CURLMcode(curl_multi_wakeup)(CURLM* multi) {
    return calls().ready ? calls().multiWakeup(multi) : CURLM_INTERNAL_ERROR;
}

}  // extern "C"
