// pugixml parses without recursion and reads no DTD: a DOCTYPE is skipped, only the five predefined entities and
// character references are decoded, and any other entity reference stays in the text as written.
#include "engine/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pr {

struct XmlDocument::Tree {
    pugi::xml_document doc;
};

namespace {
// Whitespace-only text is kept so that inner text reads as written; a fragment keeps the text around the root, so
// that stray text there can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;

// The length of the well-formed UTF-8 sequence at P (lead byte 0x80 or more, END the text's end), 0 when it is not
// one: overlong forms, surrogates, code points past U+10FFFF and sequences cut short are not.
std::size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    std::size_t n = 0;
    // The range of the second byte; the bounds that differ from 80..BF rule out the overlong, surrogate and too high.
    unsigned lo = 0x80, hi = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        if (lead == 0xe0) lo = 0xa0;
        if (lead == 0xed) hi = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        if (lead == 0xf0) lo = 0x90;
        if (lead == 0xf4) hi = 0x8f;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < n || p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((p[i] & 0xc0) != 0x80) return 0;
    return n;
}

// XML allows no control characters but tab, line feed and carriage return, and the text must be well-formed UTF-8.
// One pass, eight bytes at a time while they are plain ASCII: this runs over every byte of a feed.
std::string badByte(const std::string& text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        if (i + 8 <= size) {
            std::uint64_t w;
            std::memcpy(&w, s + i, 8);
            // Some byte of W is below 0x20 or above 0x7f exactly when this is not 0.
            if ((((w - 0x20 * kOnes) | w) & 0x80 * kOnes) == 0) {
                i += 8;
                continue;
            }
        }
        for (const std::size_t end = std::min(i + 8, size); i < end;) {
            const unsigned c = s[i];
            if (c >= 0x80) {
                const std::size_t n = utf8Length(s + i, s + size);
                if (n == 0) return "invalid UTF-8 at byte " + std::to_string(i);
                i += n;
                continue;
            }
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
                ++i;
                continue;
            }
            static const char hex[] = "0123456789abcdef";
            return std::string("control byte 0x") + hex[c >> 4] + hex[c & 15] + " at byte " + std::to_string(i);
        }
    }
    return "";
}

bool isBlank(const char* s) {
    for (; *s; ++s)
        if (!std::isspace(static_cast<unsigned char>(*s))) return false;
    return true;
}

// Empty when the document has one root element and no text beside it; else why not.
std::string checkTop(const pugi::xml_document& doc) {
    int roots = 0;
    bool text = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) ++roots;
        if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !isBlank(n.value())) text = true;
    }
    if (roots == 0) return "no root element";
    if (roots > 1) return "more than one root element";
    if (text) return "text outside the root element";
    return "";
}

// Finds an element nested deeper than kMaxDepth or repeating an attribute. pugixml walks the tree without
// recursion, one call per node.
class ElementCheck : public pugi::xml_tree_walker {
public:
    std::string why;

    bool for_each(pugi::xml_node& n) override {
        if (n.type() != pugi::node_element) return true;
        // The walk starts below the root, at depth 0: the root's children are the second level.
        if (depth() + 2 > XmlDocument::kMaxDepth) {
            why = "elements nested deeper than " + std::to_string(XmlDocument::kMaxDepth);
            return false;
        }
        return attributesOnce(n);
    }
    bool attributesOnce(const pugi::xml_node& n) {
        const pugi::xml_attribute first = n.first_attribute();
        if (!first || !first.next_attribute()) return true;
        names_.clear();
        for (pugi::xml_attribute a = first; a; a = a.next_attribute()) names_.push_back(a.name());
        std::sort(names_.begin(), names_.end());
        const auto twice = std::adjacent_find(names_.begin(), names_.end());
        if (twice == names_.end()) return true;
        why = "attribute '" + std::string(*twice) + "' given twice on <" + n.name() + ">";
        return false;
    }

private:
    std::vector<std::string_view> names_;
};

// Empty when no element is nested deeper than kMaxDepth or repeats an attribute; else why not.
std::string checkElements(pugi::xml_node root) {
    ElementCheck check;
    if (!check.attributesOnce(root)) return check.why;
    root.traverse(check);
    return check.why;
}

std::string lowerFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}
}  // namespace

XmlDocument::XmlDocument() : tree_(std::make_unique<Tree>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(const std::string& text, std::string& error) {
    if (!tree_) tree_ = std::make_unique<Tree>();
    pugi::xml_document& doc = tree_->doc;
    doc.reset();
    auto refuse = [&](std::string why) {
        doc.reset();
        error = "XML refused: " + why;
        return false;
    };
    if (text.size() > kMaxBytes)
        return refuse("the text is " + std::to_string(text.size()) + " bytes, over the 1 MB limit");
    if (text.empty()) return refuse("the text is empty");
    if (std::string why = badByte(text); !why.empty()) return refuse(why);
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!r) return refuse("not well-formed at byte " + std::to_string(r.offset) + ": " + lowerFirst(r.description()));
    if (std::string why = checkTop(doc); !why.empty()) return refuse(why);
    if (std::string why = checkElements(doc.document_element()); !why.empty()) return refuse(why);
    error.clear();
    return true;
}

std::vector<XmlElement> XmlDocument::select(const std::string& path) const {
    if (!tree_) return {};
    std::vector<std::string> steps;
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        steps.push_back(path.substr(from, slash - from));
        if (steps.back().empty()) return {};
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    const pugi::xml_node root = tree_->doc.document_element();
    if (!root || steps.front() != root.name()) return {};
    std::vector<pugi::xml_node> at{root};
    for (std::size_t i = 1; i < steps.size() && !at.empty(); ++i) {
        std::vector<pugi::xml_node> next;
        const char* step = steps[i].c_str();
        for (const pugi::xml_node& n : at)
            for (pugi::xml_node c = n.child(step); c; c = c.next_sibling(step)) next.push_back(c);
        at.swap(next);
    }
    std::vector<XmlElement> out;
    out.reserve(at.size());
    for (const pugi::xml_node& n : at) out.push_back(XmlElement(n.internal_object()));
    return out;
}

}  // namespace pr
