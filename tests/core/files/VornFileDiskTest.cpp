#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CVornFile;
using VornTest::LogText;
using VornTest::ReadFile;
using VornTest::WriteFile;

TEST(VornFileDisk, WritingCreatesDirectoriesTruncatesAndSeeks)
{
    WriteFile("temp/out/a.txt", "old content that is long");
    CVornFile f;
    ASSERT_TRUE(f.CreateNewFile("temp\\out\\a.txt", true));
    EXPECT_EQ(f.WriteString("abc"), 3);
    EXPECT_EQ(f.WriteFormated("%d-%s", 42, "x"), 4);
    EXPECT_EQ(f.getPos(), 7u);
    EXPECT_EQ(f.SetFilePointer(1, 0), 1);
    EXPECT_EQ(f.write("Z", 1), 1);
    EXPECT_EQ(f.SetFilePointer(-1, 2), 6);
    EXPECT_TRUE(f.SetEndOfFile());
    EXPECT_EQ(f.SetFilePointer(0, 7), 0);
    f.close();
    EXPECT_EQ(ReadFile("temp/out/a.txt"), "aZc42-");
    EXPECT_NE(LogText().find("error: unknown SetFilePointer() move method\r\n"), std::string::npos);

    ASSERT_TRUE(f.CreateNewFile("deep/er/b.txt", true));
    f.close();
    EXPECT_EQ(ReadFile("deep/er/b.txt"), "");

    // A file open for reading refuses writes.
    CVornFile r("temp/out/a.txt");
    EXPECT_EQ(r.write("x", 1), 0);
    EXPECT_EQ(r.WriteString("x"), 0);
}

TEST(VornFileDisk, CopyMoveBackupDeleteAndCrc)
{
    WriteFile("data/one.txt", "123456789");
    WriteFile("data/two.txt", "2");
    WriteFile("data/keep.lua", "k");
    EXPECT_EQ(CVornFile::CRC32("data/one.txt"), 0xCBF43926ul);
    EXPECT_EQ(CVornFile::CRC32("data/none.txt"), 0ul);

    EXPECT_TRUE(CVornFile::CopyFileA("data/one.txt", "copy/one.txt", false));
    EXPECT_FALSE(CVornFile::CopyFileA("data/two.txt", "copy/one.txt", false));
    EXPECT_TRUE(CVornFile::CopyFileA("data/two.txt", "copy/one.txt", true));
    EXPECT_EQ(ReadFile("copy/one.txt"), "2");
    EXPECT_FALSE(CVornFile::CopyFileA("data/none.txt", "copy/none.txt", true));

    EXPECT_TRUE(CVornFile::BackupFile("data/one.txt"));
    EXPECT_EQ(ReadFile("data/one.txt.bak"), "123456789");

    EXPECT_TRUE(CVornFile::MoveFileA("copy/one.txt", "copy/moved.txt"));
    EXPECT_FALSE(CVornFile::DoesFileExist("copy/one.txt", false));
    EXPECT_FALSE(CVornFile::MoveFileA(nullptr, "x"));

    EXPECT_TRUE(CVornFile::DoesFileExist("data/*.lua", false));
    EXPECT_EQ(CVornFile::DeleteFileA("data/*.txt"), 2);
    EXPECT_TRUE(CVornFile::DoesFileExist("DATA/KEEP.LUA", false));
    EXPECT_FALSE(CVornFile::DoesFileExist("data/one.txt", false));

    WriteFile("temp/a.tmp", "");
    WriteFile("temp/b.tmp", "");
    EXPECT_EQ(CVornFile::DeleteTempFile("*.tmp"), 2);

    EXPECT_TRUE(CVornFile::CreateDirectoryA("made/inner/"));
    EXPECT_TRUE(CVornFile::DoesFileExist("made/inner", false));
}

TEST(VornFileDisk, WritersRefusePathsOutsideTheWorkingDirectory)
{
    WriteFile("inside.txt", "x");
    EXPECT_EQ(CVornFile::DeleteFileA("C:/x.txt"), 0);
    EXPECT_NE(LogText().find("security alert: some one is telling the engine to delete a file "
                             "C:/x.txt which is not allowed\r\n"),
              std::string::npos);

    CVornFile f;
    EXPECT_FALSE(f.CreateNewFile("../escaped.txt", true));
    EXPECT_FALSE(f.CreateNewFile("/tmp/vorn-escaped.txt", true));
    EXPECT_FALSE(f.OpenFile("a/../../escaped.txt", false));
    EXPECT_FALSE(CVornFile::CopyFileA("inside.txt", "../escaped.txt", true));
    EXPECT_FALSE(CVornFile::MoveFileA("inside.txt", "/tmp/vorn-escaped.txt"));
    EXPECT_EQ(CVornFile::DeleteFileA("../*.txt"), 0);
    EXPECT_FALSE(CVornFile::CreateDirectoryA("../escaped/"));
    CVornFile in("inside.txt");
    EXPECT_FALSE(in.ExtractFileToDisk("../escaped.txt", true));
    EXPECT_FALSE(CVornFile::DoesFileExist("../escaped.txt", false));
    EXPECT_NE(LogText().find("Security Alert:"), std::string::npos);

    // Inside the working directory, by an absolute slot path or a harmless "..", is fine.
    EXPECT_TRUE(f.CreateNewFile((CVornFile::GetCurDirectory(6) + "ok.txt").c_str(), true));
    f.close();
    EXPECT_TRUE(CVornFile::CopyFileA("inside.txt", "a/../copied.txt", true));
    EXPECT_EQ(ReadFile("temp/ok.txt"), "");
    EXPECT_EQ(ReadFile("copied.txt"), "x");
}

TEST(VornFileDisk, LinksAreResolvedBeforeTheWriteCheck)
{
    namespace fs = std::filesystem;
    const fs::path outside = fs::path(VornTest::WorkDir()).parent_path() / "links-outside";
    fs::create_directories(outside);
    fs::create_directories("real/dir");
    fs::create_symlink(outside, "away");
    fs::create_symlink("real", "near");
    fs::create_symlink(outside / "missing.txt", "dangling.txt");
    struct Case
    {
        const char* path;
        bool allowed;
    };
    for (Case c : {Case{"away/x.txt", false}, Case{"away/new/deeper/x.txt", false},
                   Case{"away/../x.txt", false}, Case{"near/dir/x.txt", true},
                   Case{"near/new/../x.txt", true}, Case{"fresh/a/b/c.txt", true},
                   Case{"near/../../x.txt", false}})
    {
        std::string disk;
        EXPECT_EQ(c.allowed, VornEngine::DiskFiles::ConfineWritePath(c.path, "test", disk))
            << c.path;
        if (c.allowed)
        {
            EXPECT_EQ(0u, disk.find(fs::canonical(VornTest::WorkDir()).string())) << disk;
        }
    }
    // A link at the file itself is never followed, not even a dangling one.
    CVornFile f;
    EXPECT_FALSE(f.CreateNewFile("dangling.txt", false));
    EXPECT_FALSE(fs::exists(outside / "missing.txt"));
    EXPECT_NE(LogText().find("Security Alert: writing refused for dangling.txt: the file is a "
                             "link"),
              std::string::npos);
    EXPECT_TRUE(f.CreateNewFile("near/dir/x.txt", false));
    f.close();
    EXPECT_TRUE(fs::exists("real/dir/x.txt"));
    fs::remove_all(outside);
}

TEST(VornFileDisk, ExtractOnOpenWritesACopyOnce)
{
    WriteFile("script/a.lua", "first");
    CVornFile::SetExtractFileProperty(true);
    {
        CVornFile f("script/a.lua");
        ASSERT_FALSE(f.isEof());
    }
    WriteFile("script/a.lua", "second");
    {
        CVornFile f("script/a.lua");
    }
    CVornFile::SetExtractFileProperty(false);
    EXPECT_EQ(ReadFile("_EXTRACT/script/a.lua"), "first");
}

TEST(VornFileDisk, DirectorySlotsAndPathHelpers)
{
    EXPECT_EQ(CVornFile::GetCurDirectory(0), VornTest::WorkDir() + "/");
    EXPECT_EQ(CVornFile::GetCurDirectory(6), VornTest::WorkDir() + "/temp/");
    EXPECT_EQ(CVornFile::GetCurDirectory(12), VornTest::WorkDir() + "/character/");
    EXPECT_EQ(CVornFile::GetCurDirectory(13), "");

    EXPECT_EQ(CVornFile::ToCanonicalFilePath("/a/b\\c", false), "a/b/c");
    EXPECT_EQ(CVornFile::ToCanonicalFilePath("\\a/b\\c", true), "a\\b\\c");
    EXPECT_EQ(CVornFile::GetParentDirectoryFromPath("a/b\\c.txt", 0), "a/b\\");
    EXPECT_EQ(CVornFile::GetParentDirectoryFromPath("a/b\\c.txt", 1), "a/");
    EXPECT_EQ(CVornFile::GetParentDirectoryFromPath("a/b\\c.txt", 2), "");
    EXPECT_EQ(CVornFile::GetFileExtension("dir.v1/readme"), "");
    EXPECT_EQ(CVornFile::GetFileExtension("a/B.TXT"), "TXT");
    EXPECT_EQ(CVornFile::GetFileExtension("a."), "");
    EXPECT_EQ(CVornFile::ChangeFileExtension("main.zip", "pkg"), "main.pkg");
    EXPECT_EQ(CVornFile::ChangeFileExtension("readme", "pkg"), "readme");
    EXPECT_EQ(CVornFile::GetFileName("a/b\\c.x"), "c.x");
    EXPECT_EQ(CVornFile::GetFileName("a/"), "");
    EXPECT_TRUE(CVornFile::IsFileName("c.x"));
    EXPECT_FALSE(CVornFile::IsFileName("a\\c.x"));
    EXPECT_EQ(CVornFile::GetRelativePath("C:\\Game/Script/a.lua", "c:/game\\script/"), "a.lua");
    EXPECT_EQ(CVornFile::GetRelativePath("other/a.lua", "c:/game/"), "other/a.lua");
    EXPECT_EQ(CVornFile::GetRelativePath("a.lua", ""), "a.lua");

    WriteFile("root/VornEngine.sig", "");
    WriteFile("root/sub/deeper/x.txt", "");
    EXPECT_EQ(CVornFile::AutoFindVornEngineRootPath("root/sub/deeper/x.txt"), "root/");
    EXPECT_EQ(CVornFile::AutoFindVornEngineRootPath("nowhere/x.txt"), "");
}
