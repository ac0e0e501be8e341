/*
 * Keeps the list of database entities by name, so that callers who open the same name share one
 * connection. Each slot pairs an entity with an in-use flag. Opening looks the name up with GetDB,
 * takes a free slot or adds one, and then opens the file; closing frees the slot but keeps the
 * object for reuse. Finalize deletes the entities, so pointers handed out earlier must not be used
 * after it.
 */
#include "infocenter/db/ICDBManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "infocenter/db/DatabasePath.h"
#include "infocenter/db/TextConversion.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"

namespace VornInfoCenter
{
namespace
{
using Registry = std::vector<std::pair<std::unique_ptr<DBEntity>, bool>>;

// Entities are held by pointer, so their addresses stay the same when the vector grows.
Registry& Slots()
{
    static Registry slots;
    return slots;
}
} // namespace

DBEntity* CICDBManager::OpenDBEntity()
{
    for (auto& slot : Slots())
    {
        if (!slot.second)
        {
            slot.second = true;
            return slot.first.get();
        }
    }
    Slots().emplace_back(std::make_unique<DBEntity>(), true);
    return Slots().back().first.get();
}

// An entity already open under the name is returned as it is, whatever path is given. The result
// can be an entity whose open failed, so callers need to test IsValid.
DBEntity* CICDBManager::OpenDBEntity(const char* name, const char* path)
{
    if (name == nullptr || path == nullptr)
        return nullptr;
    const std::u16string wideName = VornEngine::Utf8ToUtf16(name);
    if (wideName.size() + 1 >= kMaxPathChars)
    {
        VornEngine::DebugTrace("DB name too long\r\n");
        return nullptr;
    }
    DBEntity* entity = GetDB(wideName.c_str());
    const std::string canonical = CanonicalDatabasePath(path);
    if (entity == nullptr)
    {
        entity = OpenDBEntity();
        entity->SetName(wideName);
        entity->OpenDBFile(canonical.c_str());
    }
    else if (!entity->IsValid())
    {
        entity->SetName(wideName);
        entity->OpenDBFile(canonical.c_str());
    }
    return entity;
}

DBEntity* CICDBManager::OpenDBEntity(const char* name)
{
    return OpenDBEntity(name, name);
}

DBEntity* CICDBManager::OpenDBEntity(const char16_t* name, const char16_t* path)
{
    if (name == nullptr || path == nullptr)
        return nullptr;
    DBEntity* entity = GetDB(name);
    if (entity == nullptr)
    {
        entity = OpenDBEntity();
        entity->SetName(name);
        entity->OpenDBFile16(path);
    }
    else if (!entity->IsValid())
    {
        entity->SetName(name);
        entity->OpenDBFile16(path);
    }
    return entity;
}

DBEntity* CICDBManager::OpenDBEntity(const char16_t* name)
{
    return OpenDBEntity(name, name);
}

DBEntity* CICDBManager::GetDB(const char16_t* name)
{
    if (name == nullptr)
        return nullptr;
    for (auto& slot : Slots())
    {
        // A freed entity keeps its old name, so the in-use flag has to be checked too.
        if (slot.second && slot.first->GetName() == name)
            return slot.first.get();
    }
    return nullptr;
}

bool CICDBManager::CloseDBEntity(DBEntity* entity)
{
    if (entity == nullptr)
        return false;
    for (auto& slot : Slots())
    {
        if (slot.first.get() == entity)
        {
            if (slot.second)
            {
                entity->Release();
                slot.second = false;
            }
            break;
        }
    }
    return true;
}

bool CICDBManager::IsFileInUse(const std::string& file)
{
    const std::string key = DatabaseFileKey(file);
    if (key.empty())
        return false;
    for (const auto& slot : Slots())
    {
        // The in-use flag is not looked at: a freed entity whose close was refused as busy still
        // has its file open.
        if (slot.first->IsValid() && slot.first->GetOpenedFile() == key)
            return true;
    }
    return false;
}

void CICDBManager::StaticInit()
{
    // Entities left from an earlier run are closed and deleted rather than leaked.
    Finalize();
}

void CICDBManager::Finalize()
{
    for (auto& slot : Slots())
        CloseDBEntity(slot.first.get());
    // Deleting an entity also lets go of a connection that was too busy to close above.
    Slots().clear();
}

} // namespace VornInfoCenter
