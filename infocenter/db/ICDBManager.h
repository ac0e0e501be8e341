#pragma once

#include "infocenter/db/DBEntity.h"

namespace VornInfoCenter
{

// The process-wide registry of open databases: one DBEntity per name, shared by every user of
// that name. Used from the thread that runs the engine and its scripts only.
class CICDBManager
{
public:
    // Opens (or returns the open entity of) a name; the path is ignored while the entity is
    // open. The entity comes back also when the open failed: test IsValid. Null for a null
    // name or path, or a name of 259 characters or more.
    static DBEntity* OpenDBEntity(const char* name, const char* path);
    static DBEntity* OpenDBEntity(const char* name);
    static DBEntity* OpenDBEntity(const char16_t* name, const char16_t* path);
    static DBEntity* OpenDBEntity(const char16_t* name);
    // A closed entity in a free slot, not yet named or opened.
    static DBEntity* OpenDBEntity();

    static DBEntity* GetDB(const char16_t* name);
    // Releases the entity and frees its slot; it stays allocated for reuse. True also for an
    // entity that is not registered; false for null.
    static bool CloseDBEntity(DBEntity* entity);
    // True when an open entity has the file (any path form) open.
    static bool IsFileInUse(const std::string& file);

    // Called once at start-up and once at clean-up. Finalize closes and deletes every entity.
    static void StaticInit();
    static void Finalize();
};

} // namespace VornInfoCenter
