#pragma once
#include <string>

#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// The store on SQLite: table prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT), WAL journal with
// synchronous=NORMAL (a commit survives a killed process; only a power cut may lose the last one),
// one transaction per commit, every key and value bound as a parameter. A file SQLite finds
// damaged, or whose prefs table this game did not write, is moved aside with its -wal and -shm
// files (renamed with a timestamp suffix, never deleted), a one-line message goes to stderr and a
// fresh store starts in its place. A file that cannot be written at opening (a full disk, an I/O
// error, a lock) stays where it is: its values are read without writing when that can be done,
// the game plays on with them in memory, and every commit tries the file again until one gets
// through. When the file can be neither read nor replaced, the session's values live in memory.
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
    // Each returns an SQLite result code and, when it is not SQLITE_OK, says why. open checks the
    // file and, with read, reads its values; it sets created when the file held nothing: it was
    // set up here, with nothing to check or read.
    int open(const std::string& file, std::string& why, bool* created = nullptr, bool read = false);
    // The schema check and, with read, the whole check and the values, in one read transaction:
    // they see the same file, and SQLite takes its locks once.
    int checkAndRead(std::string& why, bool read, bool& hasTable);
    int load(std::string& why, bool hasTable);
    void close();
    void moveAside(const std::string& why);
    void openInMemory(const std::string& why);
    // Writes the changes, or with replaceAll every value held (the file then holds nothing else).
    int writeChanges(const Changes& changes, bool replaceAll = false);
    // Reads the file's values without writing to it; false when that cannot be done.
    bool loadReadOnly();
    bool contentForbidsWriting() const;  // SQLite refused writes the file system would take
    // The statement, prepared at its first use (a store opened only to be read prepares none);
    // null when it cannot be prepared.
    sqlite3_stmt* prepared(sqlite3_stmt*& statement, const char* sql);
    bool run(sqlite3_stmt* statement);
    std::string path_;
    std::string movedAside_;
    bool retryFile_ = false;  // the file could not be written at opening: each commit tries again
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;  // prepared at the first commit, reused by every later one
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

// The OS's per-user data folder for the game ($XDG_DATA_HOME/klondike or ~/.local/share/klondike),
// created when missing.
std::string defaultDataDirectory();

}  // namespace plat
