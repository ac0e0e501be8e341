/*
 * Keeps a window of a search's hits: every offer is counted, but only those past the skipped ones
 * are stored, as paths relative to the root.
 */
#include "core/files/CSearchResult.h"

#include "core/files/CVornFile.h"

namespace VornEngine
{

void CSearchResult::Reset(const std::string& root, int subLevels, int maxCount, int skipCount)
{
    m_root = root;
    m_items.clear();
    m_offered = 0;
    m_subLevels = subLevels;
    m_maxCount = maxCount;
    m_skipCount = skipCount;
}

std::string CSearchResult::GetItem(int index) const
{
    if (index < 0 || index >= GetNumOfResult())
        return std::string();
    return m_items[static_cast<size_t>(index)];
}

bool CSearchResult::AddResult(const std::string& path)
{
    ++m_offered;
    if (m_offered <= m_skipCount)
        return true;
    // Widened so the sum cannot overflow. With skip 2 and maximum 3, offers 3 to 5 are stored and
    // the sixth is refused.
    if (static_cast<long long>(m_offered) > static_cast<long long>(m_skipCount) + m_maxCount)
        return false;
    m_items.push_back(CVornFile::GetRelativePath(path, m_root));
    return true;
}

void CSearchResult::Release()
{
    m_root.clear();
    m_items.clear();
    m_offered = 0;
}

} // namespace VornEngine
