// Overlong forms, surrogates and values past U+10FFFF are refused too, one '?' per byte that starts no character.
#include "engine/render/Utf8Reader.h"

namespace pr {

bool Utf8Reader::next(char32_t& codepoint) {
    if (pos_ >= text_.size()) return false;
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    int extra = 0;
    char32_t cp = 0, least = 0;
    if (lead < 0x80) {
        ++pos_;
        codepoint = lead;
        return true;
    } else if ((lead & 0xe0) == 0xc0) {
        extra = 1, cp = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2, cp = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    }
    bool ok = extra > 0 && pos_ + extra < text_.size();
    for (int i = 1; ok && i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text_[pos_ + i]);
        ok = (b & 0xc0) == 0x80;
        cp = (cp << 6) | (b & 0x3f);
    }
    ok = ok && cp >= least && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
    // A bad sequence gives up only its first byte, so the reader picks up again at the next good character.
    pos_ += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    codepoint = ok ? cp : U'?';
    return true;
}

}  // namespace pr
