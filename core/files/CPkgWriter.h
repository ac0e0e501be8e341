#pragma once

#include <string>
#include <vector>

namespace VornEngine
{

// Writes the engine's PKG archives (the layout is in PkgFormat.h).
class CPkgWriter
{
public:
    // Adds an entry from bytes in memory; compress stores it raw-deflated.
    void AddData(const std::string& nameInPkg, const std::string& bytes, bool compress = true);
    // Adds an entry read through CVornFile (disk, archives or resources). False when the
    // source cannot be read.
    bool AddFile(const std::string& nameInPkg, const char* sourceFile, bool compress = true);
    // Writes the archive; the entries are sorted by lower-cased name. False when the file
    // cannot be written or the archive exceeds the format's 32-bit offsets.
    bool Save(const char* fileName) const;

private:
    struct Entry
    {
        std::string name;
        std::string data;
        unsigned short method = 0;
        unsigned uncompressedSize = 0;
    };
    std::vector<Entry> m_entries;
};

} // namespace VornEngine
