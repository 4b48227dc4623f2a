#include "platform/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace plat {

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another copy of the game holding the file

const char* const kJournal =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
// A file that holds nothing takes the log's mark in its header with one page write and no journal
// file (a kill leaves it empty or marked: there is nothing in it to lose), then its table.
const char* const kFreshJournal =
    "PRAGMA journal_mode=MEMORY;"
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
const char* const kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT)";
// What SQLite lists for the table above: the table and the index of its key, nothing else.
const char* const kTableIndex = "sqlite_autoindex_prefs_1";

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// No file, or an empty one with no journal beside it that SQLite would read into it: a store that
// holds nothing, so there is nothing to check or read.
bool holdsNothing(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec ? exists(path) : size != 0) return false;
    return !exists(path + "-wal") && !exists(path + "-journal");
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Only a file SQLite finds corrupt, or that is not a database, is damaged; a full disk, an I/O
// error or a lock says nothing about the file and leaves it where it is.
bool damaged(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Bytes that do not begin as every SQLite file does, with no journal beside them that SQLite would
// read into them: SQLite would call them "not a database", and finding that out needs no connection.
bool notADatabase(const std::string& path) {
    static const char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO must not block
    if (fd < 0) return false;
    char start[sizeof kHeader] = {};
    const ssize_t n = ::read(fd, start, sizeof start);
    ::close(fd);
    if (n <= 0 || (n == sizeof start && std::memcmp(start, kHeader, sizeof start) == 0)) return false;
    return !exists(path + "-wal") && !exists(path + "-journal");
}

// SQLITE_OK when the file holds no object named prefs (hasTable false) or exactly the table this
// game makes (hasTable true); SQLITE_CORRUPT when the table has another shape, a trigger or an
// extra index (a store whose commits would be refused).
int checkSchema(sqlite3* db, std::string& why, bool& hasTable) {
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT type, name, sql FROM sqlite_master WHERE name = 'prefs' OR tbl_name = 'prefs'", -1, &list,
        nullptr);
    if (rc != SQLITE_OK) {
        why = std::string("schema: ") + sqlite3_errmsg(db);
        return rc;
    }
    bool foreign = false;
    hasTable = false;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(list, column);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        bool ours = (text(0) == "table" && text(1) == "prefs" && text(2) == kTable) ||
                    (text(0) == "index" && text(1) == kTableIndex);
        if (!ours) foreign = true;
        if (ours && text(0) == "table") hasTable = true;
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) {
        why = std::string("schema: ") + sqlite3_errmsg(db);
        return rc;
    }
    if (foreign) {
        why = "schema: the prefs table is not one this game wrote";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(const std::string& path) : path_(path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        std::filesystem::create_directories(parent, ec);

    // A folder, a FIFO or a device where the file should be is left as it is: SQLite fails on it, or
    // waits for ever for a writer to open a FIFO.
    const auto kind = std::filesystem::status(path_, ec).type();
    using Type = std::filesystem::file_type;
    if (kind == Type::directory || kind == Type::fifo || kind == Type::socket || kind == Type::block ||
        kind == Type::character) {
        openInMemory("not a regular file");
        return;
    }
    std::string why;
    if (notADatabase(path_)) {
        moveAside("not an SQLite file");
        if (open(path_, why) != SQLITE_OK) openInMemory(why);
        return;
    }
    bool created = false;
    int rc = open(path_, why, &created, /*read=*/true);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;  // it reads, but no commit would ever get through
        why = "the file takes no writes";
    }
    if (rc == SQLITE_OK) return;
    if (damaged(rc)) {
        moveAside(why);
        values_.clear();
        if (open(path_, why) == SQLITE_OK) return;
        openInMemory(why);
        return;
    }
    // The file may be sound: a full disk, an I/O error or another copy of the game. Read what it
    // holds if that can be done without writing, play on with it, and write it back (with the
    // changes of this session) as soon as a commit gets through.
    close();
    bool readable = !exists(path_) || loadReadOnly();
    if (rc == SQLITE_READONLY && contentForbidsWriting()) {
        // The header asks for a newer writer than SQLite: no retry would ever get a commit through.
        // What it holds goes into a fresh store; the file is kept aside.
        moveAside(why);
        if (!readable) values_.clear();
        if (open(path_, why) != SQLITE_OK) {
            openInMemory(why);
            return;
        }
        if (!values_.empty() && writeChanges({}, /*replaceAll=*/true) != SQLITE_OK) {
            close();
            retryFile_ = true;  // each commit tries again to write everything held
        }
        return;
    }
    if (!readable && rc == SQLITE_ERROR) {
        // Neither a lock nor the disk: SQLite reads the file but cannot use it (a schema format it
        // does not know, say). Kept in memory only, it would never keep a setting again.
        moveAside(why);
        values_.clear();
        if (open(path_, why) == SQLITE_OK) return;
        openInMemory(why);
        return;
    }
    if (!readable) {
        values_.clear();
        openInMemory(why);  // writing our fresh values would overwrite a game we could not read
        return;
    }
    retryFile_ = true;
    std::fprintf(stderr,
                 "klondike: cannot write the preference store %s (%s); playing on, will keep trying\n",
                 path_.c_str(), why.c_str());
}

// SQLite would not write the file though the file and its folder take writes: the file's own
// header forbids it (a write format newer than SQLite's), not the disk or its rights.
bool SqlitePrefStore::contentForbidsWriting() const {
    if (!exists(path_) || ::access(path_.c_str(), W_OK) != 0) return false;
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

bool SqlitePrefStore::loadReadOnly() {
    // First as a reader that sees the journal too, then as a plain file (no lock files needed).
    const std::string uris[] = {"file:" + path_ + "?mode=ro", "file:" + path_ + "?immutable=1"};
    for (const std::string& uri : uris) {
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string why;
        bool hasTable = false;
        if (rc == SQLITE_OK) rc = checkAndRead(why, /*read=*/true, hasTable);
        close();
        if (rc == SQLITE_OK) return true;
    }
    return false;
}

void SqlitePrefStore::openInMemory(const std::string& why) {
    std::fprintf(stderr, "klondike: cannot use the preference store %s (%s); settings will not be kept\n",
                 path_.c_str(), why.c_str());
    std::string ignored;
    open(":memory:", ignored);  // the game runs on and its commits succeed
}

SqlitePrefStore::~SqlitePrefStore() {
    close();
}

int SqlitePrefStore::checkAndRead(std::string& why, bool read, bool& hasTable) {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = std::string("check: ") + sqlite3_errmsg(db_);
        return sqlite3_errcode(db_);
    }
    int rc = checkSchema(db_, why, hasTable);
    if (rc == SQLITE_OK && read) rc = load(why, hasTable);
    sqlite3_exec(db_, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

int SqlitePrefStore::open(const std::string& file, std::string& why, bool* created, bool read) {
    close();
    // A file that holds nothing needs no check: it is set up in one round trip.
    const bool fresh = file == ":memory:" || holdsNothing(file);
    if (created) *created = fresh;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* what) {
        int code = db_ ? sqlite3_errcode(db_) : rc;
        why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const std::string create = std::string(kTable).replace(0, 12, "CREATE TABLE IF NOT EXISTS");
    if (fresh)
        return sqlite3_exec(db_, (kFreshJournal + create).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                   ? SQLITE_OK
                   : fail("set-up");
    // Checked before the journal set-up writes to it: a damaged file is moved aside as it was found.
    bool hasTable = false;
    if (int checked = checkAndRead(why, read, hasTable); checked != SQLITE_OK) return checked;
    if (sqlite3_exec(db_, kJournal, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("set-up");
    if (!hasTable && sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("set-up");
    return SQLITE_OK;
}

sqlite3_stmt* SqlitePrefStore::prepared(sqlite3_stmt*& statement, const char* sql) {
    if (!statement && db_) sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    return statement;
}

void SqlitePrefStore::close() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqlitePrefStore::load(std::string& why, bool hasTable) {
    values_.clear();
    // A damaged page may lie where reading the table never goes; the check finds it. The whole
    // check, not the quick one: a key index out of step with its table passes the quick check,
    // reads, and turns into a damaged page with the next writes, so the next start loses the lot.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    std::string detail = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (!ok) {
        why = "check: " + detail;
        return rc == SQLITE_ROW ? SQLITE_CORRUPT : rc;
    }

    if (!hasTable) return SQLITE_OK;  // none of the game's values: its table is made next
    sqlite3_stmt* read = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, int, str FROM prefs", -1, &read, nullptr);
    if (rc != SQLITE_OK) {
        why = std::string("read: ") + sqlite3_errmsg(db_);
        return rc;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(read, 0);
        if (!key) continue;
        Value v;
        if (sqlite3_column_type(read, 1) == SQLITE_INTEGER) {
            sqlite3_int64 i = sqlite3_column_int64(read, 1);
            if (i < INT_MIN || i > INT_MAX) {
                ++skipped;  // not a value this game wrote: treated as absent
                continue;
            }
            v.i = static_cast<int>(i);
        } else if (sqlite3_column_type(read, 2) == SQLITE_TEXT) {
            v.isInt = false;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
            v.s.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(read, 2)));
        } else {
            ++skipped;
            continue;
        }
        values_[reinterpret_cast<const char*>(key)] = std::move(v);
    }
    if (rc != SQLITE_DONE) {
        why = std::string("read: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(read);
        return rc;
    }
    sqlite3_finalize(read);
    if (skipped > 0)
        std::fprintf(stderr, "klondike: %d unreadable preference value(s) in %s ignored\n", skipped,
                     path_.c_str());
    return SQLITE_OK;
}

void SqlitePrefStore::moveAside(const std::string& why) {
    // Renamed while still open: closing the last connection deletes the -wal file by its name, and
    // it must go with the damaged file instead.
    movedAside_.clear();
    if (exists(path_)) {
        std::string target = path_ + ".damaged-" + timestamp();
        for (int n = 2; exists(target); ++n)
            target = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
        std::error_code ec;
        std::filesystem::rename(path_, target, ec);
        if (!ec) {
            movedAside_ = target;
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::error_code ignored;
                if (exists(path_ + suffix)) std::filesystem::rename(path_ + suffix, target + suffix, ignored);
            }
        }
    }
    close();
    if (!movedAside_.empty()) {
        std::fprintf(stderr,
                     "klondike: preference store %s is damaged (%s); moved it to %s and started afresh\n",
                     path_.c_str(), why.c_str(), movedAside_.c_str());
    } else {
        std::fprintf(stderr, "klondike: preference store %s cannot be opened (%s); starting afresh\n",
                     path_.c_str(), why.c_str());
    }
}

bool SqlitePrefStore::run(sqlite3_stmt* statement) {
    if (!statement) return false;  // it could not be prepared; SQLite's error says why
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefStore::write(const Changes& changes) {
    if (retryFile_) {
        std::string why;
        if (open(path_, why) != SQLITE_OK) {
            close();
            return false;  // the changes stay pending for the next commit
        }
        // The file holds what we read at start; it gets everything we hold now.
        if (writeChanges({}, /*replaceAll=*/true) != SQLITE_OK) {
            close();
            return false;
        }
        retryFile_ = false;
        std::fprintf(stderr, "klondike: the preference store %s is written again\n", path_.c_str());
        return true;
    }
    int code = writeChanges(changes);
    if (code == SQLITE_OK) return true;
    if (!damaged(code)) return false;
    // The file went bad under us: a fresh one takes everything we hold.
    moveAside(sqlite3_errstr(code));
    std::string why;
    if (open(path_, why) != SQLITE_OK) {
        openInMemory(why);
        return true;
    }
    return writeChanges({}, /*replaceAll=*/true) == SQLITE_OK;
}

int SqlitePrefStore::writeChanges(const Changes& changes, bool replaceAll) {
    if (!db_) return SQLITE_MISUSE;
    if (!run(prepared(begin_, "BEGIN IMMEDIATE"))) return sqlite3_errcode(db_);
    Changes all;
    if (replaceAll) {
        for (const auto& [key, value] : values_) all[key] = value;
    }
    bool ok = !replaceAll || sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : replaceAll ? all : changes) {
        if (!ok) break;
        sqlite3_stmt* s =
            value ? prepared(upsert_, "INSERT OR REPLACE INTO prefs(key, int, str) VALUES(?1, ?2, ?3)")
                  : prepared(delete_, "DELETE FROM prefs WHERE key = ?1");
        if (!s) {
            ok = false;
            break;
        }
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value && value->isInt) {
            sqlite3_bind_int(s, 2, value->i);
            sqlite3_bind_null(s, 3);
        } else if (value) {
            sqlite3_bind_null(s, 2);
            sqlite3_bind_text(s, 3, value->s.data(), static_cast<int>(value->s.size()), SQLITE_STATIC);
        }
        ok = run(s);
        sqlite3_clear_bindings(s);
        if (!ok) break;
    }
    if (ok && run(prepared(commit_, "COMMIT"))) return SQLITE_OK;
    int code = sqlite3_extended_errcode(db_) & 0xff;
    run(prepared(rollback_, "ROLLBACK"));
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

std::string defaultDataDirectory() {
    namespace fs = std::filesystem;
    fs::path dir;
    std::error_code ec;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        dir = fs::path(xdg) / "klondike";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "klondike";
    } else {
        dir = fs::current_path(ec) / "klondike-data";
        std::fprintf(stderr, "klondike: no HOME; keeping data in %s\n", dir.string().c_str());
    }
    fs::create_directories(dir, ec);
    if (ec)
        std::fprintf(stderr, "klondike: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return dir.string();
}

}  // namespace plat
