#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/files/FileHandle.h"

namespace VornEngine
{

class CSearchResult;

// One kind of archive that the file manager can search: 1 = the ".mpq" placeholder,
// 2 = zip and PKG (CZipArchive).
class CArchive
{
public:
    virtual ~CArchive() = default;
    virtual int GetArchiveType() const = 0;
    virtual bool Open(const std::string& name, int priority) = 0;
    virtual void Close() = 0;
    virtual bool DoesFileExist(const std::string& name) = 0;
    // Fills the handle's index and archive when the entry exists.
    virtual bool OpenFile(const char* name, FileHandle& handle) = 0;
    // The entry's uncompressed size.
    virtual unsigned long GetFileSize(FileHandle& handle) = 0;
    // Reads up to length bytes from the entry's start; read receives the count.
    virtual bool ReadFile(FileHandle& handle, void* buffer, unsigned long length,
                          unsigned long* read) = 0;
    virtual bool CloseFile(FileHandle& handle) = 0;
    // Hands the whole entry to sink in blocks, never holding it whole; false when the entry
    // cannot be read or sink answers false. By default the entry is read whole once.
    using BlockSink = std::function<bool(const char* data, size_t size)>;
    virtual bool StreamFile(FileHandle& handle, const BlockSink& sink);
    // Makes the archive answer only for names under its own folder (relative to the
    // working directory).
    virtual void SetBaseDirectory(const std::string& archiveName) = 0;
    virtual void FindFiles(CSearchResult& result, const std::string& root,
                           const std::string& pattern, int subLevels) = 0;

    // The name the archive was opened with.
    const std::string& GetArchiveName() const { return m_archiveName; }

protected:
    std::string m_archiveName;
};

// Stands for ".mpq" archives, which the engine does not read: it finds nothing.
class CMpqArchive : public CArchive
{
public:
    int GetArchiveType() const override { return 1; }
    bool Open(const std::string& name, int) override
    {
        m_archiveName = name;
        return false;
    }
    void Close() override {}
    bool DoesFileExist(const std::string&) override { return false; }
    bool OpenFile(const char*, FileHandle&) override { return false; }
    unsigned long GetFileSize(FileHandle&) override { return 0; }
    bool ReadFile(FileHandle&, void*, unsigned long, unsigned long*) override { return false; }
    bool CloseFile(FileHandle&) override { return false; }
    void SetBaseDirectory(const std::string&) override {}
    void FindFiles(CSearchResult&, const std::string&, const std::string&, int) override {}
};

} // namespace VornEngine
