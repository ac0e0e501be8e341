#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/ArchiveStream.h"
#include "core/files/CArchive.h"

namespace VornEngine
{

// Reads zip files and the engine's PKG archives: the directory is read once at open into a
// name-sorted table; entries are stored or deflated. Every size and offset of the directory
// is checked against the file, and a damaged archive is refused with a logged error.
class CZipArchive : public CArchive
{
public:
    CZipArchive();
    ~CZipArchive() override;

    int GetArchiveType() const override { return 2; }
    // A ".pkg" name opens as PKG; another name opens as zip when it exists, else the same
    // name with the extension "pkg" opens as PKG when that exists.
    bool Open(const std::string& name, int priority) override;
    void Close() override;
    bool DoesFileExist(const std::string& name) override;
    bool OpenFile(const char* name, FileHandle& handle) override;
    unsigned long GetFileSize(FileHandle& handle) override;
    bool ReadFile(FileHandle& handle, void* buffer, unsigned long length,
                  unsigned long* read) override;
    bool CloseFile(FileHandle& handle) override;
    bool StreamFile(FileHandle& handle, const BlockSink& sink) override;
    void SetBaseDirectory(const std::string& archiveName) override;
    void FindFiles(CSearchResult& result, const std::string& root, const std::string& pattern,
                   int subLevels) override;

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const std::string& GetEntryName(int index) const { return m_entries[index].name; }
    bool IsOpen() const { return m_opened; }

    // The zip-style pattern match of FindFiles ('*' stops at '.', '/' and '\\').
    static bool MatchPattern(const std::string& name, const std::string& pattern);

private:
    struct Entry
    {
        std::string name;
        uint64_t headerOffset = 0; // zip: the local header; resolved to dataOffset on first read
        uint64_t dataOffset = 0;
        bool dataOffsetKnown = false;
        uint16_t method = 0;
        uint32_t compressedSize = 0;
        uint32_t uncompressedSize = 0;
    };

    bool OpenZip();
    bool OpenPkg();
    int Lookup(const std::string& name);
    bool ResolveDataOffset(Entry& entry);
    // The handle's entry when its method is supported (else logged) and its data found.
    Entry* ReadableEntry(FileHandle& handle);
    bool CheckEntryBounds(const Entry& entry, uint64_t dataStart) const;
    void SortTable();
    bool Fail(const char* reason);
    bool InflateBlocks(const Entry& entry, const BlockSink& sink);
    bool Inflate(const Entry& entry, unsigned char* out, unsigned long length, unsigned long* read);

    int m_priority = 0;
    bool m_opened = false;
    ArchiveStream m_stream;
    std::vector<Entry> m_entries; // sorted by name
    bool m_ignoreCase = true;
    bool m_hasBaseDirectory = false;
    std::string m_baseDirectory;
    std::string m_comment;
    std::vector<unsigned char> m_scratch;
    void* m_inflater = nullptr; // z_stream, kept between reads
};

} // namespace VornEngine
