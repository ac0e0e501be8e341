// Throughput of the data providers on in-memory databases: NPC rows saved and loaded by region,
// attribute values updated by name, and game records inserted and written back as text. The
// providers keep their prepared statements, so these figures are mostly SQLite's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "infocenter/db/DBEntity.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/AttributeProvider.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "infocenter/providers/WelmDBProvider.h"
#include "platform/log/OutputLog.h"

using namespace VornInfoCenter;

namespace
{
constexpr int kRows = 2000;

// Spreads the records over a grid 100 wide and, for kRows, 20 deep: record 1234 stands at x = 34,
// z = 12.
NPCDBItem Npc(int i)
{
    NPCDBItem record;
    record.Name = "npc_" + std::to_string(i);
    record.AssetName = "character/man.x";
    record.posX = static_cast<float>(i % 100);
    record.posZ = static_cast<float>(i / 100);
    record.OnLoadScript = "OnLoad = ;(gl)script/npc.lua;";
    return record;
}

// kRows records in one transaction.
void InsertRows(NpcDbProvider& npc)
{
    // Without the explicit transaction SQLite would open and commit one for every insert, and that
    // overhead would be measured instead.
    npc.GetDB()->ExecuteSqlScript("BEGIN;", true);
    for (int i = 0; i < kRows; ++i)
    {
        NPCDBItem record = Npc(i);
        npc.InsertNPC(record);
    }
    npc.GetDB()->ExecuteSqlScript("COMMIT;", true);
}

void NpcInsert(benchmark::State& state)
{
    CICDBManager::StaticInit();
    NpcDbProvider npc;
    // SQLite's name for a database held in memory, so no disk access enters the figures.
    npc.SetDBPath(":memory:");
    for (auto _ : state)
    {
        // Runs in every iteration, so its cost is part of the measured time along with the kRows
        // inserts.
        npc.CreateNPCTable();
        InsertRows(npc);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    CICDBManager::Finalize();
}
BENCHMARK(NpcInsert)->Unit(benchmark::kMillisecond);

void NpcRegionSelect(benchmark::State& state)
{
    CICDBManager::StaticInit();
    NpcDbProvider npc;
    npc.SetDBPath(":memory:");
    InsertRows(npc);
    size_t rows = 0;
    for (auto _ : state)
    {
        std::vector<NPCDBItem> list;
        npc.SelectNPCListByRegion(list, 0, 0, 50, 20);
        // The rows are counted from the results, so the rate stays right however the provider
        // treats records on the region's edge.
        rows += list.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
    CICDBManager::Finalize();
}
BENCHMARK(NpcRegionSelect)->Unit(benchmark::kMicrosecond);

void AttributeUpdate(benchmark::State& state)
{
    CICDBManager::StaticInit();
    AttributeProvider attributes;
    attributes.SetDBPath(":memory:");
    attributes.SetTableName("Bench");
    for (int i = 0; i < 100; ++i)
        attributes.InsertAttribute(("name_" + std::to_string(i)).c_str(), "0");
    int i = 0;
    for (auto _ : state)
    {
        // Cycles through the 100 names inserted above, so each update finds its row, and always
        // with a new value: name_5 gets 5, then 105, then 205. Building the strings is timed too.
        const std::string name = "name_" + std::to_string(i % 100);
        attributes.UpdateAttribute(name.c_str(), std::to_string(i).c_str());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    CICDBManager::Finalize();
}
BENCHMARK(AttributeUpdate)->Unit(benchmark::kMicrosecond);

void WelmItemRoundTrip(benchmark::State& state)
{
    CICDBManager::StaticInit();
    CWelmDBProvider welm;
    welm.SetDBPath(":memory:");
    // The item and its texts live in two tables, which are created here by hand before the first
    // insert needs them.
    welm.GetDB()->ExecuteSqlScript(
        "CREATE TABLE StringTable_DB (ID INTEGER PRIMARY KEY, StringEnglish, "
        "StringSimplifiedChinese, Reserved1, Reserved2, Reserved3, Reserved4, Reserved5);"
        "CREATE TABLE Item_DB (ID INTEGER PRIMARY KEY, ItemNameStringIndex, IconAssetName, "
        "DescTextAssetName, IsGlobal, IconFilePath, DescStringIndex, ModelFilePath, ItemType, "
        "IsObtained, IsUnique, CostExperiencePt, CostOrange, CostApple, CostPeach, Reserved1, "
        "Reserved2, Reserved3, Reserved4, Reserved5);",
        true);
    // Fields follow the column order of Item_DB, but in place of each string index stands a whole
    // string record: 0, Sword, 剑 and five empty reserved fields. Near the end, 100#1#2#3 are the
    // four costs, followed by five more empty fields.
    const std::string item = "0#0#Sword#剑######icon#desc#True#icon.png#0#A sword#一把剑######"
                             "sword.x#3#False#True#100#1#2#3#####";
    size_t bytes = 0;
    for (auto _ : state)
    {
        welm.InsertItemRecordFromString(item.c_str());
        // Read directly after the insert, because any later insert on this connection would change
        // it.
        const int64_t id = welm.GetDB()->GetLastInsertRowID();
        bytes += std::string(welm.SelectItemRecordToString(id)).size();
    }
    state.SetItemsProcessed(state.iterations());
    // Average length of the text per round trip; summing the sizes also puts each returned string
    // to use.
    state.counters["text bytes"] = static_cast<double>(bytes) / state.iterations();
    CICDBManager::Finalize();
}
BENCHMARK(WelmItemRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    VornEngine::SetLogFileName("bench_providers_log.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
