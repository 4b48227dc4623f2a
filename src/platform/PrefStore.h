#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// The persistent key-value store of int and string values. Values change in memory at once;
// commit() writes the changes since the last commit in one transaction (the frame loop calls it
// at the end of every frame with changes, at quit and when the app goes to the background).
// A key holds either an int or a string; reading it as the other type gives the default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool dirty() const { return !changes_.empty(); }
    // Writes pending changes; returns false (with a message on stderr) when the write failed, in
    // which case the changes stay pending.
    bool commit();

protected:
    struct Value {
        bool isInt = true;
        int i = 0;
        std::string s;
    };
    // A pending change: a value, or std::nullopt for a deletion.
    using Changes = std::map<std::string, std::optional<Value>>;
    virtual bool write(const Changes& changes) = 0;
    std::map<std::string, Value> values_;

private:
    Changes changes_;
    bool failing_ = false;  // the last commit failed; its message is not repeated every frame
};

// Keeps values in memory only (tests).
class MemoryPrefStore : public PrefStore {
public:
    int commits = 0;  // how many commits wrote something
protected:
    bool write(const Changes&) override {
        ++commits;
        return true;
    }
};

}  // namespace plat
