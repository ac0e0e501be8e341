/*
 * Writes zips with CZipWriter and checks them with the unzip tool as well as the engine's own
 * reader, so a mistake shared by writer and reader would still show. The other tests ask for
 * targets that CreateZip turns down, which it does with a null pointer and a line in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipWriter.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CVornFile;
using VornEngine::CZipWriter;
using VornTest::ReadFile;
using VornTest::RunShell;
using VornTest::WriteFile;

TEST(ArchiveWrite, WrittenZipPassesUnzipAndReadsBack)
{
    WriteFile("tree/a.txt", std::string(4000, 'a'));
    WriteFile("tree/sub/b.lua", "print('b')");
    WriteFile("tree/sub/deeper/c.lua", "deep");
    WriteFile("single.txt", "single");
    CZipWriter* zip = CZipWriter::CreateZip("out/made.zip", "");
    ASSERT_NE(zip, nullptr);
    ASSERT_TRUE(zip->IsValid());
    EXPECT_EQ(zip->ZipAdd("top/single.txt", "single.txt"), 0);
    // A missing source gives its own code and does not spoil the zip: the calls after it still
    // succeed.
    EXPECT_EQ(zip->ZipAdd("nothing.txt", "missing.txt"), CZipWriter::kSourceNotFound);
    EXPECT_EQ(zip->ZipAddFolder("empty"), 0);
    // Depth 1 packs tree/ and its direct subfolder: tree/sub/b.lua becomes packed/sub/b.lua, while
    // tree/sub/deeper/c.lua lies one level too deep.
    EXPECT_EQ(zip->AddDirectory("packed", "tree/*.*", 1), 0);
    zip->close();

    ASSERT_TRUE(RunShell("unzip -tq out/made.zip > unzip.txt"));
    ASSERT_TRUE(RunShell("unzip -Z1 out/made.zip > list.txt"));
    const std::string list = ReadFile("list.txt");
    for (const char* name :
         {"top/single.txt", "empty/", "packed/", "packed/a.txt", "packed/sub/", "packed/sub/b.lua"})
        EXPECT_NE(list.find(std::string(name) + "\n"), std::string::npos) << name;
    EXPECT_EQ(list.find("deeper/c.lua"), std::string::npos); // one level only

    VornTest::ScopedArchives archives;
    ASSERT_TRUE(archives.Open("out/made.zip"));
    CVornFile f("packed/sub/b.lua");
    EXPECT_EQ(std::string(f.getBuffer(), f.getSize()), "print('b')");
}

TEST(ArchiveWrite, UnsafeTargetsAreRefused)
{
    EXPECT_EQ(CZipWriter::CreateZip("../outside.zip", ""), nullptr);
    EXPECT_EQ(CZipWriter::CreateZip("/tmp/outside.zip", ""), nullptr);
    EXPECT_NE(VornTest::LogText().find("Security Alert:"), std::string::npos);
}

TEST(ArchiveWrite, ZipThatCannotBeCreatedGivesNoWriter)
{
    // A plain file named blocker rules out a folder of that name, so the path itself is acceptable
    // but the zip cannot be created.
    WriteFile("blocker", "a file where a folder should be");
    EXPECT_EQ(CZipWriter::CreateZip("blocker/out.zip", ""), nullptr);
    EXPECT_NE(VornTest::LogText().find("error: unable to create the zip file blocker/out.zip"),
              std::string::npos);
}
