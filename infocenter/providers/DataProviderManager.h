#pragma once

#include <memory>

#include "infocenter/providers/AttributeProvider.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "infocenter/providers/WelmDBProvider.h"

namespace VornInfoCenter
{

// The three world data providers. Each can be pointed at a database file; one that never was
// opens its default file on first use: "temp/npc.db" (always with a fresh, empty table),
// "temp/attribute.db" and "database/Welm.db".
class DataProviderManager
{
public:
    static constexpr const char* DefaultNpcDB = "temp/npc.db";
    static constexpr const char* DefaultAttributeDB = "temp/attribute.db";
    static constexpr const char* DefaultWelmDB = "database/Welm.db";

    static DataProviderManager& GetInstance();
    DataProviderManager();
    ~DataProviderManager();
    DataProviderManager(const DataProviderManager&) = delete;
    DataProviderManager& operator=(const DataProviderManager&) = delete;

    void SetNpcDB(const char* path) { m_npc->SetDBPath(path); }
    void SetAttributeDB(const char* path) { m_attribute->SetDBPath(path); }
    void SetWelmDB(const char* path) { m_welm->SetDBPath(path); }

    NpcDbProvider* GetNpcDbProvider();
    AttributeProvider* GetAttributeProvider();
    CWelmDBProvider* GetWelmDBProvider();

private:
    std::unique_ptr<NpcDbProvider> m_npc;
    std::unique_ptr<AttributeProvider> m_attribute;
    std::unique_ptr<CWelmDBProvider> m_welm;
};

} // namespace VornInfoCenter
