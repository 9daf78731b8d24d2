// Reads straight from the parsed tree; text is gathered without recursion, however deep the element.
#include "engine/xml/XmlElement.h"

#include <pugixml.hpp>

namespace pr {

std::string XmlElement::name() const {
    return pugi::xml_node(node_).name();
}

// A missing attribute gives nullopt, one written as a="" an empty string.
std::optional<std::string> XmlElement::attribute(const std::string& name) const {
    const pugi::xml_attribute a = pugi::xml_node(node_).attribute(name.c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

// Looks at direct children only and takes the first of that name.
std::optional<XmlElement> XmlElement::child(const std::string& name) const {
    const pugi::xml_node c = pugi::xml_node(node_).child(name.c_str());
    if (!c) return std::nullopt;
    return XmlElement(c.internal_object());
}

// Walks the subtree in document order, so <a>x<b>y</b>z</a> gives "xyz". After a node without
// children it climbs until there is a next sibling; arriving back at the element itself ends the
// walk.
std::string XmlElement::innerText() const {
    const pugi::xml_node self(node_);
    std::string text;
    pugi::xml_node n = self.first_child();
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != self && !n.next_sibling()) n = n.parent();
        if (n == self) break;
        n = n.next_sibling();
    }
    return text;
}

}  // namespace pr
