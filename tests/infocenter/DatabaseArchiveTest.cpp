/*
 * Checks how a database path is resolved between the disk and a mounted zip archive. The suite
 * builds one small database, packs it under two names and mounts the archive; each database has a
 * single row that tells its origin, so a query shows which source was opened. A database found in
 * the archive is extracted to a temporary folder and opened from there. The disk priority setting
 * is global and decides which source wins when both exist.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipWriter.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "tests/infocenter/LogCapture.h"

using namespace VornInfoCenter;
using VornEngine::CFileManager;
using VornEngine::CVornFile;

namespace
{
// Makes a one-row database at path whose row says where it came from.
void MakeDatabase(const char* path, const char* origin)
{
    // An ASSERT in this helper only leaves the helper, not the test that called it.
    DBEntity* db = CICDBManager::OpenDBEntity("maker", path);
    ASSERT_TRUE(db->IsValid());
    db->ExecuteSqlScript("CREATE TABLE origin(name TEXT);", true);
    CICRecordSet* insert = db->CreateRecordSet1("INSERT INTO origin VALUES(@name)");
    insert->DataBinding("@name", origin);
    // ExecuteOnce returns true on failure, so false means that the row was inserted.
    ASSERT_FALSE(insert->ExecuteOnce());
    // Closing releases the file, which callers go on to pack, delete or rename.
    CICDBManager::CloseDBEntity(db);
}

std::string Origin(DBEntity* db)
{
    CICRecordSet* select = db->CreateRecordSet1("SELECT name FROM origin");
    // The text is copied into name before the record set that supplied it is deleted. An empty
    // name means that no row was read.
    std::string name = select->NextRow() == 0 ? (*select)[0].GetText() : "";
    db->DeleteRecordSet(select);
    return name;
}

class DatabaseArchiveTest : public testing::Test
{
protected:
    // Runs once for the suite, with its own start and end of the registry so that each test begins
    // with a new one.
    static void SetUpTestSuite()
    {
        CICDBManager::StaticInit();
        MakeDatabase("packed.db", "archive");
        VornEngine::CZipWriter* zip = VornEngine::CZipWriter::CreateZip("data.zip", nullptr);
        ASSERT_NE(zip, nullptr);
        // The same file goes in twice: only.db never gets a file on disk, while both.db is later
        // given one.
        ASSERT_EQ(zip->ZipAdd("database/only.db", "packed.db"), 0);
        ASSERT_EQ(zip->ZipAdd("database/both.db", "packed.db"), 0);
        zip->close();
        // With the source file gone, the packed data can only come from the archive.
        std::remove("packed.db");
        ASSERT_TRUE(CFileManager::GetInstance()->OpenArchive("data.zip"));
        CICDBManager::Finalize();
    }
    static void TearDownTestSuite() { CFileManager::GetInstance()->CloseArchive("data.zip"); }

    void SetUp() override { CICDBManager::StaticInit(); }
    void TearDown() override
    {
        CICDBManager::Finalize();
        // One test lowers the priority; putting 0 back keeps that from changing how later tests
        // resolve their paths.
        CVornFile::SetDiskFilePriority(0);
    }

    const std::string tempCopy = CVornFile::GetCurDirectory(6) + "tempdatabase/";
};
} // namespace

TEST_F(DatabaseArchiveTest, DatabaseOnlyInAnArchiveIsExtractedAndOpened)
{
    DBEntity* db = CICDBManager::OpenDBEntity("database/only.db");
    ASSERT_TRUE(db->IsValid());
    // The connection string remains the path that was asked for, while GetOpenedFile names the
    // extracted copy.
    EXPECT_EQ(db->GetConnectionString(), "database/only.db");
    EXPECT_EQ(db->GetOpenedFile(), tempCopy + "only.db");
    EXPECT_EQ(Origin(db), "archive");
    EXPECT_FALSE(CVornFile::DoesFileExist("database/only.db", false));
}

TEST_F(DatabaseArchiveTest, DiskFilePriorityChoosesBetweenDiskAndArchive)
{
    // Created under another name and then moved, because opening database/both.db directly would
    // find the archived database and extract it instead of making a new one.
    MakeDatabase("disk.db", "disk");
    std::filesystem::create_directories("database");
    std::filesystem::rename("disk.db", "database/both.db");
    DBEntity* disk = CICDBManager::OpenDBEntity("database/both.db");
    EXPECT_EQ(Origin(disk), "disk");
    CICDBManager::CloseDBEntity(disk);

    // At priority 0 the disk file won; at -1 the archive wins although the disk file is still
    // there.
    CVornFile::SetDiskFilePriority(-1);
    DBEntity* packed = CICDBManager::OpenDBEntity("database/both.db");
    EXPECT_EQ(packed->GetOpenedFile(), tempCopy + "both.db");
    EXPECT_EQ(Origin(packed), "archive");

    // A second name for the same archive file finds its copy held open and uses it as it is.
    packed->ExecuteSqlScript("INSERT INTO origin VALUES('changed');", true);
    VornTest::LogCapture log;
    // A new name gives a separate entity, but both map to the same extracted file, which the first
    // still holds open and so cannot be replaced.
    DBEntity* second = CICDBManager::OpenDBEntity("second", "database/both.db");
    ASSERT_TRUE(second->IsValid());
    EXPECT_NE(second, packed);
    EXPECT_NE(log.Take().find("warning: can not extract database file database/both.db in "
                              "archive to"),
              std::string::npos);
    CICRecordSet* count = second->CreateRecordSet1("SELECT count(*) FROM origin");
    ASSERT_EQ(count->NextRow(), 0);
    // The packed row plus the 'changed' row make 2. A newly extracted copy would have just 1.
    EXPECT_EQ((*count)[0].GetInt(), 2);
}

TEST_F(DatabaseArchiveTest, MemoryDatabaseIsNeverResolved)
{
    DBEntity* db = CICDBManager::OpenDBEntity("mem", ":memory:");
    ASSERT_TRUE(db->IsValid());
    // The special name reaches SQLite as it is, so no opened file is recorded and no file called
    // :memory: may appear on disk.
    EXPECT_EQ(db->GetOpenedFile(), "");
    EXPECT_FALSE(CVornFile::DoesFileExist(":memory:", false));
}
