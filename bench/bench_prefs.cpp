// Cost of committing one frame's change: a 64 KiB string (a saved game is far smaller) through
// SqlitePrefStore, beside a bare SQLite write of the same bytes with the same settings (WAL,
// synchronous=NORMAL, INSERT OR REPLACE in one transaction). The ratio is the store's overhead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kValueBytes = 64 * 1024;
const char* const kKey = "DATA_GAME_CLASSIS";

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "klondike-bench-XXXXXX").string();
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

}  // namespace
