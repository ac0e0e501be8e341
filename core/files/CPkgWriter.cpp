/*
 * Collects entries in memory, each deflated or stored as it is added, and writes the archive in
 * one pass. Save sorts pointers to the entries, works out where the data will start, builds the
 * directory with final offsets, and then writes header, directory and data. Directory and data
 * must follow the same sorted order, because the offsets are running sums.
 */
#include "core/files/CPkgWriter.h"

#include <algorithm>
#include <cstdint>
#include <zlib.h>

#include "core/files/CVornFile.h"
#include "core/files/PkgFormat.h"

namespace VornEngine
{
namespace
{
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// Low byte first, whatever the machine's byte order: 0x1234 is written as 34 12.
void PutU16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

bool Deflate(const std::string& in, std::string& out)
{
    z_stream z{};
    // Negative window bits make zlib emit a raw deflate stream, without its header and checksum.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // Room for the worst case lets a single deflate call with Z_FINISH complete the stream; any
    // other result makes the caller store the bytes as they are.
    out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}
} // namespace

void CPkgWriter::AddData(const std::string& nameInPkg, const std::string& bytes, bool compress)
{
    Entry entry;
    entry.name = CVornFile::ToCanonicalFilePath(nameInPkg, false);
    entry.uncompressedSize = static_cast<unsigned>(bytes.size());
    // Deflated data is kept only when it is smaller. Empty input deflates to more than 0 bytes, so
    // it is stored with method 0.
    if (compress && Deflate(bytes, entry.data) && entry.data.size() < bytes.size())
    {
        entry.method = 8;
    }
    else
    {
        entry.data = bytes;
        entry.method = 0;
    }
    m_entries.push_back(std::move(entry));
}

bool CPkgWriter::AddFile(const std::string& nameInPkg, const char* sourceFile, bool compress)
{
    CVornFile source(sourceFile);
    if (source.getBuffer() == nullptr)
        return false;
    AddData(nameInPkg, std::string(source.getBuffer(), source.getSize()), compress);
    return true;
}

bool CPkgWriter::Save(const char* fileName) const
{
    std::vector<const Entry*> sorted;
    for (const Entry& e : m_entries)
        sorted.push_back(&e);
    // The stable sort keeps names that differ only in case in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry* a, const Entry* b)
                     { return Lower(a->name) < Lower(b->name); });
    std::string header = ".pkg";
    PutU32(header, 1);
    header.append(16, '\0');
    PutU32(header, 0); // no skipped block
    PutU32(header, static_cast<uint32_t>(sorted.size()));
    uint64_t directorySize = 0;
    // The fixed part is 2 + 2 + 4 + 4 + 4 = 16 bytes beside the name. The header takes 32, so one
    // entry with a 10-character name puts the first data byte at 32 + 26 = 58.
    for (const Entry* e : sorted)
        directorySize += 16 + std::min<size_t>(e->name.size(), 65535);
    uint64_t offset = header.size() + directorySize;
    std::string directory;
    for (const Entry* e : sorted)
    {
        const std::string name = e->name.substr(0, 65535);
        if (offset + e->data.size() > 0xffffffffu)
            return false;
        PutU16(directory, static_cast<uint32_t>(name.size()));
        directory += name;
        PutU16(directory, e->method);
        PutU32(directory, static_cast<uint32_t>(e->data.size()));
        PutU32(directory, e->uncompressedSize);
        // The key is computed from the name as written, after the cut to 65535 bytes, so it can be
        // derived again from the directory alone.
        PutU32(directory, static_cast<uint32_t>(offset) ^ PkgOffsetKey(name.data(), name.size()));
        offset += e->data.size();
    }
    // The file is created only after every offset has fitted, so an archive that is too large
    // leaves an existing file untouched.
    CVornFile file;
    if (fileName == nullptr || !file.CreateNewFile(fileName, true))
        return false;
    bool ok = file.WriteString(header) == static_cast<int>(header.size()) &&
              file.WriteString(directory) == static_cast<int>(directory.size());
    for (const Entry* e : sorted)
        ok = ok &&
             (e->data.empty() || file.WriteString(e->data) == static_cast<int>(e->data.size()));
    file.close();
    return ok;
}

} // namespace VornEngine
