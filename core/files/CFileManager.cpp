/*
 * Keeps the open archives in a list and passes each file request to them in that order. A
 * successful OpenFile leaves the answering archive in the handle, and the later size, read and
 * close calls go straight to that archive. OpenEntry adds the size limit held in FileState.
 * Searches fill one shared result, either from the disk by recursion or from a single named
 * archive.
 */
#include "core/files/CFileManager.h"

#include "core/files/FileState.h"

#include "core/files/CVornFile.h"
#include "core/files/CZipArchive.h"
#include "core/files/DiskFiles.h"
#include "core/files/FileState.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// Compares the last three characters only, so suffix must be three lower-case characters without
// the dot: "Data.ZIP" matches "zip". A shorter name is compared whole.
bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    const std::string tail = s.size() >= 3 ? s.substr(s.size() - 3) : s;
    std::string lower;
    for (char c : tail)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return lower == suffix;
}
} // namespace

CFileManager* CFileManager::GetInstance()
{
    static CFileManager instance;
    return &instance;
}

CFileManager::~CFileManager()
{
    for (auto& archive : m_archives)
        archive->Close();
}

bool CFileManager::OpenArchive(const std::string& name, bool useRelativePath)
{
    // Names are compared exactly, case included; a name already in the list succeeds without a
    // second open.
    for (const auto& archive : m_archives)
        if (archive->GetArchiveName() == name)
            return true;
    if (name.size() < 5)
        return true;
    std::unique_ptr<CArchive> archive;
    if (EndsWithNoCase(name, "mpq"))
        archive = std::make_unique<CMpqArchive>();
    else if (EndsWithNoCase(name, "zip") || EndsWithNoCase(name, "pkg"))
        archive = std::make_unique<CZipArchive>();
    else
        return false;
    // One more than the number of archives open: with two in the list, the new one gets 3.
    const int priority = static_cast<int>(m_archives.size()) + 1;
    // The ".mpq" placeholder opens nothing yet is kept, and finds nothing.
    const bool placeholder = archive->GetArchiveType() == 1;
    if (!archive->Open(name, priority) && !placeholder)
        return false; // not kept: a later open retries
    if (useRelativePath)
        archive->SetBaseDirectory(name);
    m_archives.push_back(std::move(archive));
    return true;
}

void CFileManager::CloseArchive(const std::string& name)
{
    for (auto it = m_archives.begin(); it != m_archives.end(); ++it)
    {
        if ((*it)->GetArchiveName() == name)
        {
            (*it)->Close();
            // Erasing destroys the archive and invalidates the iterator, so the loop must end
            // here.
            m_archives.erase(it);
            return;
        }
    }
}

bool CFileManager::OpenEntry(const char* name, FileHandle& handle, unsigned long& size)
{
    size = 0;
    if (!OpenFile(name, handle))
        return false;
    size = GetFileSize(handle);
    const uint64_t limit = GetMaxEntrySize();
    // A size equal to the limit still passes. On refusal the message is logged before CloseFile,
    // while the handle still names its archive.
    if (size <= limit)
        return true;
    OutputLog("error: entry %s of archive %s is refused: it unpacks to %lu bytes, more than the "
              "limit of %llu\r\n",
              name, handle.archive->GetArchiveName().c_str(), size,
              static_cast<unsigned long long>(limit));
    CloseFile(handle);
    size = 0;
    return false;
}

void CFileManager::SetMaxEntrySize(uint64_t bytes)
{
    FileState::Get().maxEntrySize = bytes;
}

uint64_t CFileManager::GetMaxEntrySize()
{
    return FileState::Get().maxEntrySize;
}

bool CFileManager::OpenFile(const char* name, FileHandle& handle)
{
    // Clears what an earlier open left, so a null name cannot leave the caller with an old entry.
    handle = FileHandle();
    if (name == nullptr)
        return false;
    bool askedPlaceholder = false;
    for (const auto& archive : m_archives)
    {
        if (archive->GetArchiveType() == 1)
        {
            // Every placeholder gives the same negative answer, so asking the first one is enough.
            if (askedPlaceholder)
                continue;
            askedPlaceholder = true;
        }
        if (archive->OpenFile(name, handle))
            return true;
    }
    // An archive that answered false may have written to the handle, so it is put back to its
    // default state.
    handle = FileHandle();
    return false;
}

bool CFileManager::DoesFileExist(const char* name)
{
    FileHandle handle;
    if (!OpenFile(name, handle))
        return false;
    CloseFile(handle);
    return true;
}

unsigned long CFileManager::GetFileSize(FileHandle& handle)
{
    return handle.archive != nullptr ? handle.archive->GetFileSize(handle) : 0;
}

bool CFileManager::ReadFile(FileHandle& handle, void* buffer, unsigned long length,
                            unsigned long* read)
{
    return handle.archive != nullptr && handle.archive->ReadFile(handle, buffer, length, read);
}

bool CFileManager::CloseFile(FileHandle& handle)
{
    return handle.archive != nullptr && handle.archive->CloseFile(handle);
}

void CFileManager::LoadFile(CVornFile* file, const char* name)
{
    if (file != nullptr)
        file->OpenFile(name, true, nullptr);
}

CSearchResult* CFileManager::SearchFiles(const std::string& root, const std::string& pattern,
                                         const std::string& archive, int subLevels, int maxCount,
                                         int skipCount)
{
    // Results are relative to the root taken as a folder.
    std::string dir = DiskFiles::ToSlashes(root);
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // Reset comes before the pattern check, so an empty pattern yields an empty result and not the
    // previous search's paths.
    m_searchResult.Reset(dir, subLevels, maxCount, skipCount);
    if (pattern.empty())
        return &m_searchResult;
    if (archive.empty())
    {
        SearchDisk(dir, pattern, subLevels);
        return &m_searchResult;
    }
    for (const auto& open : m_archives)
    {
        if (open->GetArchiveName() == archive)
        {
            open->FindFiles(m_searchResult, root, pattern, subLevels);
            return &m_searchResult;
        }
    }
    std::string path;
    // A zip that is not in the list is opened for this one search and never added. The result
    // stores its own strings, so they outlive the temporary archive.
    if (DiskFiles::Resolve(archive, path) && EndsWithNoCase(archive, "zip"))
    {
        CZipArchive temporary;
        if (temporary.Open(archive, 0))
            temporary.FindFiles(m_searchResult, root, pattern, subLevels);
        temporary.Close();
    }
    return &m_searchResult;
}

// Offers every match of directory + pattern, then enters sub-directories without a '.' in
// their names. False once the result refuses an offer.
bool CFileManager::SearchDisk(const std::string& directory, const std::string& pattern, int levels)
{
    const std::string full = DiskFiles::ToSlashes(directory + pattern);
    const size_t cut = full.rfind('/');
    const std::string dir = cut == std::string::npos ? "" : full.substr(0, cut + 1);
    for (const std::string& name : DiskFiles::List(dir, full.substr(dir.size()), false))
    {
        if (name[0] == '.')
            continue;
        // The false travels up through every level of the recursion and ends the whole search.
        if (!m_searchResult.AddResult(dir + name))
            return false;
    }
    // With levels 0 only the starting folder is listed; 1 adds its direct sub-folders.
    if (levels <= 0)
        return true;
    for (const std::string& name : DiskFiles::List(directory, "*.", true))
    {
        if (name[0] == '.')
            continue;
        // Recursion continues from directory, not dir, so the pattern's own folders are applied
        // afresh below each sub-folder. The added slash is needed because the pattern is appended
        // directly.
        if (!SearchDisk(directory + name + "/", pattern, levels - 1))
            return false;
    }
    return true;
}

} // namespace VornEngine
