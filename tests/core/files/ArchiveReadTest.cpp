/*
 * Builds zip and PKG archives at run time, in good and damaged forms, and checks what the reader
 * makes of them. Some tests drive CZipArchive directly; others open archives in the process-wide
 * CFileManager and read entries by name through CVornFile. That manager, the disk priority and the
 * log outlive a single test, so ScopedArchives closes what a test opened. Files left in the shared
 * working folder can also change which copy of a name is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/CFileManager.h"
#include "core/files/CPkgWriter.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipArchive.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CFileManager;
using VornEngine::CVornFile;
using VornEngine::CZipArchive;
using VornEngine::FileHandle;
using VornTest::LogText;
using VornTest::ReadFile;
using VornTest::RunShell;
using VornTest::WriteFile;

namespace
{
// Copies by getSize(), so NUL bytes inside an entry survive. An empty entry still has a buffer and
// gives an empty string, which keeps it apart from a missing one.
std::string Content(const char* name)
{
    CVornFile f(name);
    return f.getBuffer() != nullptr ? std::string(f.getBuffer(), f.getSize()) : "<missing>";
}

// Letters only, so the text can stand between quotes in a Python literal. The i / 13 term shifts
// the sequence every 13 letters: i = 13 gives (91 + 1) % 26 = 14, an 'o', where i * 7 alone would
// give 'n'.
std::string Pattern(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}
} // namespace

TEST(ArchiveRead, PythonZipReadsBackByOtherCaseAndBackslash)
{
    // Disk files win over archives: none of these names may be left on disk by other tests.
    std::filesystem::remove_all("model");
    std::filesystem::remove("stored.txt");
    ASSERT_TRUE(VornTest::MakePythonZip(
        "py.zip", "{'Model/A.X': ('x' * 5000, 'deflate'), 'Stored.txt': ('plain', 'stored'),"
                  " 'dir/': ('', 'stored')}"));
    CFileManager* fm = CFileManager::GetInstance();
    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("py.zip"));
    const std::string big(5000, 'x');
    // Lookup ignores case, the kind of slash and a leading slash, so the next three spellings all
    // reach the entry Model/A.X.
    EXPECT_EQ(Content("model/a.x"), big);
    EXPECT_EQ(Content("MODEL\\A.X"), big);
    EXPECT_EQ(Content("/model/a.x"), big);
    EXPECT_EQ(Content("stored.TXT"), "plain");
    EXPECT_TRUE(CVornFile::DoesFileExist("Model\\a.x", true));
    // With false as the last argument just the disk counts, and model/ was removed above.
    EXPECT_FALSE(CVornFile::DoesFileExist("Model\\a.x", false));
    EXPECT_EQ(Content("model/b.x"), "<missing>");
    fm->CloseArchive("py.zip");
    EXPECT_EQ(Content("model/a.x"), "<missing>");
}

TEST(ArchiveRead, InfoZipWithCommentAndExtraFieldsReadsBack)
{
    WriteFile("src/Docs/Read Me.txt", Pattern(20000));
    WriteFile("src/tiny.bin", std::string("\0\1\2", 3));
    // zip -z reads the comment from standard input and stores it behind the end record, so that
    // record no longer fills the last 22 bytes of the file and has to be searched for.
    ASSERT_TRUE(RunShell("cd src && zip -q -r ../info.zip Docs tiny.bin && cd .. && "
                         "echo 'an archive comment' | zip -q -z info.zip"));
    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("info.zip"));
    EXPECT_EQ(Content("docs/read me.txt"), Pattern(20000));
    EXPECT_EQ(Content("TINY.BIN"), std::string("\0\1\2", 3));
    CFileManager::GetInstance()->CloseArchive("info.zip");
}

TEST(ArchiveRead, DataInFrontOfTheArchiveShiftsOffsets)
{
    ASSERT_TRUE(VornTest::MakePythonZip("plain.zip", "{'a.txt': ('front matter', 'deflate')}"));
    // The directory still counts offsets from the start of plain.zip: a.txt is listed at 0 but now
    // begins at byte 777. The reader has to work out that shift.
    WriteFile("front.zip", std::string(777, 'J') + ReadFile("plain.zip"));
    CZipArchive zip;
    ASSERT_TRUE(zip.Open("front.zip", 0));
    FileHandle h;
    ASSERT_TRUE(zip.OpenFile("a.txt", h));
    char out[64];
    unsigned long got = 0;
    ASSERT_TRUE(zip.ReadFile(h, out, sizeof(out), &got));
    EXPECT_EQ(std::string(out, got), "front matter");
}

TEST(ArchiveRead, PartialReadOfADeflatedEntryYieldsItsStart)
{
    const std::string data = Pattern(100);
    ASSERT_TRUE(VornTest::MakePythonZip("p.zip", "{'e.txt': ('" + data +
                                                     "', 'deflate'),"
                                                     " 's.txt': ('" +
                                                     data + "', 'stored')}"));
    CZipArchive zip;
    ASSERT_TRUE(zip.Open("p.zip", 0));
    for (const char* name : {"e.txt", "s.txt"})
    {
        FileHandle h;
        ASSERT_TRUE(zip.OpenFile(name, h));
        EXPECT_EQ(zip.GetFileSize(h), 100u);
        char out[10];
        unsigned long got = 0;
        // Ten of 100 bytes are asked for: unpacking the deflated entry must stop at the full
        // buffer and still count as success.
        ASSERT_TRUE(zip.ReadFile(h, out, 10, &got)) << name;
        EXPECT_EQ(std::string(out, got), data.substr(0, 10)) << name;
    }
}

TEST(ArchiveRead, PriorityDecidesBetweenDiskAndArchive)
{
    ASSERT_TRUE(VornTest::MakePythonZip("prio.zip", "{'both.txt': ('archive', 'deflate')}"));
    WriteFile("both.txt", "disk");
    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("prio.zip"));
    EXPECT_EQ(Content("both.txt"), "disk");
    // The priority is shared by the whole process. The check that follows is an EXPECT, which
    // carries on after a failure, so the reset to 0 is reached and later tests find the disk first
    // again.
    CVornFile::SetDiskFilePriority(-1);
    EXPECT_EQ(Content("both.txt"), "archive");
    CVornFile::SetDiskFilePriority(0);
}

TEST(ArchiveRead, RelativeArchiveAnswersOnlyUnderItsFolder)
{
    ASSERT_TRUE(VornTest::MakePythonZip("worlds/w1.zip", "{'x.txt': ('in w1', 'stored')}"));
    VornTest::ScopedArchives archives;
    // true ties the entries to the archive's own folder: x.txt inside worlds/w1.zip answers as
    // worlds/x.txt.
    ASSERT_TRUE(archives.Open("worlds/w1.zip", true));
    EXPECT_EQ(Content("worlds/x.txt"), "in w1");
    EXPECT_EQ(Content("Worlds\\X.txt"), "in w1");
    EXPECT_EQ(Content("x.txt"), "<missing>");
}

TEST(ArchiveRead, PkgRoundTripAndMainZipFallsBackToPkg)
{
    VornEngine::CPkgWriter writer;
    const std::string big = Pattern(30000);
    writer.AddData("Model/Big.x", big, true);
    writer.AddData("abc", "short name", false);
    writer.AddData("zeta.txt", "", true);
    writer.AddData("Alpha\\b.txt", "alpha", true);
    ASSERT_TRUE(writer.Save("main.pkg"));

    CZipArchive pkg;
    ASSERT_TRUE(pkg.Open("main.zip", 0)); // no main.zip: the PKG beside it
    ASSERT_EQ(pkg.GetEntryCount(), 4);
    // Entries come out sorted and normalised, not in the order added: Model/Big.x went in first,
    // yet abc is entry 0, and the backslash and capital of the alpha entry are gone.
    EXPECT_EQ(pkg.GetEntryName(0), "abc");
    EXPECT_EQ(pkg.GetEntryName(1), "alpha/b.txt");
    pkg.Close();

    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("main.zip"));
    EXPECT_EQ(Content("model/big.X"), big);
    EXPECT_EQ(Content("ABC"), "short name");
    EXPECT_EQ(Content("alpha/B.txt"), "alpha");
    EXPECT_EQ(Content("zeta.txt"), "");
}

TEST(ArchiveRead, PkgOfANewerVersionOrWrongMagicIsRefused)
{
    std::string header = ".pkg";
    // A little-endian 2 follows the four magic bytes as the version. The explicit length keeps its
    // NUL bytes, which a plain literal would lose.
    header += std::string("\x02\0\0\0", 4) + std::string(16 + 8, '\0');
    WriteFile("v2.pkg", header);
    CZipArchive a;
    EXPECT_FALSE(a.Open("v2.pkg", 0));
    EXPECT_NE(LogText().find("VornEngine PKG archiver version is newer than supported \r\n"),
              std::string::npos);
    WriteFile("bad.pkg", "PK\3\4 not a pkg at all.......................");
    EXPECT_FALSE(a.Open("bad.pkg", 0));
    EXPECT_NE(LogText().find("VornEngine PKG archiver file header is incorrect.\r\n"),
              std::string::npos);
}

TEST(ArchiveRead, DamagedArchivesAreRefusedWithALoggedError)
{
    ASSERT_TRUE(VornTest::MakePythonZip(
        "good.zip", "{'a.txt': ('" + Pattern(3000) + "', 'deflate'), 'b.txt': ('bb', 'stored')}"));
    const std::string zip = ReadFile("good.zip");
    VornEngine::CPkgWriter writer;
    writer.AddData("one.txt", Pattern(3000), true);
    ASSERT_TRUE(writer.Save("good.pkg"));
    const std::string pkg = ReadFile("good.pkg");

    auto patched = [](std::string s, size_t at, const std::string& bytes)
    {
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    // A zip without a comment ends in a 22-byte end record. Searching back from there finds the
    // last directory header, that of b.txt.
    const size_t end = zip.size() - 22;
    const size_t dir = zip.rfind("PK\1\2", end);
    // In the zip cases end + 8 is an entry count, end + 12 the directory size, and dir + 20, 24
    // and 28 are the packed size, unpacked size and name length of b.txt. The count, for example,
    // becomes 65535 in an archive of two entries.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut.zip", zip.substr(0, zip.size() / 2)},
        {"tiny.zip", "PK\5\6"},
        {"count.zip", patched(zip, end + 8, "\xff\xff")},
        {"dirsize.zip", patched(zip, end + 12, "\xff\xff\xff\x7f")},
        {"size.zip", patched(zip, dir + 20, "\xff\xff\xff\x7f")},
        {"usize.zip", patched(zip, dir + 24, "\xff\xff\xff\xff")},
        {"namelen.zip", patched(zip, dir + 28, "\xff\xff")},
        {"cut.pkg", pkg.substr(0, pkg.size() - 10)},
        {"count.pkg", patched(pkg, 28, "\xff\xff\xff\xff")},
        {"skip.pkg", patched(pkg, 24, "\xff\xff\xff\x7f")},
        {"offset.pkg", patched(pkg, 28 + 4 + 2 + 7 + 10, "\xff\xff\xff\x7f")},
    };
    // Each refusal must add to the log: start from a fresh one, not a closed file that the
    // next write empties.
    VornEngine::CloseLogFile();
    std::filesystem::remove(VornEngine::GetLogFileName());
    VornTest::ScopedArchives archives;
    const int opened = CFileManager::GetInstance()->GetArchiveCount();
    for (const auto& c : cases)
    {
        WriteFile(c.name, c.bytes);
        const size_t before = LogText().size();
        EXPECT_FALSE(archives.Open(c.name)) << c.name;
        EXPECT_GT(LogText().size(), before) << c.name;
    }
    EXPECT_EQ(CFileManager::GetInstance()->GetArchiveCount(), opened);
}

TEST(ArchiveRead, CorruptedEntryDataFailsTheReadNotTheProcess)
{
    const std::string data = Pattern(5000);
    ASSERT_TRUE(VornTest::MakePythonZip("c.zip", "{'a.txt': ('" + data + "', 'deflate')}"));
    std::string zip = ReadFile("c.zip");
    // Overwrite the middle of the deflate stream.
    for (size_t i = 60; i < 90; ++i)
        zip[i] = static_cast<char>(0xff);
    WriteFile("c.zip", zip);
    std::filesystem::remove("a.txt"); // a disk file of that name would be read instead
    VornTest::ScopedArchives archives;
    // Opening succeeds because the damage starts at byte 60, past the 30-byte local header and the
    // 5-byte name, and leaves the directory whole. The error shows when the entry is unpacked.
    ASSERT_TRUE(archives.Open("c.zip"));
    CVornFile f("a.txt");
    EXPECT_TRUE(f.isEof());
    EXPECT_NE(LogText().find("Error decompressing a.txt\n"), std::string::npos);
}
