// Rows per second of an insert-and-select workload through CICRecordSet, against the same SQL
// through the SQLite C API; prints the ratio of the two times at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "infocenter/db/ICDBManager.h"
#include "infocenter/recordset/ICRecordSet.h"

using namespace VornInfoCenter;

namespace
{
// Does the same database work through the record set class and through plain SQLite calls, each on
// its own in-memory database. Every iteration empties the table, inserts kRows rows in one
// transaction and reads them back. Statements are created before the timed loop and reused, so the
// ratio is about binding, stepping and reading columns. main adds default flags, and the reporter
// gathers the times from which the final ratio is printed.
constexpr int kRows = 2000;
const char* const kCreate = "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, value REAL);";
// Both workloads use these same strings, so SQLite has the same statements to run on either side.
const char* const kInsert = "INSERT INTO t(name, value) VALUES(@name, @value)";
const char* const kSelect = "SELECT id, name, value FROM t WHERE id > @min";

std::string RowName(int i)
{
    return "character_" + std::to_string(i);
}

void RecordSetWorkload(benchmark::State& state)
{
    // Paired with Finalize at the end, because the library may call this function many times and
    // each call starts from a new database.
    CICDBManager::StaticInit();
    DBEntity* db = CICDBManager::OpenDBEntity("bench", ":memory:");
    db->ExecuteSqlScript(kCreate, true);
    CICRecordSet* insert = db->CreateRecordSet1(kInsert);
    CICRecordSet* select = db->CreateRecordSet1(kSelect);
    double sum = 0;
    for (auto _ : state)
    {
        // The DELETE stands before BEGIN and commits by itself; the inserts then share one
        // transaction instead of paying for 2000. With the table empty, ids start at 1 again.
        db->ExecuteSqlScript("DELETE FROM t; BEGIN;", true);
        for (int i = 0; i < kRows; ++i)
        {
            insert->DataBinding("@name", RowName(i).c_str());
            insert->DataBinding("@value", i * 0.5);
            insert->ExecuteOnce();
        }
        db->ExecuteSqlScript("COMMIT;", true);
        // Ids run from 1 to 2000, so "id > 0" selects every row just inserted.
        select->DataBinding("@min", 0);
        // Zero means a row is ready; any other result ends the loop.
        while (select->NextRow() == 0)
        {
            sum += static_cast<int>((*select)[0]);
            sum += static_cast<double>((*select)[2]);
            benchmark::DoNotOptimize(static_cast<const char*>((*select)[1]));
        }
        // Ends this pass over the rows before the next iteration clears the table and binds again.
        select->Reset();
    }
    // Keeps the sum in use, so the compiler cannot drop the column reads that feed it.
    benchmark::DoNotOptimize(sum);
    // Each iteration writes 2000 rows and reads 2000, hence the factor 2: 4000 rows per iteration,
    // divided by the run's time.
    state.counters["rows/s"] =
        benchmark::Counter(2.0 * kRows * state.iterations(), benchmark::Counter::kIsRate);
    CICDBManager::Finalize();
}

void CApiWorkload(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
    sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
    // Names are turned into indices once per run; inside the loop the binds use the numbers
    // directly.
    const int nameIndex = sqlite3_bind_parameter_index(insert, "@name");
    const int valueIndex = sqlite3_bind_parameter_index(insert, "@value");
    const int minIndex = sqlite3_bind_parameter_index(select, "@min");
    double sum = 0;
    for (auto _ : state)
    {
        sqlite3_exec(db, "DELETE FROM t; BEGIN;", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i)
        {
            const std::string name = RowName(i);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 means it ends at
            // the terminating zero.
            sqlite3_bind_text(insert, nameIndex, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, valueIndex, i * 0.5);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it. The bindings
            // themselves survive the reset.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_bind_int(select, minIndex, 0);
        while (sqlite3_step(select) == SQLITE_ROW)
        {
            sum += sqlite3_column_int(select, 0);
            sum += sqlite3_column_double(select, 2);
            benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
        }
        sqlite3_reset(select);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows/s"] =
        benchmark::Counter(2.0 * kRows * state.iterations(), benchmark::Counter::kIsRate);
    // Statements go before the connection: sqlite3_close refuses to close while any are still
    // open.
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

BENCHMARK(RecordSetWorkload)->Unit(benchmark::kMillisecond);
BENCHMARK(CApiWorkload)->Unit(benchmark::kMillisecond);

// Keeps the median time per iteration of each benchmark for the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // Takes plain runs and the median, and passes over the other aggregates such as mean
            // and stddev, which would otherwise overwrite the entry under the same name.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
} // namespace

int main(int argc, char** argv)
{
    // Repeated and interleaved by default: the machine is shared, and a single run of each
    // benchmark measures mostly which one ran first.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays rather than literals, since the argument list holds char*.
    char repetitions[] = "--benchmark_repetitions=6";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    // Placed right after the program name and ahead of the user's own flags, so a flag given on
    // the command line is parsed later and wins.
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looked up with find, because a filter can leave either benchmark out.
    const auto recordSet = reporter.times.find("RecordSetWorkload");
    const auto direct = reporter.times.find("CApiWorkload");
    if (recordSet != reporter.times.end() && direct != reporter.times.end() && direct->second > 0)
        std::printf("record set / C API time ratio (medians): %.3f\n",
                    recordSet->second / direct->second);
    benchmark::Shutdown();
    return 0;
}
