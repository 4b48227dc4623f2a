/*
 * Checks the preference stores, above all how the SQLite one behaves when the file, folder or disk
 * under it is not what it expects. The builders at the top let a real store write a database, read
 * its bytes after the store has closed, and patch a few of them. A test then puts such bytes at a
 * path in its own TempDir, captures stderr before the constructor runs, and opens a store there.
 * It looks at where the old file went, which values can be read and whether a commit succeeds, and
 * often opens the path once more to see what reached the disk. FullDisk replaces SQLite's default
 * file system for the whole process while it lives, so it has to outlive the stores opened through
 * it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/PrefStore.h"
#include "platform/SqlitePrefStore.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the generated letters over the X's in place, so the pattern must be a
        // writable string that ends in exactly those six.
        std::string pattern = (fs::temp_directory_path() / "klondike-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored; the throwing overload would end the
        // whole test run, since an exception may not leave a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Only builds the path: nothing is created, so a store opened on it starts without a file.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Counts the direct entries, so a file moved aside or a leftover journal raises the number
    // above the one for the store itself.
    int count() const {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(path_)) ++n;
        return n;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode and the string's own length keep zero bytes, which databases are full of. A file
// that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A real store whose second page has been scribbled over.
std::string scribbledDatabase() {
    constexpr std::size_t kPageSize = 4096;  // SQLite's default
    TempDir dir;
    const std::string path = dir.file("source.sqlite3");
    {
        SqlitePrefStore prefs(path);
        // 200 values of 100 bytes make at least 20000 bytes, so the table needs several 4096-byte
        // pages and the second page is well in use.
        for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        prefs.commit();
    }  // the last close folds the journal into the file
    std::string bytes = readFile(path);
    // Overwrites offsets 4104 to 4495. The first eight bytes of page 2 stay, so its type and cell
    // count still look right, while the cell pointers after them lead nowhere. The size check
    // keeps a shorter file from being written past its end.
    for (std::size_t i = kPageSize + 8; i < kPageSize + 400 && i < bytes.size(); ++i) bytes[i] = '\xff';
    return bytes;
}

// A sound store whose header names a schema format SQLite does not know ("unsupported file
// format": a newer program's file, or a scribbled header).
std::string unsupportedFormatDatabase() {
    constexpr std::size_t kSchemaFormat = 44;  // the header's 4-byte schema format number
    TempDir dir;
    const std::string path = dir.file("source.sqlite3");
    {
        SqlitePrefStore prefs(path);
        prefs.SetString("CARD_BACK", "1");
        prefs.commit();
    }
    std::string bytes = readFile(path);
    // The number is stored with its highest byte first, so offset 47 is the lowest one: the format
    // becomes 99, while SQLite knows 1 to 4.
    bytes[kSchemaFormat + 3] = 99;
    return bytes;
}

// A file whose header asks for a writer newer than SQLite ("file format write version" above 2):
// SQLite reads it but will not write it, whatever the disk allows. Read version 1 is a file of
// the rollback journal (the store's set-up, which turns it to the write-ahead log, is refused), 2
// one of the write-ahead log (it opens, and then every commit is refused).
std::string newerWriterDatabase(std::string bytes, char readVersion = 2) {
    // One byte each: the write version at offset 18, the read version right after it at 19. The
    // string came in by value, so the caller's copy is not touched.
    constexpr std::size_t kWriteVersion = 18;
    bytes[kWriteVersion] = 51;
    bytes[kWriteVersion + 1] = readVersion;
    return bytes;
}

// The two values matter to the callers: one test looks for them again after the file was moved
// aside, and indexOutOfStepDatabase searches the bytes for the first key.
std::string soundDatabase() {
    TempDir dir;
    const std::string path = dir.file("source.sqlite3");
    {
        SqlitePrefStore prefs(path);
        prefs.SetString("CARD_BACK", "1");
        prefs.SetInt("BEST_SCORE", 87);
        prefs.commit();
    }
    return readFile(path);
}

// A sound store whose key index names a key its table does not hold: it passes SQLite's quick
// check and reads whole, but writes to it damage the file.
std::string indexOutOfStepDatabase() {
    constexpr std::size_t kIndexPage = 2 * 4096;  // page 3: the key index's leaf
    std::string bytes = soundDatabase();
    // The key stands in the file twice, once in the table and once in the index. Starting the
    // search at offset 8192 passes over the table's copy on page 2.
    const std::size_t at = bytes.find("CARD_BACK", kIndexPage);
    // The new key has the same nine letters' length, so no offset in the page shifts, and it still
    // sorts after BEST_SCORE, so the index by itself stays well ordered. Only a comparison with
    // the table shows the difference.
    if (at != std::string::npos) bytes.replace(at, 9, "CARD_BACX");
    return bytes;
}

// Wraps SQLite's default file system so that a test can fill the disk: while `full` is set every
// write fails as on a full disk and the shared-memory file of the journal cannot be grown.
class FullDisk {
public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the real structure keeps all its other functions, such as deleting a file or
        // asking whether one exists; only opening is replaced.
        vfs_ = *real_;
        vfs_.zName = "klondike-full-disk";
        // SQLite allocates this many bytes for each open file. They must hold our File and,
        // directly behind it, whatever the real file system keeps.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::open;
        // The 1 makes it the default, so a store that opens a plain path goes through it without
        // knowing. Stores opened earlier keep the file system they started with.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Puts the former default back, so that later tests in the same process write to the ordinary
    // disk again.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // Looked at on each write, so a test can fill the disk or make room while a store is open.
    bool full = false;

private:
    // SQLite passes the address of base to each function below, and of() casts it back to a File.
    // This works only while base is the first member.
    struct File {
        sqlite3_file base;
        FullDisk* disk;
        // The real file begins right after this structure, in the extra room asked for through
        // szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
    static const sqlite3_io_methods* io(sqlite3_file* f) { return real(f)->pMethods; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FullDisk*>(vfs->pAppData);
        File* f = of(file);
        f->disk = disk;
        // The real function gets its own structure, not the copy, because pAppData in the copy now
        // points to this FullDisk.
        int rc = disk->real_->xOpen(disk->real_, name, f->real(), flags, outFlags);
        // SQLite closes a file whenever its pMethods is set, even after a failed open. Passing on
        // a null keeps it from calling close on a file that never opened.
        f->base.pMethods = f->real()->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int close(sqlite3_file* f) { return io(f)->xClose(real(f)); }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return io(f)->xRead(real(f), b, n, o);
    }
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        // Fails before anything reaches the real file, so no half-written page is left. Reading,
        // locking and truncating go on working, as they do on a disk that is merely full.
        if (of(f)->disk->full) return SQLITE_FULL;
        return io(f)->xWrite(real(f), b, n, o);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return io(f)->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) { return io(f)->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f)->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int l) { return io(f)->xLock(real(f), l); }
    static int unlock(sqlite3_file* f, int l) { return io(f)->xUnlock(real(f), l); }
    static int checkLock(sqlite3_file* f, int* out) { return io(f)->xCheckReservedLock(real(f), out); }
    static int control(sqlite3_file* f, int op, void* arg) { return io(f)->xFileControl(real(f), op, arg); }
    static int sectorSize(sqlite3_file* f) { return io(f)->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return io(f)->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        // Without extend SQLite asks only for a region that already exists, which needs no room,
        // so that request still goes through.
        if (of(f)->disk->full && extend) return SQLITE_IOERR_SHMSIZE;
        return io(f)->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return io(f)->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { io(f)->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int drop) { return io(f)->xShmUnmap(real(f), drop); }
    static int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return io(f)->xFetch(real(f), o, n, p);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return io(f)->xUnfetch(real(f), o, p); }
    // The entries must stand in the order of SQLite's structure. The leading 3 is its version: the
    // shared-memory functions, which the write-ahead log needs, count from version 2 and the last
    // two from version 3.
    static constexpr sqlite3_io_methods kMethods = {3,           &close,      &read,   &write,  &truncate,
                                                    &sync,       &fileSize,   &lock,   &unlock, &checkLock,
                                                    &control,    &sectorSize, &device, &shmMap, &shmLock,
                                                    &shmBarrier, &shmUnmap,   &fetch,  &unfetch};

    sqlite3_vfs* real_;
    // SQLite keeps the address of this member while it is registered, so a FullDisk must stay
    // where it was built and not be copied.
    sqlite3_vfs vfs_;
};

// A value of the other type counts like a missing key: the caller's default comes back and nothing
// is converted.
TEST(PrefStoreTest, TypedValuesDefaultsAndDeletion) {
    MemoryPrefStore prefs;
    prefs.SetInt("HAND_MODE", 1);
    prefs.SetString("Calendar", "1-3-2026");
    EXPECT_TRUE(prefs.HasKey("HAND_MODE"));
    EXPECT_EQ(prefs.GetInt("HAND_MODE"), 1);
    EXPECT_EQ(prefs.GetString("Calendar"), "1-3-2026");
    EXPECT_EQ(prefs.GetInt("Calendar", -7), -7);        // a string read as an int
    EXPECT_EQ(prefs.GetString("HAND_MODE", "x"), "x");  // and the other way
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    prefs.DeleteKey("HAND_MODE");
    EXPECT_FALSE(prefs.HasKey("HAND_MODE"));
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(prefs.commit());
    EXPECT_FALSE(prefs.dirty());
    prefs.SetString("Calendar", "1-3-2026");  // unchanged: nothing to write
    EXPECT_FALSE(prefs.dirty());
}

TEST(SqlitePrefStoreTest, ValuesSurviveAReopen) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    // 64 KiB does not fit in one database page, so the value has to be spread over many and put
    // together again on reading.
    const std::string big(64 * 1024, 'q');
    {
        SqlitePrefStore prefs(path);
        prefs.SetInt("LevelMax", 300);
        prefs.SetInt("negative", -5);
        prefs.SetString("DATA_GAME_CLASSIS", big);
        // Quotes in both the key and the value come back unchanged only if they are bound to the
        // statement and not pasted into its text.
        prefs.SetString("quote'; DROP TABLE prefs; --", "it's \"bound\"");
        // Committed once before it is deleted, so the second commit has to remove a row from the
        // file and not just drop a pending change. LevelMax likewise has to replace its stored 300
        // with 12.
        prefs.SetInt("gone", 1);
        ASSERT_TRUE(prefs.commit());
        prefs.DeleteKey("gone");
        prefs.SetInt("LevelMax", 12);
        ASSERT_TRUE(prefs.commit());
        EXPECT_TRUE(prefs.movedAside().empty());
    }
    SqlitePrefStore prefs(path);
    EXPECT_EQ(prefs.GetInt("LevelMax"), 12);
    EXPECT_EQ(prefs.GetInt("negative"), -5);
    EXPECT_EQ(prefs.GetString("DATA_GAME_CLASSIS"), big);
    EXPECT_EQ(prefs.GetString("quote'; DROP TABLE prefs; --"), "it's \"bound\"");
    EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST(SqlitePrefStoreTest, AKilledProcessLosesNoCommittedFrame) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        // This store is closed before the fork, because an open SQLite connection must not be
        // carried into a child process.
        SqlitePrefStore prefs(path);
        prefs.SetInt("BEST_SCORE", 100);
        ASSERT_TRUE(prefs.commit());
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: one frame changes values and commits at its end; the next frame never ends.
        close(pipeFds[0]);
        SqlitePrefStore prefs(path);
        prefs.SetInt("BEST_SCORE", 87);
        prefs.SetString("DATA_GAME_ARCADE", std::string(10000, 'a'));
        bool ok = prefs.commit();
        prefs.SetInt("BEST_SCORE", 1);  // a change of the unfinished frame
        // The byte does two jobs: its arrival tells the parent that the commit has returned, and
        // its value says whether it succeeded.
        char byte = ok ? 1 : 0;
        (void)!write(pipeFds[1], &byte, 1);
        // Waiting here keeps the store's destructor from running, so the kill finds it open, with
        // no orderly close to finish its work.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking for ever.
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the child was ended by the signal and had not already left by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(byte, 1);

    SqlitePrefStore prefs(path);
    EXPECT_TRUE(prefs.movedAside().empty());
    // 100 would mean the commit was lost, 1 that the unfinished frame got through.
    EXPECT_EQ(prefs.GetInt("BEST_SCORE"), 87);
    EXPECT_EQ(prefs.GetString("DATA_GAME_ARCADE"), std::string(10000, 'a'));
}

TEST(SqlitePrefStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::string contents;
        bool withJournal = true;  // a junk -wal beside it, which goes with it
    };
    std::string header = "SQLite format 3";
    // A string built from the literal stops before its zero byte, but the mark at the start of a
    // database is 16 bytes including it. With the 90 bytes added below, the file is 106 bytes:
    // longer than the 100-byte header, shorter than a page.
    header.push_back('\0');
    std::string rollbackScribbled = scribbledDatabase();
    rollbackScribbled[18] = rollbackScribbled[19] = 1;  // a file in the rollback-journal mode
    // From no database at all, through a broken header or page, to a file in which each part is
    // sound and only the parts disagree. The last one shows that the quick check alone is not
    // enough for the store.
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"garbage alone", std::string(5000, '\x5a'), false},
        {"a few bytes alone", "SQLite", false},
        {"truncated header", header + std::string(90, '\x01')},
        {"scribbled page", scribbledDatabase()},
        {"scribbled page of a rollback-journal file", rollbackScribbled, false},
        {"unsupported schema format", unsupportedFormatDatabase()},
        {"scribbled page of a newer writer", newerWriterDatabase(scribbledDatabase(), 1)},
        {"key index out of step with its table", indexOutOfStepDatabase()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        {
            std::ofstream(path, std::ios::binary) << c.contents;
            if (c.withJournal) std::ofstream(path + "-wal", std::ios::binary) << "junk";
        }
        // The store reports from its constructor, so capturing has to begin before it.
        testing::internal::CaptureStderr();
        SqlitePrefStore prefs(path);
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
        ASSERT_FALSE(prefs.movedAside().empty());
        // The old bytes are kept, never deleted, and so is its journal.
        EXPECT_EQ(readFile(prefs.movedAside()), c.contents);
        EXPECT_EQ(fs::exists(prefs.movedAside() + "-wal"), c.withJournal);

        prefs.SetString("CARD_BACK", "3");
        ASSERT_TRUE(prefs.commit());
        // Opened while the first store is still open, so it sees the commit through a second
        // connection. An empty movedAside means that the fresh file is accepted and not replaced
        // at each start.
        SqlitePrefStore again(path);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetString("CARD_BACK"), "3");
    }
}

// Left as it was, such a file would never take a commit: every setting of every later start lost.
TEST(SqlitePrefStoreTest, AFileOnlyANewerWriterMayWriteIsMovedAsideAndItsValuesKept) {
    for (const char readVersion : {1, 2}) {
        SCOPED_TRACE(readVersion == 1 ? "rollback journal" : "write-ahead log");
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        // Both read versions must end alike, although the refusal comes at different moments:
        // during set-up for 1, at a commit for 2.
        const std::string contents = newerWriterDatabase(soundDatabase(), readVersion);
        std::ofstream(path, std::ios::binary) << contents;
        testing::internal::CaptureStderr();
        {
            SqlitePrefStore prefs(path);
            const std::string message = testing::internal::GetCapturedStderr();
            EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
            ASSERT_FALSE(prefs.movedAside().empty());
            EXPECT_EQ(readFile(prefs.movedAside()), contents);
            // Unlike a damaged file, this one can be read in full, so the fresh store begins with
            // its values and not empty.
            EXPECT_EQ(prefs.GetString("CARD_BACK"), "1");
            EXPECT_EQ(prefs.GetInt("BEST_SCORE"), 87);
            prefs.SetInt("HAND_MODE", 0);
            ASSERT_TRUE(prefs.commit());
        }
        SqlitePrefStore again(path);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetString("CARD_BACK"), "1");
        EXPECT_EQ(again.GetInt("BEST_SCORE"), 87);
        // The default differs from the stored 0, so a lost key would show as 1.
        EXPECT_EQ(again.GetInt("HAND_MODE", 1), 0);
    }
}

TEST(SqlitePrefStoreTest, ForeignRowsAreIgnored) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    { SqlitePrefStore prefs(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The table is there because a store was opened and closed on this path first. The first
    // number is above 2147483647 and does not fit an int, the second row has neither value, and
    // the third is in order.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('huge', 99999999999, NULL);"
                           "INSERT INTO prefs VALUES('empty', NULL, NULL);"
                           "INSERT INTO prefs VALUES('ok', 7, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    testing::internal::CaptureStderr();
    SqlitePrefStore prefs(path);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(prefs.GetInt("huge", -1), -1);
    EXPECT_FALSE(prefs.HasKey("empty"));
    // One unusable row does not cost the others: the sound one beside them is still read.
    EXPECT_EQ(prefs.GetInt("ok"), 7);
    EXPECT_NE(message.find("ignored"), std::string::npos);
}

TEST(SqlitePrefStoreTest, AFullDiskAtOpeningKeepsTheStoreAndWritesItWhenThereIsRoom) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    {
        // Written before FullDisk exists, so these values are on the disk when the trouble starts.
        SqlitePrefStore prefs(path);
        prefs.SetString("DATA_GAME_CLASSIS", "a game in progress");
        prefs.SetInt("BEST_SCORE", 87);
        ASSERT_TRUE(prefs.commit());
    }
    FullDisk disk;
    disk.full = true;
    testing::internal::CaptureStderr();
    {
        SqlitePrefStore prefs(path);
        // A full disk is no sign of damage. Moving the store aside here would take the player's
        // game away over a passing shortage.
        EXPECT_TRUE(prefs.movedAside().empty());
        EXPECT_EQ(prefs.GetString("DATA_GAME_CLASSIS"), "a game in progress");
        prefs.SetInt("BEST_SCORE", 90);
        prefs.DeleteKey("DATA_GAME_CLASSIS");
        EXPECT_FALSE(prefs.commit());
        // The second attempt shows that a failed commit does not drop its changes: it would return
        // true if nothing were left to write.
        EXPECT_FALSE(prefs.commit());
        EXPECT_EQ(prefs.GetInt("BEST_SCORE"), 90);  // the session goes on in memory
        disk.full = false;
        // Writes the new score and the deletion together, both pending since before the failed
        // attempts.
        EXPECT_TRUE(prefs.commit());
    }
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find("keep trying"), std::string::npos) << message;
    EXPECT_EQ(dir.count(), 1) << "nothing moved aside, no journal left";
    SqlitePrefStore again(path);
    EXPECT_EQ(again.GetInt("BEST_SCORE"), 90);
    EXPECT_FALSE(again.HasKey("DATA_GAME_CLASSIS"));
}

TEST(SqlitePrefStoreTest, AForeignTableShapeIsADamagedStore) {
    // Each shape has the three expected column names but refuses ordinary writes in its own way: a
    // key that must be a number, a check that small values fail, a trigger that aborts each
    // insert, an index that allows a number once, and a view that takes no rows.
    const char* const shapes[] = {
        "CREATE TABLE prefs(key INTEGER PRIMARY KEY, int INTEGER, str TEXT)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER CHECK(int < -1000), str TEXT)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT);"
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT);"
        "CREATE UNIQUE INDEX one_value ON prefs(int)",
        "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS int, NULL AS str",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        testing::internal::CaptureStderr();
        {
            SqlitePrefStore prefs(path);
            EXPECT_FALSE(prefs.movedAside().empty());
            prefs.SetInt("HAND_MODE", 0);
            // The same value under a second key is what the unique index would refuse; a single
            // setting would have passed.
            prefs.SetInt("BEST_SCORE", 0);
            EXPECT_TRUE(prefs.commit());
        }
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("not one this game wrote"), std::string::npos) << message;
        SqlitePrefStore again(path);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetInt("HAND_MODE", 5), 0);
    }
}

// A FIFO where the file should be: opened for reading, it would wait for a writer for ever.
TEST(SqlitePrefStoreTest, AFifoInPlaceOfTheFileNeitherBlocksNorIsReplaced) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    // Runs on another thread so that a store stuck in opening the FIFO cannot hang the test
    // itself.
    auto opened = std::async(std::launch::async, [&] {
        SqlitePrefStore prefs(path);
        prefs.SetInt("HAND_MODE", 0);
        return prefs.commit();
    });
    // Opening should take a moment only; twenty seconds leave room for a slow machine. After a
    // failure the reader must still be released, because get() waits for the thread to end.
    if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the store waits on the FIFO";
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));  // a writer lets the reader go
    }
    EXPECT_TRUE(opened.get());  // the game plays on from memory
    // Read only after get(), when the store's thread has finished and can print no more.
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(SqlitePrefStoreTest, AnUncreatableFileStillGivesAWorkingStore) {
    TempDir dir;
    const std::string blocker = dir.file("not-a-folder");
    // A regular file stands where the path needs a folder, so creation fails for any user. Taking
    // away permissions would not stop root.
    std::ofstream(blocker) << "x";
    testing::internal::CaptureStderr();
    SqlitePrefStore prefs(blocker + "/prefs.sqlite3");
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("keep trying"), std::string::npos) << message;
    prefs.SetInt("HAND_MODE", 0);
    EXPECT_FALSE(prefs.commit());  // nothing to write to yet; the change stays pending
    EXPECT_EQ(prefs.GetInt("HAND_MODE", 5), 0);
}

TEST(SqlitePrefStoreTest, DataDirectoryFollowsXdgDataHome) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv need not stay valid after setenv changes the
    // variable.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    std::string data = defaultDataDirectory();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data, (dir.path() / "klondike").string());
    // Asking for the path also creates the folder: nothing in the test does so.
    EXPECT_TRUE(fs::is_directory(data));
}

}  // namespace
