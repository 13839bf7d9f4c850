/*
 * Follows text through a log that formats into a memory buffer and reaches disk on an explicit
 * flush, on overflow or on destruction. The first successful open truncates the file and later
 * ones append, a choice that hangs on the file-created state. Each test works in its own
 * TempWorkingDir, so the relative name run.log starts out absent.
 */
#include "log_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using hlr::LogFile;

TEST(LogFile, EmptyFlushCreatesNoFile) {
    TempWorkingDir dir;
    LogFile log("run.log", true);
    log.flush();
    EXPECT_FALSE(std::filesystem::exists("run.log"));
    EXPECT_FALSE(log.fileCreated());
}

TEST(LogFile, FirstFlushTruncatesLaterFlushesAppend) {
    TempWorkingDir dir;
    {
        // The inner scope closes the stream, so the old text is on disk before the log opens the
        // same file.
        std::ofstream old("run.log");
        old << "from an earlier process\n";
    }
    LogFile log("run.log", true);
    log.write("one %d\n", 1);
    log.flush();
    EXPECT_EQ(readFile("run.log"), "one 1\n");
    EXPECT_TRUE(log.buffered().empty());
    log.write("two %s\n", "x");
    log.flush();
    EXPECT_EQ(readFile("run.log"), "one 1\ntwo x\n");
}

TEST(LogFile, DisabledWriteDropsText) {
    // Declared before the log and so destroyed after it: the log's destructor still has "kept" to
    // flush.
    TempWorkingDir dir;
    LogFile log("run.log", false);
    log.write("dropped");
    EXPECT_TRUE(log.buffered().empty());
    log.setEnabled(true);
    log.write("kept");
    EXPECT_EQ(log.buffered(), "kept");
}

TEST(LogFile, OverflowFlushesEarlierTextFirst) {
    TempWorkingDir dir;
    LogFile log("run.log", true);
    const std::string chunk(2000, 'a');
    for (int i = 0; i < 4; ++i)
        log.write("%s", chunk.c_str());
    log.write("%s", std::string(192, 'b').c_str()); // exactly 8192 in total: stays buffered
    EXPECT_EQ(log.buffered().size(), 8192u);
    EXPECT_FALSE(std::filesystem::exists("run.log"));

    // One more character would make 8193, so the full 8192 go to disk first and the buffer
    // restarts with just "c".
    log.write("c");
    EXPECT_EQ(log.buffered(), "c");
    EXPECT_EQ(readFile("run.log").size(), 8192u);
}

TEST(LogFile, LongTextIsTruncatedToTheWorkBuffer) {
    TempWorkingDir dir;
    LogFile log("run.log", true);
    log.write("%s", std::string(5000, 'x').c_str());
    // One character of the work buffer goes to the terminator, so a single write keeps at most
    // kWorkBuffer - 1 characters.
    EXPECT_EQ(log.buffered(), std::string(LogFile::kWorkBuffer - 1, 'x'));
}

TEST(LogFile, FailedOpenLosesTheTextAndKeepsTheState) {
    TempWorkingDir dir;
    LogFile log("missing-dir/run.log", true);
    log.write("lost");
    log.flush();
    EXPECT_TRUE(log.buffered().empty());
    EXPECT_FALSE(log.fileCreated());

    LogFile created("run.log", true);
    created.write("first\n");
    created.flush();
    std::filesystem::remove("run.log");
    // A directory with the log's name makes the open fail after an earlier flush had succeeded.
    std::filesystem::create_directory("run.log"); // now unopenable
    created.write("lost\n");
    created.flush();
    EXPECT_TRUE(created.fileCreated()) << "a failed open keeps the file-created state";
    std::filesystem::remove("run.log");
    created.write("again\n");
    created.flush();
    EXPECT_EQ(readFile("run.log"), "again\n") << "appends, since the file was created before";
}

TEST(LogFile, DestructorFlushes) {
    TempWorkingDir dir;
    {
        LogFile log("run.log", true);
        log.write("bye");
    }
    EXPECT_EQ(readFile("run.log"), "bye");
}
