// The memory copy is the truth: the file is appended to while it matches, and rewritten from it otherwise.
#include "engine/analytics/Outbox.h"

#include <string_view>

#include "engine/Log.h"
#include "engine/analytics/EventLine.h"

namespace pr {

namespace {
// A failing disk is tried again after 1 s, then less and less often, at most every 5 minutes.
constexpr double kFirstRetry = 1.0;
constexpr double kMaxRetry = 300.0;
}  // namespace

Outbox::Outbox(std::optional<std::filesystem::path> file, std::size_t cap) : cap_(cap), retry_(kFirstRetry, kMaxRetry) {
    if (!file) return;
    file_ = std::make_unique<OutboxFile>(std::move(*file));
    load();
}

void Outbox::load() {
    std::string text, why;
    switch (file_->read(text, why)) {
        case OutboxFile::Read::Missing:
            disk_ = Disk::InSync;
            return;
        case OutboxFile::Read::Failed:
            // Never written over: what it holds may still be read by a later run.
            Log::line("Analytics file " + file_->path().string() + " " + why + "; events are kept in memory only");
            disk_ = Disk::None;
            return;
        case OutboxFile::Read::Done:
            break;
    }
    disk_ = Disk::InSync;
    std::size_t damaged = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        // A last line without its newline is what a crash in the middle of an append leaves.
        if (nl == std::string::npos) {
            ++damaged;
            break;
        }
        std::string_view line(text.data() + start, nl - start);
        if (EventLine::isEvent(line))
            push(std::string(text, start, nl - start + 1));
        else
            ++damaged;
        start = nl + 1;
    }
    bool overCap = bytes_ > cap_;
    while (bytes_ > cap_) dropOldestHalf();
    if (damaged)
        Log::line("Analytics file " + file_->path().string() + ": dropped " + std::to_string(damaged) +
                  " damaged line(s)");
    // Appends must start on a line of their own, after whole events only.
    if (damaged || overCap) rewrite();
}

void Outbox::push(std::string text) {
    bytes_ += text.size();
    lines_.push_back({nextSerial_++, std::move(text)});
}

void Outbox::dropOldestHalf() {
    const std::size_t drop = (lines_.size() + 1) / 2;
    for (std::size_t i = 0; i < drop; ++i) {
        bytes_ -= lines_.front().text.size();
        lines_.pop_front();
    }
}

void Outbox::add(std::string line) {
    if (line.size() > cap_) {
        Log::line("Analytics event of " + std::to_string(line.size()) + " bytes is over the file's cap; not kept");
        return;
    }
    bool dropped = false;
    while (bytes_ + line.size() > cap_) {
        dropOldestHalf();
        dropped = true;
    }
    if (disk_ == Disk::InSync && !dropped) {
        std::string why;
        if (!file_->append(line, why)) failed(why);
    }
    push(std::move(line));
    if (disk_ == Disk::InSync && dropped) rewrite();
}

Outbox::Batch Outbox::oldest(std::size_t maxLines, std::size_t maxBytes) const {
    Batch b;
    for (const Line& l : lines_) {
        if (b.lines == maxLines || (b.lines > 0 && b.body.size() + l.text.size() > maxBytes)) break;
        b.body += l.text;
        b.last = l.serial;
        ++b.lines;
    }
    return b;
}

void Outbox::removeThrough(std::uint64_t last) {
    bool removed = false;
    while (!lines_.empty() && lines_.front().serial <= last) {
        bytes_ -= lines_.front().text.size();
        lines_.pop_front();
        removed = true;
    }
    if (removed && disk_ == Disk::InSync) rewrite();
}

void Outbox::tick(double realTime) {
    now_ = realTime;
    if (disk_ != Disk::Failing || !retry_.due(realTime)) return;
    disk_ = Disk::InSync;
    rewrite();
}

void Outbox::rewrite() {
    std::string text;
    text.reserve(bytes_);
    for (const Line& l : lines_) text += l.text;
    std::string why;
    if (!file_->replace(text, why)) {
        failed(why);
        return;
    }
    retry_.succeeded();
    failureLogged_ = false;
}

void Outbox::failed(const std::string& why) {
    if (!failureLogged_)
        Log::line("Analytics file " + file_->path().string() + " " + why +
                  "; events are kept in memory until it works");
    failureLogged_ = true;
    disk_ = Disk::Failing;
    retry_.failed(now_);
}

}  // namespace pr
