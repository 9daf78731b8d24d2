// One element of a parsed XML document: its name, attributes, children and text. Valid while its document lives
// and has not parsed another text.
#pragma once

#include <optional>
#include <string>

namespace pugi {
struct xml_node_struct;
}

namespace pr {

class XmlElement {
public:
    // Case-sensitive, as written.
    std::string name() const;
    // The attribute's value with entities decoded; none when the element has no such attribute.
    std::optional<std::string> attribute(const std::string& name) const;
    // The first child element of that name.
    std::optional<XmlElement> child(const std::string& name) const;
    // All text inside it (also of its descendants and CDATA sections) in document order, as written: no trimming.
    std::string innerText() const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_;
};

}  // namespace pr
