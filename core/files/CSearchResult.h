#pragma once

#include <string>
#include <vector>

namespace VornEngine
{

// The paths a file search found, relative to its root, after skipping the first skipCount
// offers and stopping once maxCount are stored.
class CSearchResult
{
public:
    CSearchResult() = default;

    void Reset(const std::string& root, int subLevels, int maxCount, int skipCount);
    int GetNumOfResult() const { return static_cast<int>(m_items.size()); }
    // "" outside 0..count-1.
    std::string GetItem(int index) const;
    const std::string& GetRootPath() const { return m_root; }
    int GetSubLevels() const { return m_subLevels; }
    // Offers a found path; false tells the search to stop.
    bool AddResult(const std::string& path);
    // Clears the root and the list; keeps the limits.
    void Release();

private:
    std::string m_root;
    std::vector<std::string> m_items;
    int m_offered = 0;
    int m_subLevels = 0;
    int m_maxCount = 50;
    int m_skipCount = 0;
};

} // namespace VornEngine
