/*
 * Exercises named database entities over SQLite: opening, closing and reusing them, running
 * scripts, formatted SQL and single statements, and the results when something fails. Entities
 * come from a registry that each test starts and finalizes, and a closed entity can be handed out
 * again under a new name. Failures surface in three ways, as a return code, as an invalid record
 * set or as an exception, depending on the call. Record sets hold prepared statements, so a live
 * one keeps its database from closing.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <string>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/db/ICSQLException.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "tests/infocenter/LogCapture.h"

using namespace VornInfoCenter;

namespace
{
class DBEntityTest : public testing::Test
{
protected:
    void SetUp() override { CICDBManager::StaticInit(); }
    void TearDown() override { CICDBManager::Finalize(); }

    // Returns -1 when no row could be read, so a failed query is not mistaken for an empty table.
    // The table name is formatted into the SQL text, and the record set goes back to the entity
    // that created it.
    static int CountRows(DBEntity* db, const char* table)
    {
        CICRecordSet* rs = db->CreateRecordSet("SELECT count(*) FROM %s", table);
        int count = -1;
        if (rs->NextRow() == 0)
            count = (*rs)[0];
        db->DeleteRecordSet(rs);
        return count;
    }
};
} // namespace

TEST_F(DBEntityTest, SameNameGivesOneEntityAndKeepsItsPath)
{
    DBEntity* first = CICDBManager::OpenDBEntity("shared", "shared.db");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsValid());
    // The name alone decides: the entity is already open as "shared", so the second path is
    // ignored.
    DBEntity* second = CICDBManager::OpenDBEntity("shared", "other.db");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetConnectionString(), "shared.db");
    // A name given as narrow text is found by its UTF-16 form, and the next lookup shows that case
    // matters.
    EXPECT_EQ(CICDBManager::GetDB(u"shared"), first);
    EXPECT_EQ(CICDBManager::GetDB(u"Shared"), nullptr);

    // A closed entity's slot is handed out again with the same object.
    EXPECT_TRUE(CICDBManager::CloseDBEntity(first));
    // The pointer may still be used after the close, because the registry keeps the object for
    // reuse.
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(CICDBManager::GetDB(u"shared"), nullptr);
    DBEntity* reopened = CICDBManager::OpenDBEntity("again", "again.db");
    EXPECT_EQ(reopened, first);
    EXPECT_TRUE(reopened->IsValid());
    EXPECT_EQ(reopened->GetConnectionString(), "again.db");
}

TEST_F(DBEntityTest, NameLengthLimit)
{
    // 258 characters is the longest name accepted; one more is refused with null.
    EXPECT_NE(CICDBManager::OpenDBEntity(std::string(258, 'n').c_str(), ":memory:"), nullptr);
    EXPECT_EQ(CICDBManager::OpenDBEntity(std::string(259, 'n').c_str(), ":memory:"), nullptr);
    // The cast selects the narrow overload, as a bare nullptr would fit the UTF-16 one too.
    EXPECT_EQ(CICDBManager::OpenDBEntity(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_FALSE(CICDBManager::CloseDBEntity(nullptr));
}

TEST_F(DBEntityTest, MissingFilesAreCreatedByBothRoutes)
{
    DBEntity* narrow = CICDBManager::OpenDBEntity("narrow.db");
    ASSERT_TRUE(narrow->IsValid());
    // SQLite writes a new file only once there is something to store, so a table is created before
    // the file header is read below.
    EXPECT_EQ(narrow->ExecuteSqlScript("CREATE TABLE t(a);", true), SQLITE_DONE);
    DBEntity* wide = CICDBManager::OpenDBEntity(u"wide.db");
    ASSERT_TRUE(wide->IsValid());
    EXPECT_EQ(wide->ExecuteSqlScript("CREATE TABLE t(a);", true), SQLITE_DONE);
    CICRecordSet* rs = wide->CreateRecordSet1("PRAGMA encoding");
    ASSERT_EQ(rs->NextRow(), 0);
    // Opening through the UTF-16 route also makes the new database store its text as UTF-16.
    EXPECT_STREQ((*rs)[0].GetText(), "UTF-16le");
    // The header string is 16 bytes with its closing zero, so 15 are compared.
    EXPECT_EQ(VornTest::ReadFile("narrow.db").substr(0, 15), "SQLite format 3");
    EXPECT_EQ(VornTest::ReadFile("wide.db").substr(0, 15), "SQLite format 3");
}

TEST_F(DBEntityTest, BusyCloseKeepsTheConnectionAndWarns)
{
    DBEntity* db = CICDBManager::OpenDBEntity("busy.db");
    ASSERT_TRUE(db->IsValid());
    // The prepared statement behind this record set is what makes the database busy.
    CICRecordSet* rs = db->CreateRecordSet1("SELECT 1");
    ASSERT_TRUE(rs->IsValid());
    VornTest::LogCapture log;
    db->CloseDB();
    EXPECT_TRUE(db->IsValid());
    EXPECT_NE(db->GetConnection(), nullptr);
    EXPECT_NE(log.Take().find("warning: Can't close database busy.db because the it is busy."),
              std::string::npos);
    // With the statement gone the same close succeeds, and OpenDB can then reopen the entity in
    // place.
    db->DeleteRecordSet(rs);
    db->CloseDB();
    EXPECT_FALSE(db->IsValid());
    db->OpenDB();
    EXPECT_TRUE(db->IsValid());
}

TEST_F(DBEntityTest, BusyEntityHandedOutAgainLetsItsOldConnectionGo)
{
    DBEntity* db = CICDBManager::OpenDBEntity("old", "old.db");
    sqlite3_stmt* held = nullptr;
    // Prepared directly through SQLite, so the entity has no record of this statement and cannot
    // finalize it on close.
    ASSERT_EQ(sqlite3_prepare_v2(db->GetConnection(), "SELECT 1", -1, &held, nullptr), SQLITE_OK);
    sqlite3* oldConnection = db->GetConnection();
    CICDBManager::CloseDBEntity(db);
    // The close could not finish while the statement lives, so the entity still has its old
    // connection when the next open picks it.
    EXPECT_TRUE(db->IsValid());

    DBEntity* reused = CICDBManager::OpenDBEntity("new", "new.db");
    ASSERT_EQ(reused, db);
    EXPECT_TRUE(reused->IsValid());
    // The held statement keeps the old connection allocated, so the new one cannot happen to get
    // the same address.
    EXPECT_NE(reused->GetConnection(), oldConnection);
    EXPECT_EQ(reused->ExecuteSqlScript("CREATE TABLE t(a);", true), SQLITE_DONE);
    // The statement still finalizes; its connection goes with it.
    EXPECT_EQ(sqlite3_finalize(held), SQLITE_OK);
}

TEST_F(DBEntityTest, ScriptRunsStatementsEndedBySemicolon)
{
    struct Case
    {
        const char* script;
        int rows;
    };
    // The second script loses its last insert because that statement has no closing semicolon.
    // Trailing comments are harmless, and a SELECT that yields rows does not stop what follows.
    const Case cases[] = {
        {"INSERT INTO t VALUES(1); INSERT INTO t VALUES(2);", 2},
        {"INSERT INTO t VALUES(1); INSERT INTO t VALUES(2)", 1},
        {"INSERT INTO t VALUES(1); -- a comment", 1},
        {"SELECT 1; INSERT INTO t VALUES(1);", 1},
    };
    DBEntity* db = CICDBManager::OpenDBEntity("script", ":memory:");
    for (const Case& c : cases)
    {
        // Rebuilding the table for each case makes the counts start from zero.
        ASSERT_EQ(db->ExecuteSqlScript("DROP TABLE IF EXISTS t; CREATE TABLE t(a);", true),
                  SQLITE_DONE);
        db->ExecuteSqlScript(c.script, true);
        EXPECT_EQ(CountRows(db, "t"), c.rows) << c.script;
    }
}

TEST_F(DBEntityTest, ScriptErrorsStopTheScriptAndAreLogged)
{
    DBEntity* db = CICDBManager::OpenDBEntity("errors", ":memory:");
    db->ExecuteSqlScript("CREATE TABLE t(a UNIQUE);", true);
    for (const bool breakOnError : {true, false})
    {
        VornTest::LogCapture log;
        // The first insert succeeds and the second repeats its value in a UNIQUE column. Both flag
        // settings return 1; "severe error" is logged only when breakOnError is false.
        EXPECT_EQ(db->ExecuteSqlScript("INSERT INTO t VALUES(1); INSERT INTO t VALUES(1); "
                                       "INSERT INTO t VALUES(2);",
                                       breakOnError),
                  1);
        const std::string text = log.Take();
        EXPECT_NE(text.find("UNIQUE constraint failed"), std::string::npos) << text;
        EXPECT_EQ(text.find("severe error") != std::string::npos, !breakOnError) << text;
        // Without emptying the table, the second round would already fail on its first insert.
        db->ExecuteSqlScript("DELETE FROM t;", true);
    }
    EXPECT_EQ(db->ExecuteSqlScript("SELEC nonsense;", true), 1);
}

TEST_F(DBEntityTest, FormattedStatements)
{
    DBEntity* db = CICDBManager::OpenDBEntity("formatted", ":memory:");
    EXPECT_EQ(db->ExecuteSqlStringFormated("CREATE TABLE %s(a UNIQUE)", "t"), SQLITE_DONE);
    EXPECT_EQ(db->ExecuteSqlStringFormated("INSERT INTO t VALUES(%d)", 7), SQLITE_DONE);
    EXPECT_EQ(db->GetLastInsertRowID(), 1);
    // A constraint violation is a failure, not a finished statement.
    EXPECT_EQ(db->ExecuteSqlStringFormated("INSERT INTO t VALUES(%d)", 7), 1);

    // Text longer than the buffer is refused whole rather than cut and run.
    const std::string padding(kSqlBufferSize, ' ');
    VornTest::LogCapture log;
    // The text ends in spaces, so a version cut to the buffer size would still be valid SQL and
    // would insert 8. The row count at the end of the test would then be 2.
    EXPECT_EQ(db->ExecuteSqlStringFormated("INSERT INTO t VALUES(8)%s", padding.c_str()), 1);
    EXPECT_NE(log.Take().find("error: formatted SQL needs"), std::string::npos);
    CICRecordSet* rs = db->CreateRecordSet("SELECT a FROM t%s", padding.c_str());
    // A refused query still gives a record set object, an invalid one, which has to be deleted
    // like any other.
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->IsValid());
    db->DeleteRecordSet(rs);
    EXPECT_THROW(db->sql_prepare("SELECT 1%s", padding.c_str()), CICSQLException);
    EXPECT_EQ(CountRows(db, "t"), 1);
}

TEST_F(DBEntityTest, StatementAtATime)
{
    DBEntity* db = CICDBManager::OpenDBEntity("single", ":memory:");
    db->ExecuteSqlScript("CREATE TABLE t(a UNIQUE); INSERT INTO t VALUES(1);", true);
    EXPECT_EQ(db->sql_prepare("SELECT a FROM t WHERE a = %d", 1), 0);
    EXPECT_EQ(db->sql_step(), SQLITE_ROW);
    EXPECT_EQ(db->sql_step(), SQLITE_DONE);
    EXPECT_EQ(db->sql_finalize(), SQLITE_OK);
    // With no statement prepared, a step returns 1 and does not throw.
    EXPECT_EQ(db->sql_step(), 1);

    db->sql_prepare("INSERT INTO t VALUES(1)");
    try
    {
        // Unlike the script and formatted calls, which return 1, this route reports a constraint
        // violation by throwing.
        db->sql_step();
        ADD_FAILURE() << "a constraint violation must throw";
    }
    catch (const CICSQLException& e)
    {
        EXPECT_EQ(e.code, SQLITE_CONSTRAINT);
        EXPECT_NE(e.message.find("UNIQUE"), std::string::npos);
    }
    // A syntax error is already found while preparing, so no step is needed to see it.
    EXPECT_THROW(db->sql_prepare("SELEC"), CICSQLException);
}

TEST_F(DBEntityTest, ClosedEntityRunsNothing)
{
    DBEntity* db = CICDBManager::OpenDBEntity("missing", "no/such/folder/x.db");
    // The folder does not exist, so the open fails, yet an entity is still returned. Callers must
    // ask IsValid, as a null check is not enough.
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(db->IsValid());
    EXPECT_EQ(db->ExecuteSqlScript("CREATE TABLE t(a);", true), 1);
    EXPECT_EQ(db->ExecuteSqlStringFormated("CREATE TABLE t(a)"), 1);
    EXPECT_EQ(db->GetLastInsertRowID(), 0);
    CICRecordSet* rs = db->CreateRecordSet1("SELECT 1");
    EXPECT_FALSE(rs->IsValid());
    // NextRow gives 0 for a row and -1 on failure, while ExecuteOnce returns true for failure.
    EXPECT_EQ(rs->NextRow(), -1);
    EXPECT_TRUE(rs->ExecuteOnce());
}
