#pragma once
#include <string>

#include "platform/PrefStore.h"

struct sqlite3;

namespace plat {

// The store on SQLite: table prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT), WAL journal,
// every key and value bound as a parameter. A file that cannot be opened or is damaged is moved
// aside (renamed with a timestamp suffix, never deleted), a one-line message goes to stderr and a
// fresh store starts in its place.
class SqlitePrefStore : public PrefStore {
public:
    explicit SqlitePrefStore(const std::string& path);
    ~SqlitePrefStore() override;
    const std::string& path() const { return path_; }
    // Where a damaged file was moved, empty when none was.
    const std::string& movedAside() const { return movedAside_; }

protected:
    bool write(const Changes& changes) override;

private:
    bool open();
    bool load();
    void moveAside(const std::string& why);
    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
};

// The OS's per-user data folder for the game ($XDG_DATA_HOME/klondike or ~/.local/share/klondike),
// created when missing.
std::string defaultDataDirectory();

}  // namespace plat
