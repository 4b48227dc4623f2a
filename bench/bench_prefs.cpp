// Cost of committing one frame's change: a 64 KiB string (a saved game is far smaller) through
// SqlitePrefStore, beside a bare SQLite write of the same bytes with the same settings (WAL,
// synchronous=NORMAL, INSERT OR REPLACE in one transaction). The ratio is the store's overhead.
// Then the opening: a start over a sound file and over a damaged one, through the store and
// through the least bare SQLite does for the same outcome, side by side.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kValueBytes = 64 * 1024;
const char* const kKey = "DATA_GAME_CLASSIS";

class TempDir {
public:
    explicit TempDir(const fs::path& base = fs::temp_directory_path()) {
        std::string pattern = (base / "klondike-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Two values that alternate, so that every commit really changes the stored bytes.
std::string value(int n) {
    return std::string(kValueBytes, n % 2 ? 'a' : 'b');
}

struct RawWriter {
    explicit RawWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, int, str) VALUES(?1, NULL, ?2)", -1,
                           &insert, nullptr);
    }
    ~RawWriter() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    void write(const std::string& v) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(insert, 1, kKey, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
};

void BM_StoreCommit64KiB(benchmark::State& state) {
    TempDir dir;
    plat::SqlitePrefStore store(dir.file("prefs.sqlite3"));
    const std::string values[2] = {value(0), value(1)};
    int n = 0;
    for (auto _ : state) {
        store.SetString(kKey, values[++n % 2]);
        store.commit();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}
BENCHMARK(BM_StoreCommit64KiB)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteWrite64KiB(benchmark::State& state) {
    TempDir dir;
    RawWriter raw(dir.file("raw.sqlite3"));
    const std::string values[2] = {value(0), value(1)};
    int n = 0;
    for (auto _ : state) raw.write(values[++n % 2]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueBytes));
}
BENCHMARK(BM_RawSqliteWrite64KiB)->Unit(benchmark::kMicrosecond);

// Both side by side in one loop, so that the ratio compares like with like.
void BM_StoreOverheadRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TempDir dir;
    plat::SqlitePrefStore store(dir.file("prefs.sqlite3"));
    RawWriter raw(dir.file("raw.sqlite3"));
    const std::string values[2] = {value(0), value(1)};
    double storeSeconds = 0, rawSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string& v = values[++n % 2];
        auto t0 = Clock::now();
        store.SetString(kKey, v);
        store.commit();
        auto t1 = Clock::now();
        raw.write(v);
        auto t2 = Clock::now();
        storeSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeSeconds / runs * 1e6;
    state.counters["raw_us"] = rawSeconds / runs * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
}
BENCHMARK(BM_StoreOverheadRatio)->Unit(benchmark::kMicrosecond);

// ---- Opening ----

// A RAM disk where there is one, as the store's fuzz target uses: the figures are SQLite's work and
// the system calls, not the disk's.
fs::path RamFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void removeWithJournals(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

// A store as the game leaves it: a few settings and a saved game.
std::string soundStoreBytes(const TempDir& dir) {
    const std::string path = dir.file("made.sqlite3");
    {
        plat::SqlitePrefStore store(path);
        store.SetInt("HAND_MODE", 1);
        store.SetString("IS_OFF_MUSIC", "TRUE");
        store.SetString(kKey, std::string(2000, '7'));
        store.commit();
    }
    std::string bytes = readAll(path);
    removeWithJournals(path);
    return bytes;
}

// SQLite's header, then bytes no database holds: SQLite reads it and finds it damaged.
std::string damagedStoreBytes() {
    std::string bytes = "SQLite format 3";
    bytes.push_back('\0');
    for (int i = 0; bytes.size() < 4096; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
    return bytes;
}

// One start: open, read, one frame's commit, close; and the next start's opening. A file found
// damaged is moved aside and a fresh one made (its next start is then left out, as the fuzz
// target leaves it out).
void storeStart(const std::string& path) {
    std::string moved;
    {
        plat::SqlitePrefStore store(path);
        moved = store.movedAside();
        store.SetInt("fuzz.int", 7);
        store.SetString("fuzz.text", "seven");
        store.commit();
    }
    if (moved.empty()) {
        plat::SqlitePrefStore again(path);
    } else {
        removeWithJournals(moved);
    }
}

// The same with bare SQLite and nothing more than the outcome needs: the journal mode, the whole
// check and the read; a damaged file renamed and a fresh one set up with its table.
void rawStart(const std::string& path) {
    auto exec = [](sqlite3* db, const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    auto readWhole = [&](sqlite3* db) {
        if (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA integrity_check"))
            return false;
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, int, str FROM prefs", -1, &read, nullptr) != SQLITE_OK)
            return false;
        while (sqlite3_step(read) == SQLITE_ROW) {
        }
        return sqlite3_finalize(read) == SQLITE_OK;
    };
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const bool sound = readWhole(db);
    const std::string moved = path + ".damaged";
    if (!sound) {
        fs::rename(path, moved);
        sqlite3_close_v2(db);
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec(db,
             "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT)");
    }
    exec(db,
         "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('fuzz.int', 7, NULL);"
         "INSERT OR REPLACE INTO prefs VALUES('fuzz.text', NULL, 'seven'); COMMIT");
    sqlite3_close_v2(db);
    if (sound) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        readWhole(db);
        sqlite3_close_v2(db);
    } else {
        removeWithJournals(moved);
    }
}

// Arg 0: a sound file; 1: a damaged one. Each loop writes the file afresh, then the store's start
// and bare SQLite's start over their own copies.
void BM_OpeningAgainstBareSqlite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TempDir dir(RamFolder());
    const std::string bytes = state.range(0) == 0 ? soundStoreBytes(dir) : damagedStoreBytes();
    const std::string storePath = dir.file("prefs.sqlite3"), rawPath = dir.file("raw.sqlite3");
    double storeSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        writeAll(storePath, bytes);
        writeAll(rawPath, bytes);
        auto t0 = Clock::now();
        storeStart(storePath);
        auto t1 = Clock::now();
        rawStart(rawPath);
        auto t2 = Clock::now();
        storeSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        removeWithJournals(storePath);
        removeWithJournals(rawPath);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeSeconds / runs * 1e6;
    state.counters["raw_us"] = rawSeconds / runs * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
}
BENCHMARK(BM_OpeningAgainstBareSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
