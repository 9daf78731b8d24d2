// Through SafeFile both ways: the temp file beside a cache file is private, unguessable and never a planted link, and
// a FIFO or link in the cache folder is never opened.
#include "engine/render/CacheFile.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/os/SafeFile.h"

namespace pr {

namespace {
// Bytes read at a time into the body.
constexpr std::size_t kPiece = 64 * 1024;
}  // namespace

void CacheFile::write(const std::filesystem::path& target, std::initializer_list<Part> parts) {
    std::string bytes;
    for (const Part& p : parts) bytes.append(static_cast<const char*>(p.data), p.size);
    std::string why;
    // A cache is made again when its file is missing: nothing to wait for the disk for, nothing to report.
    SafeFile::replace(target, bytes, why, SafeFile::Sync::Skip);
}

bool CacheFile::read(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, const char* cache,
                     const char* again) {
    std::string why;
    switch (SafeFile::read(file, maxBytes, bytes, why, SafeFile::Links::Refuse)) {
        case SafeFile::Read::Done:
            return true;
        case SafeFile::Read::Missing:
            return false;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    debugLog(cache, ": ", file.string(), " ", why, "; ", again);
    return false;
}

bool CacheFile::readSplit(const std::filesystem::path& file, std::size_t headBytes, std::size_t bodyBytes,
                          std::string& head, std::vector<std::uint8_t>& body, const char* cache, const char* again) {
    std::string why;
    SafeFile::Opened f;
    switch (SafeFile::open(file, headBytes + bodyBytes, SafeFile::Links::Refuse, f, why)) {
        case SafeFile::Read::Done:
            break;
        case SafeFile::Read::Missing:
            return false;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            debugLog(cache, ": ", file.string(), " ", why, "; ", again);
            return false;
    }
    if (f.size() != headBytes + bodyBytes) return false;
    head.clear();
    if (!f.readAt(0, headBytes, head, why)) {
        debugLog(cache, ": ", file.string(), " ", why, "; ", again);
        return false;
    }
    if (head.size() != headBytes) return false;
    std::vector<std::uint8_t> out(bodyBytes);
    std::string piece;
    for (std::size_t done = 0; done < bodyBytes;) {
        piece.clear();
        if (!f.readAt(headBytes + done, std::min(kPiece, bodyBytes - done), piece, why)) {
            debugLog(cache, ": ", file.string(), " ", why, "; ", again);
            return false;
        }
        // Cut short since it was opened.
        if (piece.empty()) return false;
        std::memcpy(out.data() + done, piece.data(), piece.size());
        done += piece.size();
    }
    body = std::move(out);
    return true;
}

}  // namespace pr
