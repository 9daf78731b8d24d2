// The persistent key-value settings store: ints, floats and texts under text keys, kept in one file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace pr {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Reads DIR/settings.json; a missing file starts empty, a corrupt one is set aside with a log line.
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

    // Writes the whole store atomically (temp file, fsync, rename). True on success or nothing to do.
    bool flush();
    // Called every frame with the engine's real time; flushes once unflushed writes are a second old.
    void tick(double realSeconds);
    bool dirty() const { return dirty_; }
    // From now on nothing is written: flushes keep the values in memory only. WHY says what forbids saving.
    void setReadOnly(std::string why);
    bool readOnly() const { return !readOnlyWhy_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }

private:
    void markDirty();
    void load();
    void startDirtyClock(double now);
    void setValue(const std::string& key, Value v);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool persistent_ = false;
    std::string readOnlyWhy_;
    bool dirty_ = false;
    bool dirtyClockStarted_ = false;
    double dirtySince_ = 0.0;
    double lastTick_ = 0.0;
    bool lastFlushFailed_ = false;
    // Until the first tick there is no clock reading to date a write with.
    bool tickSeen_ = false;
};

}  // namespace pr
