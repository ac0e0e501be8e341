/*
 * Keeps two maps in step, connection to name and name to connection, so that either side can be
 * looked up, and raises a generation number with each change.
 */
#include "krt/network/CKRTUserTable.h"

#include <stdexcept>

namespace VornEngine
{

void CKRTUserTable::Add(int connection, const std::string& name)
{
    // Both keys are tested before either map is written, so a throw leaves the table as it was.
    if (HasConnection(connection) || HasName(name))
        throw std::logic_error("duplicate value");
    m_byConnection[connection] = name;
    m_byName[name] = connection;
    ++m_generation;
}

const std::string& CKRTUserTable::GetName(int connection) const
{
    static const std::string none;
    const std::string* name = FindName(connection);
    return name != nullptr ? *name : none;
}

const std::string* CKRTUserTable::FindName(int connection) const
{
    auto it = m_byConnection.find(connection);
    return it != m_byConnection.end() ? &it->second : nullptr;
}

int CKRTUserTable::GetConnection(const std::string& name) const
{
    auto it = m_byName.find(name);
    return it != m_byName.end() ? it->second : -1;
}

void CKRTUserTable::RemoveConnection(int connection)
{
    auto it = m_byConnection.find(connection);
    if (it == m_byConnection.end())
        return;
    // The name is read through the iterator, so this erase must come before the one that ends it.
    m_byName.erase(it->second);
    m_byConnection.erase(it);
    ++m_generation;
}

void CKRTUserTable::Clear()
{
    m_byConnection.clear();
    m_byName.clear();
    ++m_generation;
}

} // namespace VornEngine
