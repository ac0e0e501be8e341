#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace VornEngine
{

// A one-to-one map between a peer's connection indices and user names.
class CKRTUserTable
{
public:
    // Throws std::logic_error("duplicate value") when the index or the name is present.
    void Add(int connection, const std::string& name);
    bool HasConnection(int connection) const { return m_byConnection.count(connection) != 0; }
    bool HasName(const std::string& name) const { return m_byName.count(name) != 0; }
    // "" / -1 when absent.
    const std::string& GetName(int connection) const;
    int GetConnection(const std::string& name) const;
    // The name of a connection, or null: one lookup for "is it known, and who".
    const std::string* FindName(int connection) const;
    void RemoveConnection(int connection);
    void Clear();
    const std::map<int, std::string>& Entries() const { return m_byConnection; }
    // Changes with every change of the table, so that callers may keep what they looked up.
    uint64_t GetGeneration() const { return m_generation; }

private:
    std::map<int, std::string> m_byConnection;
    std::map<std::string, int> m_byName;
    uint64_t m_generation = 0;
};

} // namespace VornEngine
