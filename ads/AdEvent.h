// A multicast event of the ad controller: handlers are added and removed by id and called in order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pr {

template <class Handler>
class AdEvent {
public:
    using Id = std::size_t;

    // Returns the id that removes this handler again; ids are never reused.
    Id add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    // An unknown or already removed id changes nothing.
    void remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    // A handler may add or remove handlers: removed ones are not called, added ones wait for the next raise.
    void raise() const {
        std::vector<Id> ids;
        ids.reserve(handlers_.size());
        for (const Entry& e : handlers_) ids.push_back(e.id);
        for (Id id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == handlers_.end()) continue;
            // A copy: the handler may remove itself while it runs.
            Handler h = it->handler;
            if (h) h();
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace pr
