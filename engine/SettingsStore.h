// The persistent key-value settings store: ints, floats and texts under text keys, kept in one file.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace pr {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Reads DIR/settings.json; a missing file starts empty, a corrupt one (or one too big or too deeply nested) is set
    // aside with a log line, a value that does not read as its type drops only its key. A file that is there but cannot
    // be read (or is no regular file) is left as it is and makes the store read-only.
    explicit SettingsStore(std::filesystem::path dir);
    // An in-memory store that never touches the disk (for tests and tools).
    SettingsStore();

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

    // Writes the whole store atomically (temp file, fsync, rename). True on success or nothing to do; false when
    // read-only.
    bool flush();
    // From now on nothing is written: the values live in memory for the session. WHY goes in one log line, unless
    // whoever decided it has said so already.
    void setReadOnly(std::string why, bool say = true);
    bool readOnly() const { return readOnly_; }
    // Called every frame with the engine's real time; flushes once unflushed writes are a second old.
    void tick(double realSeconds);
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }

private:
    void markDirty();
    void load();
    void setAside(const std::string& why);
    void typeClash(const std::string& key, const char* wanted) const;
    void startDirtyClock(double now);
    void setValue(const std::string& key, Value v);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool persistent_ = false;
    bool dirty_ = false;
    bool dirtyClockStarted_ = false;
    double dirtySince_ = 0.0;
    double lastTick_ = 0.0;
    bool lastFlushFailed_ = false;
    // Keys whose type clash has been logged this session.
    mutable std::set<std::string> typeClashLogged_;
    bool readOnly_ = false;
    std::string readOnlyWhy_;
    // Until the first tick there is no clock reading to date a write with.
    bool tickSeen_ = false;
};

}  // namespace pr
