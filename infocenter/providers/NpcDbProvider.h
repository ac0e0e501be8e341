#pragma once

#include <vector>

#include "infocenter/providers/NPCDBItem.h"
#include "infocenter/providers/ProviderSql.h"

namespace VornInfoCenter
{

// The non-player characters of a world, one row each in the [NPC] table of the database
// registered as "npc". The table is made from the embedded script ":IDR_DB_NPC_TABLE".
class NpcDbProvider
{
public:
    NpcDbProvider() : m_db("npc", StatementCount) {}
    NpcDbProvider(const NpcDbProvider&) = delete;
    NpcDbProvider& operator=(const NpcDbProvider&) = delete;

    // Opens the database at the path; a file that did not exist gets a new table. The same
    // path changes nothing.
    void SetDBPath(const char* path);
    DBEntity* GetDB() { return m_db.Get(); }
    bool HasDB() { return m_db.Get() != nullptr; }

    // Drops any [NPC] table and creates it afresh.
    void CreateNPCTable();

    // The ID of the row of that name, or -1.
    int GetNPCIDByName(const char* name);
    // Inserts the record as a new row; on success its ID is the row's.
    bool InsertNPC(NPCDBItem& record);
    // Replaces every column of the row with the record's ID or, failing that, its name. Only
    // the field mask -1 (all fields) is accepted.
    bool UpdateNPC(const NPCDBItem& record, int fieldMask);
    bool DeleteNPCByID(int id);
    // Appends every row with min.x <= posX < max.x and min.z <= posZ < max.z (y is not
    // tested). True when the rows were read to the end.
    bool SelectNPCListByRegion(std::vector<NPCDBItem>& list, float minX, float minZ, float maxX,
                               float maxZ);
    // The number of rows, or -1.
    int GetNPCCount();

    void Cleanup();

private:
    enum Statement
    {
        Insert,
        SelectRegion,
        IdByName,
        Delete,
        Update,
        Count,
        StatementCount
    };
    CICRecordSet* GetRecordSet(Statement statement);

    CProviderDB m_db;
};

} // namespace VornInfoCenter
