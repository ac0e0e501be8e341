#pragma once

#include <set>
#include <string>

namespace VornEngine
{

// Writes a zip archive for scripts: files, folders, or a whole folder tree found by a search.
class CZipWriter
{
public:
    // The result of ZipAdd when its source file cannot be read.
    static constexpr int kSourceNotFound = 512;

    // Creates the archive (replacing any old file); null when it cannot be created or lies
    // outside the working directory. Entries are never encrypted: a password is logged as
    // unsupported (the zip library's encryption does not read back in other tools).
    static CZipWriter* CreateZip(const char* fileName, const char* password);

    // Entry names are made relative and canonical ('/' separators, no drive, no leading '/',
    // "." and ".." resolved); a name whose ".." climbs above the root, or one already in the
    // archive, is refused with a logged error. Non-ASCII names are marked as UTF-8.

    // Adds a file read through CVornFile; 0 on success.
    int ZipAdd(const char* nameInZip, const char* sourceFile);
    // Adds a folder entry (a name ending in '/'); 0 on success.
    int ZipAddFolder(const char* nameInZip);
    // Adds the folder, then every file matching sourcePattern's file part under its directory
    // (down to subLevels folders) by its path relative to that directory. Returns 0.
    int AddDirectory(const char* destinationFolder, const char* sourcePattern, int subLevels);
    // Finishes the archive and deletes the writer.
    void close();

    bool IsValid() const { return m_zip != nullptr; }

private:
    CZipWriter() = default;
    ~CZipWriter();
    int AddBytes(const std::string& name, const char* data, unsigned size);

    void* m_zip = nullptr;
    std::set<std::string> m_names;
};

} // namespace VornEngine
