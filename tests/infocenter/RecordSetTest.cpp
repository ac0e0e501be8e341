/*
 * Exercises prepared statements held by CICRecordSet, and the cell values read through
 * CICRecordSetItem, against SQLite. The fixture opens an in-memory database with one table; a test
 * asks the entity for a record set, binds named parameters, then runs it with ExecuteOnce or walks
 * its rows with NextRow. Order matters: binding must come before the first NextRow or after a
 * Reset, and a row's items can be read only after NextRow has returned 0. Record sets come from a
 * pool kept by the entity, so tests hold plain pointers that may be handed out again once released
 * or read to the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"
#include "tests/infocenter/LogCapture.h"

using namespace VornInfoCenter;

namespace
{
class RecordSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        db = CICDBManager::OpenDBEntity("records", ":memory:");
        ASSERT_TRUE(db->IsValid());
        // 101 is SQLITE_DONE, the result of a script that ran to its end. The schema matters to
        // the tests: id aliases the rowid, so the first insert gets 1, and UNIQUE on name gives
        // the step failure that a later test provokes.
        ASSERT_EQ(db->ExecuteSqlScript("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT UNIQUE, "
                                       "big INTEGER, real REAL, data BLOB);",
                                       true),
                  101);
    }
    void TearDown() override { CICDBManager::Finalize(); }

    // SQLite treats a parameter that was never bound as NULL, so tests may bind @name alone and
    // leave the other columns empty.
    CICRecordSet* Insert()
    {
        return db->CreateRecordSet1(
            "INSERT INTO t(name, big, real, data) VALUES(@name, @big, @real, @data)");
    }

    DBEntity* db = nullptr;
};
} // namespace

TEST_F(RecordSetTest, NamedParametersRoundTripEveryType)
{
    CICRecordSet* insert = Insert();
    ASSERT_TRUE(insert->IsValid());
    // 2^40 + 5 does not fit 32 bits; a path that narrowed it to int would give back 5.
    const int64_t big = (int64_t(1) << 40) + 5;
    // The leading zero would end a C string at once, so this blob survives only if its explicit
    // length is used throughout.
    const unsigned char bytes[] = {0, 1, 2, 255};
    {
        // Bound values are copies: the caller's buffers may go before the step.
        auto name = std::make_unique<std::string>("first");
        auto blob = std::make_unique<std::string>(reinterpret_cast<const char*>(bytes), 4);
        EXPECT_EQ(insert->DataBinding("@name", name->c_str()), 0);
        EXPECT_EQ(insert->DataBinding("@big", big), 0);
        EXPECT_EQ(insert->DataBinding("@real", 2.5), 0);
        EXPECT_EQ(insert->DataBinding("@data", blob->data(), 4), 0);
        // Overwriting the buffers before they are freed makes a binding that kept the pointer fail
        // visibly with x characters, instead of perhaps still reading the old bytes from freed
        // memory.
        std::memset(name->data(), 'x', name->size());
        std::memset(blob->data(), 'x', blob->size());
    }
    // ExecuteOnce returns true for failure, so false is the good result here.
    EXPECT_FALSE(insert->ExecuteOnce());
    EXPECT_EQ(insert->GetLastInsertRowID(), 1);

    CICRecordSet* select = db->CreateRecordSet1("SELECT id, name, big, real, data FROM t");
    ASSERT_EQ(select->ColumnCount(), 5);
    EXPECT_STREQ(select->GetColumnName(1), "name");
    ASSERT_EQ(select->NextRow(), 0);
    EXPECT_EQ(static_cast<int>((*select)[0]), 1);
    EXPECT_STREQ(static_cast<const char*>((*select)[1]), "first");
    // Text length is in bytes without the terminator: 5 for "first".
    EXPECT_EQ((*select)[1].GetDataLength(), 5);
    CICRecordSetItem& bigItem = (*select)[2];
    EXPECT_EQ(static_cast<int64_t>(bigItem), big);
    EXPECT_EQ(bigItem.GetDataLength(), 8);
    EXPECT_EQ(bigItem.GetType(), CICRecordSetItem::kInt64);
    EXPECT_DOUBLE_EQ(static_cast<double>((*select)[3]), 2.5);
    CICRecordSetItem& blobItem = (*select)[4];
    ASSERT_EQ(std::memcmp(blobItem.GetBlob(), bytes, 4), 0);
    EXPECT_EQ(blobItem.GetDataLength(), 4);
    EXPECT_STREQ(blobItem.GetNameA(), "data");
    EXPECT_EQ(select->NextRow(), -1);
    // The end must be sticky. sqlite3_step would start the query again when called after its last
    // row, so a caller polling NextRow would otherwise see row 1 a second time.
    EXPECT_EQ(select->NextRow(), -1);
}

TEST_F(RecordSetTest, BindingErrors)
{
    CICRecordSet* insert = Insert();
    VornTest::LogCapture log;
    // The @ is part of the parameter's name, so "name" is unknown although "@name" exists. The
    // result is 1 and a log line; the statement itself is not run.
    EXPECT_EQ(insert->DataBinding("name", "x"), 1);
    EXPECT_NE(log.Take().find("unknown SQL parameter name name\r\n"), std::string::npos);
    EXPECT_EQ(insert->DataBinding("@nothing", 1), 1);

    CICRecordSet* select = db->CreateRecordSet1("SELECT id FROM t WHERE id > @min");
    ASSERT_EQ(select->DataBinding("@min", 0), 0);
    // The table is empty, so this first NextRow already reports the end. It still counts as having
    // started the statement, which is why the next binding is refused until Reset.
    EXPECT_EQ(select->NextRow(), -1);
    EXPECT_EQ(select->DataBinding("@min", 1), 1);
    EXPECT_NE(log.Take().find("DataBinding should be called after initializing a SQL string and "
                              "before the NextRow()"),
              std::string::npos);
    EXPECT_EQ(select->Reset(), 0);
    EXPECT_EQ(select->DataBinding("@min", 1), 0);
}

TEST_F(RecordSetTest, PlaceholderForItemsOutsideARow)
{
    db->ExecuteSqlScript("INSERT INTO t(name) VALUES('a');", true);
    CICRecordSet* select = db->CreateRecordSet1("SELECT id, name FROM t");
    // Before the first row.
    EXPECT_EQ((*select)[0].GetColumn(), -1);
    ASSERT_EQ(select->NextRow(), 0);
    // The query has two columns, so -1 and 2 lie just outside the valid range 0 to 1 on either
    // side. Both must yield a usable item rather than a null reference.
    for (const int index : {-1, 2})
    {
        CICRecordSetItem& item = (*select)[index];
        EXPECT_EQ(item.GetColumn(), -1) << index;
        EXPECT_EQ(item.GetInt(), 0) << index;
        EXPECT_STREQ(item.GetText(), "") << index;
    }
    // Asking for bad indexes must not disturb the current row: column 1 still answers as itself.
    EXPECT_EQ((*select)[1].GetColumn(), 1);
}

TEST_F(RecordSetTest, WideTextAndSql)
{
    // Each character takes three bytes in UTF-8, 12 in all, which lets the length check below tell
    // bytes from wide characters.
    const char* chinese = "\xe4\xb8\xad\xe6\x96\x87\xe6\xb5\x8b\xe8\xaf\x95"; // four characters
    CICRecordSet* insert = Insert();
    insert->DataBinding("@name", chinese);
    ASSERT_FALSE(insert->ExecuteOnce());

    CICRecordSet* select = db->CreateRecordSet1(u"SELECT name FROM t WHERE id = 1");
    ASSERT_TRUE(select->IsValid());
    ASSERT_EQ(select->NextRow(), 0);
    CICRecordSetItem& item = (*select)[0];
    EXPECT_EQ(std::u16string(item.GetWideText()), u"\u4e2d\u6587\u6d4b\u8bd5");
    // Read after the wide text, the length counts UTF-16 units: 4, not 12.
    EXPECT_EQ(item.GetDataLength(), 4);
    EXPECT_EQ(std::u16string(select->GetColumnName16(0)), u"name");

    // A UTF-16 format takes UTF-16 text for "%s"; numbers never follow the process locale.
    CICRecordSet* formatted =
        db->CreateRecordSet(u"SELECT %s, %.1f FROM t WHERE name = '%s' AND id = %d", u"name", 0.5,
                            u"\u4e2d\u6587\u6d4b\u8bd5", 1);
    ASSERT_TRUE(formatted->IsValid());
    ASSERT_EQ(formatted->NextRow(), 0);
    EXPECT_EQ(std::u16string((*formatted)[0].GetWideText()), u"\u4e2d\u6587\u6d4b\u8bd5");
    EXPECT_DOUBLE_EQ((*formatted)[1].GetDouble(), 0.5);
    db->DeleteRecordSet(formatted);

    // Too long a text is refused whole, counted in wide characters ("SELECT 1 -- " is 12).
    const std::u16string padding(kSqlBufferSize - 12, u'\u4e2d');
    VornTest::LogCapture log;
    // 12 + (kSqlBufferSize - 12) fills the whole buffer size and is refused. The record set is
    // still returned, so callers must check IsValid, not the pointer.
    CICRecordSet* tooLong = db->CreateRecordSet(u"SELECT 1 -- %s", padding.c_str());
    EXPECT_FALSE(tooLong->IsValid());
    EXPECT_NE(log.Take().find("error: formatted SQL needs"), std::string::npos);
    const std::u16string fits(kSqlBufferSize - 13, u'\u4e2d');
    // One character fewer, kSqlBufferSize - 1 in total, is accepted. A limit counted in bytes
    // would refuse it. The padding sits behind "--", so SQLite sees only SELECT 1.
    EXPECT_TRUE(db->CreateRecordSet(u"SELECT 1 -- %s", fits.c_str())->IsValid());
}

TEST_F(RecordSetTest, StepFailuresAreReported)
{
    CICRecordSet* insert = Insert();
    insert->DataBinding("@name", "same");
    EXPECT_FALSE(insert->ExecuteOnce());
    VornTest::LogCapture log;
    // Nothing is bound again: "same" is still bound from the first run and now collides. Had the
    // bindings been dropped, name would be NULL, and NULLs do not violate UNIQUE.
    EXPECT_TRUE(insert->ExecuteOnce());
    EXPECT_NE(log.Take().find("UNIQUE constraint failed"), std::string::npos);
    // The statement stays usable after a caught failure.
    insert->DataBinding("@name", "other");
    EXPECT_FALSE(insert->ExecuteOnce());

    CICRecordSet* bad = db->CreateRecordSet1("SELECT x FROM nowhere");
    EXPECT_FALSE(bad->IsValid());
    EXPECT_NE(log.Take().find("no such table"), std::string::npos);
}

TEST_F(RecordSetTest, StatementWithoutColumnsRunsOnlyThroughExecuteOnce)
{
    CICRecordSet* insert = db->CreateRecordSet1("INSERT INTO t(name) VALUES(NULL)");
    // For a statement without columns NextRow reports the end without running it, even after a
    // Reset. The count of 0 below proves that no row was inserted.
    EXPECT_EQ(insert->NextRow(), -1);
    insert->Reset();
    EXPECT_EQ(insert->NextRow(), -1);
    CICRecordSet* count = db->CreateRecordSet1("SELECT count(*) FROM t");
    ASSERT_EQ(count->NextRow(), 0);
    EXPECT_EQ(count->operator[](0).GetInt(), 0);
}

TEST_F(RecordSetTest, PoolReusesReleasedAndFinishedRecordSets)
{
    CICRecordSet* oneShot = db->CreateRecordSet1("SELECT 1");
    oneShot->Release();
    // Comparing addresses shows the reuse. From here oneShot refers to the new query, so an old
    // pointer must not be used after Release.
    EXPECT_EQ(db->CreateRecordSet1("SELECT 2"), oneShot);
    EXPECT_TRUE(oneShot->IsValid());

    // A one-shot query read to its end is taken back.
    ASSERT_EQ(oneShot->NextRow(), 0);
    EXPECT_EQ(oneShot->NextRow(), -1);
    EXPECT_EQ(db->CreateRecordSet1("SELECT 4"), oneShot);

    // Kept statements stay their user's: a change statement right after it is prepared, and
    // a query that is reset after each use.
    CICRecordSet* kept = Insert();
    // Insert() has not been executed yet, so the pool must not mistake it for a finished statement
    // and hand it to somebody else.
    EXPECT_NE(db->CreateRecordSet1("SELECT 5"), kept);
    kept->DataBinding("@name", "k");
    ASSERT_FALSE(kept->ExecuteOnce());
    CICRecordSet* other = db->CreateRecordSet1("SELECT 3");
    EXPECT_NE(other, kept);
    // oneShot holds "SELECT 4", which has not been read to its end, so it is still in use and must
    // not be handed out either.
    EXPECT_NE(other, oneShot);
    kept->DataBinding("@name", "l");
    EXPECT_FALSE(kept->ExecuteOnce());

    db->DeleteRecordSet(other);
    EXPECT_EQ(db->CreateRecordSet(), other);
}

TEST_F(RecordSetTest, KeptRecordSetFollowsTheEntitysConnection)
{
    // A file is needed here, since an in-memory database would lose table k when the connection
    // closes.
    DBEntity* file = CICDBManager::OpenDBEntity("kept", "kept.db");
    file->ExecuteSqlScript("CREATE TABLE k(a); INSERT INTO k VALUES(1);", true);
    // The failed statement still leaves a record set that its holder can initialize again later.
    CICRecordSet* kept = file->CreateRecordSet1("SELECT a FROM nowhere");
    ASSERT_FALSE(kept->IsValid());
    file->CloseDB();
    ASSERT_FALSE(file->IsValid());
    // Closed: the record set has no connection rather than the one that was closed.
    EXPECT_EQ(kept->GetLastInsertRowID(), 0);
    kept->Initialize("SELECT a FROM k");
    EXPECT_FALSE(kept->IsValid());
    // Reopened: it reaches the new connection.
    file->OpenDB();
    kept->Initialize("SELECT a FROM k");
    ASSERT_TRUE(kept->IsValid());
    ASSERT_EQ(kept->NextRow(), 0);
    EXPECT_EQ((*kept)[0].GetInt(), 1);
}

TEST_F(RecordSetTest, ItemsCopyAndConvert)
{
    db->ExecuteSqlScript("INSERT INTO t(name, big, real) VALUES('42', 7, -2.75);", true);
    CICRecordSet* select = db->CreateRecordSet1("SELECT name, big, real FROM t");
    ASSERT_EQ(select->NextRow(), 0);
    CICRecordSetItem copy((*select)[0]);
    CICRecordSetItem assigned;
    assigned = (*select)[2];
    EXPECT_EQ((*select)[1].GetDouble(), 7.0);
    EXPECT_EQ((*select)[1].GetInt(), 7);
    EXPECT_EQ(select->NextRow(), -1);
    select->Release();
    // Copies keep their values after the statement is gone.
    EXPECT_STREQ(copy.GetText(), "42");
    EXPECT_EQ(copy.GetInt(), 42);
    EXPECT_DOUBLE_EQ(assigned.GetDouble(), -2.75);
    // Conversion to int cuts towards zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(assigned.GetInt(), -2);

    CICRecordSetItem value;
    value = "text";
    EXPECT_EQ(value.GetDataLength(), 4);
    // Length 0 stores no data at all, so the getter returns null even though the pointer passed in
    // was valid.
    value.SetBlob("ab", 0);
    EXPECT_EQ(value.GetBlob(), nullptr);
    // There is no separate float type; the value is widened, and the item changes type from the
    // text and blob it held before.
    value = 1.5f;
    EXPECT_EQ(value.GetType(), CICRecordSetItem::kDouble);
}
