// A parsed XML text, read through slash-separated element paths. Only well-formed UTF-8 XML within the size and
// depth limits is taken; nothing it names (DTDs, external entities) is ever fetched or expanded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/xml/XmlElement.h"

namespace pr {

class XmlDocument {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Replaces what was parsed before (its elements are gone). False, with an empty document and one line in ERROR,
    // for a text over kMaxBytes, nested deeper than kMaxDepth elements, holding a control byte or a byte sequence that
    // is not well-formed UTF-8 (both named by their byte offset), or not well-formed XML.
    bool parse(const std::string& text, std::string& error);
    // The elements at PATH ("games/game"), in document order; the first step names the root element.
    std::vector<XmlElement> select(const std::string& path) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace pr
