#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
        std::string pattern = (fs::temp_directory_path() / "klondike-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    int count() const {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(path_)) ++n;
        return n;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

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
        for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        prefs.commit();
    }  // the last close folds the journal into the file
    std::string bytes = readFile(path);
    for (std::size_t i = kPageSize + 8; i < kPageSize + 400 && i < bytes.size(); ++i) bytes[i] = '\xff';
    return bytes;
}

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
    const std::string big(64 * 1024, 'q');
    {
        SqlitePrefStore prefs(path);
        prefs.SetInt("LevelMax", 300);
        prefs.SetInt("negative", -5);
        prefs.SetString("DATA_GAME_CLASSIS", big);
        prefs.SetString("quote'; DROP TABLE prefs; --", "it's \"bound\"");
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
        char byte = ok ? 1 : 0;
        (void)!write(pipeFds[1], &byte, 1);
        for (;;) pause();
    }
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(byte, 1);

    SqlitePrefStore prefs(path);
    EXPECT_TRUE(prefs.movedAside().empty());
    EXPECT_EQ(prefs.GetInt("BEST_SCORE"), 87);
    EXPECT_EQ(prefs.GetString("DATA_GAME_ARCADE"), std::string(10000, 'a'));
}

TEST(SqlitePrefStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::string contents;
    };
    std::string header = "SQLite format 3";
    header.push_back('\0');
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"truncated header", header + std::string(90, '\x01')},
        {"scribbled page", scribbledDatabase()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite3");
        {
            std::ofstream(path, std::ios::binary) << c.contents;
            std::ofstream(path + "-wal", std::ios::binary) << "junk";
        }
        testing::internal::CaptureStderr();
        SqlitePrefStore prefs(path);
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
        ASSERT_FALSE(prefs.movedAside().empty());
        // The old bytes are kept, never deleted, and so is its journal.
        EXPECT_EQ(readFile(prefs.movedAside()), c.contents);
        EXPECT_TRUE(fs::exists(prefs.movedAside() + "-wal"));

        prefs.SetString("CARD_BACK", "3");
        ASSERT_TRUE(prefs.commit());
        SqlitePrefStore again(path);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.GetString("CARD_BACK"), "3");
    }
}

TEST(SqlitePrefStoreTest, ForeignRowsAreIgnored) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    { SqlitePrefStore prefs(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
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
    EXPECT_EQ(prefs.GetInt("ok"), 7);
    EXPECT_NE(message.find("ignored"), std::string::npos);
}

TEST(SqlitePrefStoreTest, AnUncreatableFileStillGivesAWorkingStore) {
    TempDir dir;
    const std::string blocker = dir.file("not-a-folder");
    std::ofstream(blocker) << "x";
    testing::internal::CaptureStderr();
    SqlitePrefStore prefs(blocker + "/prefs.sqlite3");
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("settings will not be kept"), std::string::npos) << message;
    prefs.SetInt("HAND_MODE", 0);
    EXPECT_TRUE(prefs.commit());
    EXPECT_EQ(prefs.GetInt("HAND_MODE", 5), 0);
}

TEST(SqlitePrefStoreTest, DataDirectoryFollowsXdgDataHome) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    std::string data = defaultDataDirectory();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data, (dir.path() / "klondike").string());
    EXPECT_TRUE(fs::is_directory(data));
}

}  // namespace
