// Platform information from the machine (SystemFacts), and URLs checked before the browser (LinkOpener) gets them.
#include "engine/Platform.h"

#include "engine/Log.h"
#include "engine/os/LinkOpener.h"
#include "engine/os/SystemFacts.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace pr {

namespace {

constexpr std::size_t kMaxUrlBytes = 2048;
// Refused URLs can be long; the log shows only the start.
constexpr std::size_t kMaxLoggedUrlBytes = 200;

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold for bytes above 0x7f.
char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // Keeps text[i] in range below; an empty prefix matches any text.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// Bytes from 0x80 up pass, so raw UTF-8 in a URL is not rejected here.
bool isControlOrSpace(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// The host is the authority after any "user@" and before any ":port".
bool hasHost(const std::string& url, std::size_t authorityStart) {
    std::size_t end = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, end == std::string::npos ? end : end - authorityStart);
    std::size_t at = authority.rfind('@');
    std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    return !hostPort.empty() && hostPort[0] != ':';
}

// Control bytes become \xNN so a refused URL cannot forge or break log lines.
std::string sanitisedForLog(const std::string& url) {
    std::string out;
    // The limit counts input bytes: an escaped byte grows to four characters, so the result can be
    // longer than the limit.
    for (std::size_t i = 0; i < url.size() && i < kMaxLoggedUrlBytes; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kMaxLoggedUrlBytes) out += "...";
    return out;
}

}  // namespace

Platform::Platform() : os_(SystemFacts::osDescription()), memoryMB_(SystemFacts::memoryMB()) {}

bool Platform::isOpenableUrl(const std::string& url) {
    if (url.size() > kMaxUrlBytes) return false;
    std::size_t authorityStart;
    if (startsWithNoCase(url, "http://")) {
        authorityStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        authorityStart = 8;
    } else {
        return false;
    }
    for (char c : url) {
        if (isControlOrSpace(static_cast<unsigned char>(c))) return false;
    }
    return hasHost(url, authorityStart);
}

bool Platform::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::line("Refused to open URL: " + sanitisedForLog(url));
        return false;
    }
    // Recorded before the launch, so openedUrls() also lists URLs whose launch then failed, but
    // not refused ones.
    opened_.push_back(url);
    if (launcher_) return launcher_(url);
    return LinkOpener::open(url);
}

const char* Platform::kindName(PlatformKind k) {
    switch (k) {
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IOS:
            return "iOS";
        // Leaves the switch for the shared return, which also covers values outside the enum.
        case PlatformKind::Other:
            break;
    }
    return "other";
}

bool Platform::parseKind(const std::string& text, PlatformKind& out) {
    // Matching against kindName keeps both directions in step; a new kind must be added to this
    // list too. OUT stays untouched when nothing matches.
    for (PlatformKind k : {PlatformKind::Android, PlatformKind::IOS, PlatformKind::Other}) {
        if (equalsNoCase(text, kindName(k))) {
            out = k;
            return true;
        }
    }
    return false;
}

}  // namespace pr
