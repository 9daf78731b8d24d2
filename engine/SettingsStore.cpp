// The persistent key-value settings store: typed values in DIR/settings.json, replaced atomically.
#include "engine/SettingsStore.h"

#include "engine/JsonNesting.h"
#include "engine/Log.h"
#include "engine/compat/FloatChars.h"
#include "engine/os/SafeFile.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

namespace pr {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormat = 1;
constexpr double kFlushDelaySeconds = 1.0;
// Far past any real store, and still quick to read and parse.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
// The format itself nests three deep.
constexpr int kMaxNesting = 64;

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
    auto res = compat::toChars(buf, buf + sizeof buf, f);
    double shortest = 0.0;
    compat::fromChars(buf, res.ptr, shortest);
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

// Fills OUT from a parsed file; false with WHY when the shape is not the one this code writes. A value that does not
// decode costs only its key, named in DROPPED.
bool decodeStore(const json& j, std::map<std::string, SettingsStore::Value>& out, std::vector<std::string>& dropped,
                 std::string& why) {
    if (!j.is_object()) return fail(why, "not a JSON object");
    auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        return fail(why, "unknown format");
    }
    auto values = j.find("values");
    if (values == j.end() || !values->is_object()) return fail(why, "no values object");
    for (const auto& [key, raw] : values->items()) {
        if (auto v = decodeValue(raw))
            out.emplace(key, std::move(*v));
        else
            dropped.push_back(key);
    }
    return true;
}

bool parseStore(const std::string& text, std::map<std::string, SettingsStore::Value>& out,
                std::vector<std::string>& dropped, std::string& why) {
    if (!JsonNesting::within(text, kMaxNesting)) return fail(why, "nested deeper than " + std::to_string(kMaxNesting));
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return fail(why, "not JSON");
    return decodeStore(parsed, out, dropped, why);
}

// Key names for a log line, dumped as JSON so odd characters cannot break it; a long list is cut short.
std::string keyList(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i)
        text += (i ? ", " : "") + json(keys[i]).dump(-1, ' ', false, json::error_handler_t::replace);
    if (keys.size() > 5) text += " and " + std::to_string(keys.size() - 5) + " more";
    return text;
}

// A free name beside FILE for setting a bad file aside; a counter avoids clobbering an earlier one.
fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path dir)
    : dir_(dir.empty() ? fs::path(".") : std::move(dir)), file_(dir_ / "settings.json"), persistent_(true) {
    load();
}

SettingsStore::SettingsStore() = default;

void SettingsStore::load() {
    SafeFile::removeStaleTemps(file_);
    std::string text, why;
    switch (SafeFile::read(file_, kMaxFileBytes, text, why)) {
        case SafeFile::Read::Missing:
            return;
        case SafeFile::Read::Unreadable:
            // Unread is not corrupt: the progress in it may be fine, so nothing is written over it.
            setReadOnly("settings file " + file_.string() + " " + why);
            return;
        case SafeFile::Read::TooBig:
            setAside("bigger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
            return;
        case SafeFile::Read::Done:
            break;
    }
    std::map<std::string, Value> loaded;
    std::vector<std::string> dropped;
    if (!parseStore(text, loaded, dropped, why)) {
        setAside(why);
        return;
    }
    values_ = std::move(loaded);
    if (!dropped.empty())
        Log::line("Settings file " + file_.string() + ": dropped " + std::to_string(dropped.size()) +
                  " value(s) that do not read as their type: " + keyList(dropped));
}

void SettingsStore::setAside(const std::string& why) {
    const fs::path aside = asideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        // Left where it is, it must not be written over either.
        setReadOnly("settings file " + file_.string() + " is corrupt (" + why + ") and could not be moved aside (" +
                    ec.message() + ")");
        return;
    }
    Log::line("Settings file " + file_.string() + " is corrupt (" + why + "); moved to " + aside.string() +
              "; starting from defaults");
}

void SettingsStore::setReadOnly(std::string why, bool say) {
    if (readOnly_) return;
    readOnly_ = true;
    readOnlyWhy_ = std::move(why);
    if (say) Log::line("Settings are not saved this session: " + readOnlyWhy_);
}

// A key holding another type reads as the default, never converted: a type clash means a bug or a
// changed meaning, and a guessed value would hide it. The value stays, and the clash is logged once per key.
int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto v = std::get_if<int>(&it->second)) return *v;
    typeClash(key, "an int");
    return def;
}

float SettingsStore::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    typeClash(key, "a float");
    return def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    typeClash(key, "a text");
    return def;
}

void SettingsStore::typeClash(const std::string& key, const char* wanted) const {
    if (!typeClashLogged_.insert(key).second) return;
    static const char* const kHeld[] = {"an int", "a float", "a text"};
    Log::line("Setting " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) + " holds " +
              kHeld[values_.at(key).index()] + ", read as " + wanted + ": using the default");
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
    // Said once when the store went read-only; the changes live in memory for the session.
    if (readOnly_) return false;
    std::string why;
    if (persistent_ && !SafeFile::replace(file_, serialise(values_), why)) {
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

void SettingsStore::tick(double realSeconds) {
    // A clock that jumped back must not postpone the save forever.
    if (dirtyClockStarted_ && realSeconds < dirtySince_) dirtySince_ = realSeconds;
    tickSeen_ = true;
    lastTick_ = realSeconds;
    if (!dirty_ || readOnly_) return;
    if (!dirtyClockStarted_) startDirtyClock(realSeconds);
    if (realSeconds - dirtySince_ >= kFlushDelaySeconds) flush();
}

}  // namespace pr
