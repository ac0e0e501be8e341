#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/files/CArchive.h"
#include "core/files/CSearchResult.h"
#include "core/files/FileHandle.h"

namespace VornEngine
{

class CVornFile;

// The ordered list of open archives: answers which archive holds a file for CVornFile, and
// searches files on disk or inside an archive.
class CFileManager
{
public:
    static CFileManager* GetInstance();
    ~CFileManager();

    // Opens a ".zip", ".pkg" or ".mpq" archive once; useRelativePath makes it answer only for
    // names under its own folder. A failed open is not kept, so a later call retries.
    bool OpenArchive(const std::string& name, bool useRelativePath = false);
    void CloseArchive(const std::string& name);
    int GetArchiveCount() const { return static_cast<int>(m_archives.size()); }

    // Asks the archives in opening order; true at the first that holds the name.
    bool OpenFile(const char* name, FileHandle& handle);
    bool DoesFileExist(const char* name);
    unsigned long GetFileSize(FileHandle& handle);
    bool ReadFile(FileHandle& handle, void* buffer, unsigned long length, unsigned long* read);
    bool CloseFile(FileHandle& handle);
    // OpenFile for reading the entry whole or streaming it: also false (the handle closed),
    // with a logged error naming archive and entry, when its declared size is above the
    // entry limit.
    bool OpenEntry(const char* name, FileHandle& handle, unsigned long& size);
    // The largest archive entry the file layer reads or copies: 512 MiB unless set.
    static void SetMaxEntrySize(uint64_t bytes);
    static uint64_t GetMaxEntrySize();
    void LoadFile(CVornFile* file, const char* name);

    // Searches root for pattern on disk (archive "") or in the named archive, down to
    // subLevels folders. Returns the shared result, which the next search overwrites.
    CSearchResult* SearchFiles(const std::string& root, const std::string& pattern,
                               const std::string& archive = std::string(), int subLevels = 0,
                               int maxCount = 50, int skipCount = 0);

private:
    CFileManager() = default;
    bool SearchDisk(const std::string& directory, const std::string& pattern, int levels);

    std::list<std::unique_ptr<CArchive>> m_archives;
    CSearchResult m_searchResult;
};

} // namespace VornEngine
