// The preference store opening its file: the input is the whole prefs.sqlite3 (a sound store, a
// cut-off one, random bytes, an SQLite file of another program, a huge value). Opening never
// fails the game: a file it cannot use is moved aside, never deleted; and the store it ends with
// keeps what is written to it across a close and a reopen. A fresh store that took nothing from
// the input is the same file every time: its reopen is checked once per process. SQLite's memory
// comes from the target's own arena (SqliteArena.h): the game's code reading past or after SQLite's
// buffers still lands on poison, and a store that leaves SQLite's objects open is a finding.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzApp.h"
#include "SqliteArena.h"
#include "platform/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kText = "a*b-c_d'\"; DROP TABLE prefs;--";  // separators and SQL

// One folder per process on a RAM disk where there is one: the store opens a real file, without
// the disk's cost. It is made once and removed at exit; each input clears only what the store left.
// The store's file itself stays, and the next input is written over it.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("klondike-fuzz-store-" + std::to_string(getpid()));
    }();
    return folder;
}

// libFuzzer leaves by _Exit at a time limit, a finding or an interrupt, past the exit handler: the
// folders of processes that are gone are removed by the next one.
void RemoveFoldersOfEndedRuns() {
    const std::string prefix = "klondike-fuzz-store-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder().parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

const std::string& StorePath() {
    static const std::string path = [] {
        std::error_code ec;
        RemoveFoldersOfEndedRuns();
        fs::remove_all(Folder(), ec);
        fs::create_directories(Folder());
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return (Folder() / "prefs.sqlite3").string();
    }();
    return path;
}

// A file and what SQLite keeps beside it. Of the store's own file only the journals go: one left
// from an input would be read into the next.
void RemoveWithJournals(const std::string& path, bool andTheFile = true) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
    if (andTheFile) ::unlink(path.c_str());
}

// Every file but the store's own; what the store moved aside, left there, would fill the RAM disk.
void RemoveAllButTheStore(const std::string& path) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        if (entry.path() != path) ::unlink(entry.path().c_str());
}

// The store, and how many values it held when it opened.
struct Store : plat::SqlitePrefStore {
    using plat::SqlitePrefStore::SqlitePrefStore;
    std::size_t held() const { return values_.size(); }
};

// Inputs between sweeps of the whole folder: the files moved aside are removed by the names the
// store reports (one at opening, one more at a commit that finds the file damaged); the sweep
// bounds what any other path might leave.
constexpr int kFullSweepEvery = 256;

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) fuzz::Fail("cannot write the store's file " + path);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) fuzz::Fail("cannot write the store's file " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseSqliteArena();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool freshStoreReopened = false;
    static int inputs = 0;
    const std::string& path = StorePath();
    WriteFile(path, data, size);

    std::string movedAtOpening, movedAtCommit;
    bool tookSomething = false;  // the store kept the input's file, or values from it
    {
        Store store(path);
        movedAtOpening = store.movedAside();
        tookSomething = movedAtOpening.empty() || store.held() > 0;
        if (!movedAtOpening.empty() && !fs::exists(movedAtOpening))
            fuzz::Fail("a damaged store was deleted instead of moved aside");
        // Whatever it read, the values are usable and new ones are kept.
        (void)store.GetInt("HAND_MODE", 1);
        (void)store.GetString("DATA_GAME_CLASSIS");
        store.SetInt("fuzz.int", 7);
        store.SetString("fuzz.text", kText);
        if (!store.commit()) fuzz::Fail("a commit to the opened store failed");
        if (store.movedAside() != movedAtOpening) {
            movedAtCommit = store.movedAside();
            tookSomething = true;  // the commit found the file damaged: a path of its own
        }
    }
    if (tookSomething || !freshStoreReopened) {
        freshStoreReopened = freshStoreReopened || !tookSomething;
        Store again(path);
        if (!again.movedAside().empty()) fuzz::Fail("the store the game wrote is damaged at the next start");
        if (again.GetInt("fuzz.int") != 7 || again.GetString("fuzz.text") != kText)
            fuzz::Fail("the values written are not read back");
    }
    RemoveWithJournals(path, /*andTheFile=*/false);
    for (const std::string& moved : {movedAtOpening, movedAtCommit})
        if (!moved.empty()) RemoveWithJournals(moved);
    if (++inputs % kFullSweepEvery == 0) RemoveAllButTheStore(path);
    // Every store of the input is closed: SQLite holds what it held after the first input (its
    // lasting state), and a statement or connection left open would add to it.
    static const long heldAfterFirst = fuzz::SqliteLive();
    if (fuzz::SqliteLive() > heldAfterFirst) fuzz::Fail("SQLite holds memory of a store that was closed");
    return 0;
}
