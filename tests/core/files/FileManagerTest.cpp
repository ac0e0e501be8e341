/*
 * Checks which archives the shared CFileManager keeps, how it searches folders and archives, and
 * what CFileLogger records. The manager lives on between tests, so archive counts are compared
 * with a starting value taken inside the test. Disk and archive searches go through the same
 * SearchFiles call but follow different pattern rules, and the tests pin down both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files/CFileLogger.h"
#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipArchive.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CFileManager;
using VornEngine::CSearchResult;
using VornEngine::CVornFile;
using VornTest::WriteFile;

namespace
{
// Turns a result into a vector so that one comparison covers the names, their number and their
// order.
std::vector<std::string> Items(const CSearchResult* r)
{
    std::vector<std::string> items;
    for (int i = 0; i < r->GetNumOfResult(); ++i)
        items.push_back(r->GetItem(i));
    return items;
}
} // namespace

TEST(FileManager, OpensEachArchiveOnceAndKeepsOnlyWhatOpened)
{
    CFileManager* fm = CFileManager::GetInstance();
    VornTest::ScopedArchives archives;
    const int opened = fm->GetArchiveCount();
    ASSERT_TRUE(VornTest::MakePythonZip("one.zip", "{'same.txt': ('first', 'stored')}"));
    ASSERT_TRUE(VornTest::MakePythonZip("two.zip", "{'same.txt': ('second', 'stored')}"));
    EXPECT_TRUE(archives.Open("one.zip"));
    EXPECT_TRUE(archives.Open("one.zip"));
    EXPECT_TRUE(archives.Open("two.zip"));
    // Two more, not three: opening one.zip again succeeds without adding it. Both archives hold
    // same.txt, and the one opened first answers below.
    EXPECT_EQ(fm->GetArchiveCount(), opened + 2);
    CVornFile f("same.txt");
    EXPECT_EQ(std::string(f.getBuffer(), f.getSize()), "first");

    EXPECT_FALSE(archives.Open("data.7z"));
    EXPECT_FALSE(archives.Open("data.rar"));
    EXPECT_TRUE(archives.Open("a.zi")); // too short a name: nothing opened
    EXPECT_TRUE(archives.Open("data.mpq"));
    // The .mpq name is accepted and counted while the refused and too short names are not: 2 + 1 =
    // 3.
    EXPECT_EQ(fm->GetArchiveCount(), opened + 3);
    EXPECT_FALSE(fm->DoesFileExist("nothing.txt"));

    // A failed open is not kept; once the file exists a second open succeeds.
    std::remove("later.zip");
    EXPECT_FALSE(archives.Open("later.zip"));
    EXPECT_EQ(fm->GetArchiveCount(), opened + 3);
    ASSERT_TRUE(VornTest::MakePythonZip("later.zip", "{'late.txt': ('late', 'stored')}"));
    EXPECT_TRUE(archives.Open("later.zip"));
    EXPECT_TRUE(fm->DoesFileExist("late.txt"));
}

TEST(FileManager, DiskSearchIsSortedLimitedAndSkipsDottedFolders)
{
    for (const char* name : {"s/d.lua", "s/b.lua", "s/a.lua", "s/c.lua", "s/readme", "s/x.txt",
                             "s/sub/e.lua", "s/v1.0/f.lua", "s/.hidden/g.lua"})
        WriteFile(name, "");
    CFileManager* fm = CFileManager::GetInstance();
    // The numbers are depth, most results and how many matches to skip. Of a, b, c and d.lua the
    // first is skipped and the next two returned; an index outside 0 to 1 then gives an empty
    // string.
    CSearchResult* r = fm->SearchFiles("s/", "*.lua", "", 0, 2, 1);
    EXPECT_EQ(Items(r), (std::vector<std::string>{"b.lua", "c.lua"}));
    EXPECT_EQ(r->GetItem(-1), "");
    EXPECT_EQ(r->GetItem(2), "");

    // Depth 1 enters sub but not v1.0 or .hidden, as a dot in a folder's name keeps the search
    // out. Names are relative to the searched folder.
    r = fm->SearchFiles("s", "*.lua", "", 1, 50, 0);
    EXPECT_EQ(Items(r),
              (std::vector<std::string>{"a.lua", "b.lua", "c.lua", "d.lua", "sub/e.lua"}));
    // A pattern ending in a dot asks for names without an extension, folders included.
    r = fm->SearchFiles("s/", "*.", "", 0, 50, 0);
    EXPECT_EQ(Items(r), (std::vector<std::string>{"readme", "sub"}));
    // On disk *.* also takes names without a dot: four .lua files, readme, x.txt, sub and v1.0
    // make 8.
    r = fm->SearchFiles("s/", "*.*", "", 0, 50, 0);
    EXPECT_EQ(r->GetNumOfResult(), 8); // all but the hidden folder
    r = fm->SearchFiles("S\\", "?.LUA", "", 0, 50, 0);
    EXPECT_EQ(r->GetNumOfResult(), 4);
    EXPECT_EQ(fm->SearchFiles("s/", "", "", 0, 50, 0)->GetNumOfResult(), 0);
}

TEST(FileManager, ArchiveSearchMatchesWithinOneFolderLevel)
{
    ASSERT_TRUE(VornTest::MakePythonZip(
        "find.zip", "{'a.x': ('', 'stored'), 'B.X': ('', 'stored'), 'dir/c.x': ('', 'stored'),"
                    " 'readme': ('', 'stored'), 'a.b.c': ('', 'stored')}"));
    CFileManager* fm = CFileManager::GetInstance();
    // Not open: searched through a temporary archive.
    CSearchResult* r = fm->SearchFiles("", "*.x", "find.zip", 0, 50, 0);
    // Names from an archive come back in lower case, so B.X is listed as b.x.
    EXPECT_EQ(Items(r), (std::vector<std::string>{"a.x", "b.x"}));
    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("find.zip"));
    // Depth 1 is not supported inside an archive: the call logs that and still returns the matches
    // of the one folder.
    r = fm->SearchFiles("dir", "*.x", "find.zip", 1, 50, 0);
    EXPECT_EQ(Items(r), (std::vector<std::string>{"c.x"}));
    EXPECT_NE(VornTest::LogText().find("only support nSubLevel=0"), std::string::npos);

    // In archive patterns a star stops at a dot or slash, so *.* misses both a.b.c and readme, and
    // '?' does not stand for a letter as it does on disk.
    const struct
    {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {{"a.x", "*.x", true},    {"dir/a.x", "*.x", false},    {"a.txt", "*.*", true},
                 {"a.b.c", "*.*", false}, {"readme", "*.*", false},     {"readme", "*", true},
                 {"a.txt", "*", false},   {"dir/a.x", "dir/*.x", true}, {"ab", "a?", false}};
    for (const auto& c : cases)
        EXPECT_EQ(VornEngine::CZipArchive::MatchPattern(c.name, c.pattern), c.match)
            << c.name << " " << c.pattern;
}

TEST(FileManager, FileLoggerRecordsReadsWhileEnabled)
{
    WriteFile("b.txt", "");
    WriteFile("a.txt", "");
    VornEngine::CFileLogger* logger = VornEngine::CFileLogger::GetInstance();
    {
        CVornFile f("b.txt");
    }
    logger->SetEnabled(true);
    {
        CVornFile f("b.txt");
    }
    {
        CVornFile f("a.txt");
    }
    {
        CVornFile f("missing.txt");
    }
    logger->SetEnabled(false);
    ASSERT_TRUE(logger->SaveLog("temp/filelog.txt"));
    const std::string text = VornTest::ReadFile("temp/filelog.txt");
    // The list is sorted, not in reading order, and missing.txt is not counted. The end is
    // compared exactly, the heading just by how it starts.
    EXPECT_EQ(text.substr(text.find("-- total")), "-- total files:  2\r\na.txt\r\nb.txt\r\n");
    EXPECT_EQ(text.rfind("-- generated by CFileLogger of VornEngine ", 0), 0u);
}
