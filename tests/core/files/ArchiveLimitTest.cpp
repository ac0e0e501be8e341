// Archive entries above the entry limit are refused by name, and copies out of archives
// stream: a zip bomb made at test time never reaches memory, and a large entry copies whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "tests/core/files/FileTestHelpers.h"

using VornEngine::CFileManager;
using VornEngine::CVornFile;
using VornTest::LogText;
using VornTest::ReadFile;
using VornTest::RunShell;

namespace
{
// The process's peak resident memory in KiB.
long PeakKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
} // namespace

TEST(ArchiveLimit, BombIsRefusedAndLargeEntriesStream)
{
    // 1.75 GiB of zeros in under 2 MB, and 20 MB of random bytes (also kept on disk under
    // another name to compare with).
    ASSERT_TRUE(RunShell("python3 -c \"\n"
                         "import zipfile, random\n"
                         "data = random.Random(5).randbytes(20 << 20)\n"
                         "open('reference.bin', 'wb').write(data)\n"
                         "with zipfile.ZipFile('bomb.zip', 'w', zipfile.ZIP_DEFLATED,"
                         " compresslevel=1) as z:\n"
                         "    with z.open('zeros.bin', 'w') as f:\n"
                         "        block = bytes(1 << 24)\n"
                         "        for i in range(112): f.write(block)\n"
                         "    z.writestr('big.bin', data)\n"
                         "    z.writestr('stored.bin', data[:3 << 20], zipfile.ZIP_STORED)\n"
                         "\""));
    const long before = PeakKib();
    ASSERT_GT(before, 0);
    CFileManager* manager = CFileManager::GetInstance();
    ASSERT_TRUE(manager->OpenArchive("bomb.zip"));

    CVornFile bomb("zeros.bin");
    EXPECT_EQ(nullptr, bomb.getBuffer());
    EXPECT_NE(std::string::npos,
              LogText().find("error: entry zeros.bin of archive bomb.zip is refused: it unpacks "
                             "to 1879048192 bytes, more than the limit of 536870912"));
    EXPECT_FALSE(CVornFile::CopyFileA("zeros.bin", "zeros_copy.bin", true));
    EXPECT_FALSE(CVornFile::DoesFileExist("zeros_copy.bin", false));

    EXPECT_TRUE(CVornFile::CopyFileA("big.bin", "copies/big.bin", true));
    EXPECT_TRUE(CVornFile::CopyFileA("stored.bin", "copies/stored.bin", true));
    EXPECT_TRUE(CVornFile::BackupFile("big.bin"));
    // Blocks of 1 MB: the peak grows far less than one entry.
    EXPECT_LT(PeakKib() - before, 12 * 1024);
    manager->CloseArchive("bomb.zip");

    const std::string reference = ReadFile("reference.bin");
    EXPECT_TRUE(ReadFile("copies/big.bin") == reference);
    EXPECT_TRUE(ReadFile("big.bin.bak") == reference);
    EXPECT_TRUE(ReadFile("copies/stored.bin") == reference.substr(0, 3 << 20));

    // The limit is a setting: lowered below an entry, that entry is refused too.
    CFileManager::SetMaxEntrySize(1 << 20);
    ASSERT_TRUE(manager->OpenArchive("bomb.zip"));
    EXPECT_FALSE(CVornFile::CopyFileA("stored.bin", "copies/again.bin", true));
    EXPECT_NE(std::string::npos, LogText().find("error: entry stored.bin of archive bomb.zip"));
    manager->CloseArchive("bomb.zip");
    CFileManager::SetMaxEntrySize(uint64_t(512) << 20);
}
