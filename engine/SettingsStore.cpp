// The persistent key-value settings store: typed values in DIR/settings.json, replaced atomically.
#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

namespace pr {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;
constexpr double kFlushDelaySeconds = 1.0;

std::string errnoText(int err) {
    return std::strerror(err);
}

// Sets the reason a step failed and returns false, so a failing step stays one line.
bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// JSON has no NaN or infinities, so those are kept as these names.
json encodeFloat(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest digits keep the file readable ("0.1", not "0.10000000149011612").
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = 0.0;
    std::from_chars(buf, res.ptr, shortest);
    // Reading back goes through double; fall back to the exact value should that ever round differently.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

std::optional<float> decodeFloat(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Halfway between FLT_MAX and 2^128: anything below rounds to a finite float ("3.4028235e+38" does).
        if (!(std::fabs(d) < std::ldexp(1.0, 128) - std::ldexp(1.0, 103))) return std::nullopt;
        return static_cast<float>(d);
    }
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int> decodeInt(const json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// Each value is an object with one member naming its type: {"int":1}, {"float":0.5}, {"text":"a"}.
json encodeValue(const SettingsStore::Value& v) {
    if (auto i = std::get_if<int>(&v)) return {{"int", *i}};
    if (auto f = std::get_if<float>(&v)) return {{"float", encodeFloat(*f)}};
    return {{"text", std::get<std::string>(v)}};
}

std::optional<SettingsStore::Value> decodeValue(const json& j) {
    if (!j.is_object() || j.size() != 1) return std::nullopt;
    const auto entry = j.begin();
    const std::string& type = entry.key();
    const json& raw = entry.value();
    if (type == "int") {
        if (auto i = decodeInt(raw)) return SettingsStore::Value(*i);
    } else if (type == "float") {
        if (auto f = decodeFloat(raw)) return SettingsStore::Value(*f);
    } else if (type == "text" && raw.is_string()) {
        return SettingsStore::Value(raw.get<std::string>());
    }
    return std::nullopt;
}

json encodeStore(const std::map<std::string, SettingsStore::Value>& values) {
    json out = json::object();
    for (const auto& [key, v] : values) out[key] = encodeValue(v);
    return {{"format", kFormat}, {"values", std::move(out)}};
}

// Texts that are not UTF-8 get replacement characters rather than failing the whole save.
std::string serialise(const std::map<std::string, SettingsStore::Value>& values) {
    return encodeStore(values).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Fills OUT from a parsed file; false with WHY when the shape is not the one this code writes.
bool decodeStore(const json& j, std::map<std::string, SettingsStore::Value>& out, std::string& why) {
    if (!j.is_object()) return fail(why, "not a JSON object");
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        return fail(why, "unknown format");
    }
    auto values = j.find("values");
    if (values == j.end() || !values->is_object()) return fail(why, "no values object");
    for (const auto& [key, raw] : values->items()) {
        auto v = decodeValue(raw);
        // Dumped as JSON so odd characters in the key cannot break the log line.
        if (!v) return fail(why, "bad value for key " + json(key).dump());
        out.emplace(key, std::move(*v));
    }
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& path, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot be opened: " + errnoText(errno);
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n > 0) {
            text.append(buf, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            why = "cannot be read: " + errnoText(errno);
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool readStore(const fs::path& file, std::map<std::string, SettingsStore::Value>& out, std::string& why) {
    auto text = readWholeFile(file, why);
    if (!text) return false;
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return fail(why, "not JSON");
    return decodeStore(parsed, out, why);
}

// A free name beside FILE for setting a bad file aside; a counter avoids clobbering an earlier one.
fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

void setAside(const fs::path& file, const std::string& why) {
    const fs::path aside = asideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    std::string where = ec ? "could not be moved aside (" + ec.message() + ")" : "moved to " + aside.string();
    Log::line("Settings file " + file.string() + " is corrupt (" + why + "); " + where + "; starting from defaults");
}

bool writeAndSync(std::FILE* f, const std::string& text, int& err) {
    bool ok =
        std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok;
}

// Makes the rename itself durable; some file systems refuse, and the data is in place by then anyway.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temp file, fsync, rename over FILE: a reader sees the old content or the new, never a mix.
bool writeAtomically(const fs::path& dir, const fs::path& file, const std::string& text, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(why, "cannot create folder: " + ec.message());
    const fs::path tmp = file.string() + ".tmp-" + std::to_string(::getpid());
    // "e" keeps the descriptor out of processes spawned meanwhile.
    std::FILE* f = std::fopen(tmp.c_str(), "wbe");
    int err = errno;
    if (!f) return fail(why, "cannot create " + tmp.string() + ": " + errnoText(err));
    if (!writeAndSync(f, text, err)) {
        ::unlink(tmp.c_str());
        return fail(why, "cannot write " + tmp.string() + ": " + errnoText(err));
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail(why, "cannot replace the file: " + errnoText(err));
    }
    syncFolder(dir);
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path dir)
    : dir_(dir.empty() ? fs::path(".") : std::move(dir)), file_(dir_ / "settings.json"), persistent_(true) {
    load();
}

SettingsStore::SettingsStore() = default;

void SettingsStore::load() {
    std::error_code ec;
    if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return;
    std::string why;
    std::map<std::string, Value> loaded;
    if (!readStore(file_, loaded, why)) {
        setAside(file_, why);
        return;
    }
    values_ = std::move(loaded);
}

// A key holding another type reads as the default, never converted: a type clash means a bug or a
// changed meaning, and a guessed value would hide it.
int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void SettingsStore::setValue(const std::string& key, Value v) {
    auto it = values_.find(key);
    // Rewriting an equal value leaves nothing to save.
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    markDirty();
}

void SettingsStore::setInt(const std::string& key, int v) {
    setValue(key, v);
}
void SettingsStore::setFloat(const std::string& key, float v) {
    setValue(key, v);
}
void SettingsStore::setString(const std::string& key, const std::string& v) {
    setValue(key, v);
}

bool SettingsStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::remove(const std::string& key) {
    if (values_.erase(key) != 0) markDirty();
}

void SettingsStore::clear() {
    if (values_.empty()) return;
    values_.clear();
    markDirty();
}

void SettingsStore::markDirty() {
    dirty_ = true;
    // Dated by the last tick; before any tick the first one starts the clock.
    if (!dirtyClockStarted_ && tickSeen_) startDirtyClock(lastTick_);
}

void SettingsStore::startDirtyClock(double now) {
    dirtyClockStarted_ = true;
    dirtySince_ = now;
}

bool SettingsStore::flush() {
    if (!dirty_) return true;
    std::string why;
    if (persistent_ && !readOnly() && !writeAtomically(dir_, file_, serialise(values_), why)) {
        // One line per streak of failures; retries stay quiet until a save works again.
        if (!lastFlushFailed_) Log::line("Could not save settings to " + file_.string() + ": " + why);
        lastFlushFailed_ = true;
        // The next automatic retry waits another second.
        if (tickSeen_) startDirtyClock(lastTick_);
        return false;
    }
    dirty_ = false;
    dirtyClockStarted_ = false;
    lastFlushFailed_ = false;
    return true;
}

void SettingsStore::setReadOnly(std::string why) {
    readOnlyWhy_ = why.empty() ? "read-only" : std::move(why);
}

void SettingsStore::tick(double realSeconds) {
    // A clock that jumped back must not postpone the save forever.
    if (dirtyClockStarted_ && realSeconds < dirtySince_) dirtySince_ = realSeconds;
    tickSeen_ = true;
    lastTick_ = realSeconds;
    if (!dirty_) return;
    if (!dirtyClockStarted_) startDirtyClock(realSeconds);
    if (realSeconds - dirtySince_ >= kFlushDelaySeconds) flush();
}

}  // namespace pr
