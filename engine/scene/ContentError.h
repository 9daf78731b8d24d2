// A refused scene, template or asset file: one line naming the file, the object path and the member.
#pragma once

#include <stdexcept>
#include <string>

namespace pr {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string member, std::string message)
        : std::runtime_error(compose(file, objectPath, member, message)),
          file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          member_(std::move(member)) {}

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& member() const { return member_; }

private:
    static std::string compose(const std::string& f, const std::string& o, const std::string& m,
                               const std::string& msg) {
        std::string s = f;
        if (!o.empty()) s += ": object '" + o + "'";
        if (!m.empty()) s += ": member '" + m + "'";
        return s + ": " + msg;
    }
    std::string file_, objectPath_, member_;
};

}  // namespace pr
