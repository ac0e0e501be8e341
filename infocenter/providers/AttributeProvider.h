#pragma once

#include <string>

#include "infocenter/providers/ProviderSql.h"

namespace VornInfoCenter
{

// One named attribute: a text value with its type, description and editing schematics.
struct AttributeDBItem
{
    std::string name;
    int type = 0;
    std::string value;
    std::string description;
    std::string schematics;
};

// Named text values kept in a table that the scripts choose, one table per kind of
// attribute, in the database registered as "attribute". The table name must be an identifier
// ([A-Za-z_][A-Za-z0-9_]*); every value is a bound parameter.
class AttributeProvider
{
public:
    AttributeProvider() : m_db("attribute", StatementCount) {}
    AttributeProvider(const AttributeProvider&) = delete;
    AttributeProvider& operator=(const AttributeProvider&) = delete;

    // Opens the database at the path (created when missing); the same path changes nothing.
    // Afterwards no table is chosen.
    void SetDBPath(const char* path);
    DBEntity* GetDB() { return m_db.Get(); }
    bool HasDB() { return m_db.Get() != nullptr; }

    // Chooses the table, creating it when missing. A name that is not an identifier is refused
    // with a logged error and leaves the current table. False when refused or not created.
    bool SetTableName(const char* name);
    const std::string& GetTableName() const { return m_tableName; }
    bool CreateTable();

    bool DoesAttributeExist(const char* name);
    bool SelectAttributeRecord(AttributeDBItem& record);
    bool GetAttribute(const char* name, std::string& value);
    bool InsertAttributeRecord(const AttributeDBItem& record);
    bool InsertAttribute(const char* name, const char* value);
    // Inserts the name when it is missing, else replaces its value.
    bool UpdateAttribute(const char* name, const char* value);
    bool DeleteAttribute(const char* name);

    void ResetRecordSets();
    void Cleanup();

private:
    enum Statement
    {
        Count,
        Select,
        Update,
        Insert,
        Delete,
        StatementCount
    };
    // The statement prepared for the current table, or null without a database or table.
    CICRecordSet* GetRecordSet(Statement statement);

    CProviderDB m_db;
    std::string m_tableName;
};

} // namespace VornInfoCenter
