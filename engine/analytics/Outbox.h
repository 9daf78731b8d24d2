// The event lines not yet taken by the collector, oldest first: kept in memory, mirrored in the analytics file when
// there is one, and kept under the file's cap by dropping the oldest half of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/OutboxFile.h"
#include "engine/analytics/RetryBackoff.h"

namespace pr {

class Outbox {
public:
    struct Batch {
        // The lines as they are in the file, each with its newline.
        std::string body;
        std::size_t lines = 0;
        // Serial of its last line, for removeThrough.
        std::uint64_t last = 0;
    };

    // FILE: its lines are read (a damaged or half-written line is dropped with one log line); none keeps memory only.
    Outbox(std::optional<std::filesystem::path> file, std::size_t cap);

    // LINE ends with its newline. One write to the file, unless the cap makes it drop the oldest half first.
    void add(std::string line);
    // The oldest lines, at most MAXLINES of them and MAXBYTES (yet at least one line).
    Batch oldest(std::size_t maxLines, std::size_t maxBytes) const;
    // Removes the lines up to and including serial LAST; lines added since stay.
    void removeThrough(std::uint64_t last);
    // Main thread, each frame with the engine's real time: tries a failed file again when its back-off is over.
    void tick(double realTime);

    bool empty() const { return lines_.empty(); }
    std::size_t lines() const { return lines_.size(); }
    std::size_t bytes() const { return bytes_; }
    // False while the file is failing (or there is none): the lines are then in memory only.
    bool saved() const { return disk_ == Disk::InSync; }

private:
    struct Line {
        std::uint64_t serial = 0;
        std::string text;
    };
    // None: memory only. InSync: the file holds exactly the lines. Failing: it is rewritten whole once it works again.
    enum class Disk { None, InSync, Failing };

    void load();
    void push(std::string text);
    void dropOldestHalf();
    void rewrite();
    void failed(const std::string& why);

    std::unique_ptr<OutboxFile> file_;
    std::size_t cap_;
    std::deque<Line> lines_;
    std::size_t bytes_ = 0;
    std::uint64_t nextSerial_ = 1;
    Disk disk_ = Disk::None;
    RetryBackoff retry_;
    double now_ = 0.0;
    // One log line per streak of failures.
    bool failureLogged_ = false;
};

}  // namespace pr
