/*
 * Reads zip and pkg archives through one table of entries. Open picks the format, checks the
 * directory against the file size and fills the table, which is kept sorted by name because Lookup
 * searches it by halves. A FileHandle holds just an index into that table, so it is meaningful
 * only until the archive is closed or reopened. ReadFile unpacks an entry into one buffer, while
 * StreamFile passes it block by block to a sink. All reads share one stream, and ReadFile also
 * reuses a scratch buffer and an inflater between calls, so calls on one archive must not overlap.
 */
#include "core/files/CZipArchive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

#include "core/files/CSearchResult.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/files/PkgFormat.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// The bytes "PK" plus a two-byte record type, read as little-endian numbers.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// Sizes of the fixed parts of the three records. Names, extra fields and comments follow them and
// vary in length.
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
// Deflate cannot expand data by more than about 1032 to 1; a larger claim is damage.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Streamed entries go through blocks of this size.
constexpr size_t kStreamBlock = size_t(1) << 20;

// Changes A to Z only and leaves other bytes alone, independent of the locale. Table names and
// search keys both go through it, which is what makes them comparable.
void LowerAscii(std::string& s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
}

// Ignores case whatever m_ignoreCase says. A string shorter than the prefix does not match.
bool EqualsPrefixNoCase(const std::string& s, const std::string& prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

z_stream* Stream(void* p)
{
    return static_cast<z_stream*>(p);
}
} // namespace

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive()
{
    Close();
    // Inflate creates the inflater on first use and Close keeps it for the next archive, so it is
    // released here. inflateEnd has to run before the delete, since it frees the state zlib hangs
    // on the object.
    if (m_inflater != nullptr)
    {
        inflateEnd(Stream(m_inflater));
        delete Stream(m_inflater);
    }
}

// Drops a half-read table and closes the stream, so no entry of a damaged archive can be found. It
// always returns false, which lets the parsers end with "return Fail(...)".
bool CZipArchive::Fail(const char* reason)
{
    OutputLog("error: damaged archive %s: %s\r\n", m_archiveName.c_str(), reason);
    m_entries.clear();
    m_stream.Close();
    m_opened = false;
    return false;
}

// The extension chooses the format. A name ending in "pkg" is read as pkg and any other existing
// file as zip. If that file is missing, the same name with "pkg" is tried, so a request for
// "data.zip" can open "data.pkg".
bool CZipArchive::Open(const std::string& name, int priority)
{
    // Clears the table and comment of an earlier archive, since the parsers append to m_entries.
    Close();
    m_archiveName = name;
    m_priority = priority;
    const std::string ext = CVornFile::GetFileExtension(name);
    std::string lowerExt = ext;
    LowerAscii(lowerExt);
    std::string path;
    if (lowerExt == "pkg")
        m_opened = m_stream.Open(name) && OpenPkg();
    else if (DiskFiles::Resolve(name, path))
        m_opened = m_stream.Open(name) && OpenZip();
    else
    {
        const std::string pkg = CVornFile::ChangeFileExtension(name, "pkg");
        if (pkg != name && DiskFiles::Resolve(pkg, path))
            m_opened = m_stream.Open(pkg) && OpenPkg();
    }
    return m_opened;
}

// shrink_to_fit is there to give the memory back, as clear() alone keeps the capacity of both
// vectors.
void CZipArchive::Close()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_comment.clear();
    m_stream.Close();
    m_scratch.clear();
    m_scratch.shrink_to_fit();
    m_opened = false;
}

bool CZipArchive::CheckEntryBounds(const Entry& entry, uint64_t dataStart) const
{
    const uint64_t size = m_stream.GetSize();
    // Comparing with the remaining size - dataStart, after dataStart is known to fit, avoids a sum
    // that could wrap around.
    if (dataStart > size || entry.compressedSize > size - dataStart)
        return false;
    // The claimed size drives an allocation before the read: bound it by what the
    // compressed bytes can hold (unreadable methods included).
    if (entry.method != 0 &&
        entry.uncompressedSize >
            static_cast<uint64_t>(entry.compressedSize) * kMaxDeflateRatio + 64)
        return false;
    // A stored entry is copied byte for byte, so it cannot be longer than the data it has in the
    // file.
    if (entry.method == 0 && entry.uncompressedSize > entry.compressedSize)
        return false;
    return true;
}

bool CZipArchive::OpenZip()
{
    const uint64_t fileSize = m_stream.GetSize();
    if (fileSize < kEndSize)
        return Fail("no end of central directory");
    unsigned char end[kEndSize];
    // Without an archive comment the end record is exactly the last 22 bytes, so that place is
    // tried before the search.
    uint64_t endPos = fileSize - kEndSize;
    if (!m_stream.ReadExact(endPos, end, kEndSize))
        return Fail("cannot read the end record");
    if (ReadU32(end) != kEndSignature)
    {
        // A comment follows the end record: search backwards for its signature.
        const size_t tail = static_cast<size_t>(std::min<uint64_t>(fileSize, kEndSize + 65535));
        std::vector<unsigned char> bytes(tail);
        if (!m_stream.ReadExact(fileSize - tail, bytes.data(), tail))
            return Fail("cannot read the end record");
        bool found = false;
        // Runs from the last place where a whole record still fits down to 0, so the signature
        // nearest the end wins. With a tail of 100 bytes the first index tested is 78, and 78 + 22
        // = 100 keeps the memcpy inside the buffer.
        for (size_t i = tail - kEndSize + 1; i-- > 0;)
        {
            if (ReadU32(&bytes[i]) == kEndSignature)
            {
                std::memcpy(end, &bytes[i], kEndSize);
                endPos = fileSize - tail + i;
                found = true;
                break;
            }
        }
        if (!found)
            return Fail("no end of central directory");
    }
    const uint16_t count = ReadU16(end + 8);
    const uint32_t dirSize = ReadU32(end + 12);
    const uint32_t dirOffset = ReadU32(end + 16);
    const uint16_t commentLength = ReadU16(end + 20);
    if (commentLength > 0)
    {
        m_comment.resize(commentLength);
        // The second resize cuts the comment to the bytes really read, so a truncated one is kept
        // short and does not fail the archive.
        m_comment.resize(m_stream.ReadAt(endPos + kEndSize, &m_comment[0], commentLength));
    }
    // These limits also keep the two subtractions below from wrapping.
    if (dirSize > endPos || static_cast<uint64_t>(dirOffset) + dirSize > endPos)
        return Fail("central directory lies outside the file");
    // Data put in front of the archive shifts every offset by the same amount.
    const uint64_t dirStart = endPos - dirSize;
    // With the end record at 1100, a directory of 200 bytes and a recorded offset of 800, the
    // directory really starts at 900 and the shift is 100.
    const uint64_t shift = dirStart - dirOffset;
    // Tested before the reserve, so the count cannot ask for more entries than the directory has
    // room for.
    if (static_cast<uint64_t>(count) * kCentralSize > dirSize)
        return Fail("entry count does not fit the central directory");
    std::vector<unsigned char> dir(dirSize);
    if (!m_stream.ReadExact(dirStart, dir.data(), dirSize))
        return Fail("cannot read the central directory");
    m_entries.reserve(count);
    size_t p = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        // p never exceeds dirSize, because each record is checked in full before p moves past it.
        // The subtraction therefore cannot wrap, and the size test guards the signature read after
        // it.
        if (dirSize - p < kCentralSize || ReadU32(&dir[p]) != kCentralSignature)
            return Fail("bad central directory record");
        const unsigned char* r = &dir[p];
        const size_t nameLength = ReadU16(r + 28);
        const size_t extraLength = ReadU16(r + 30);
        const size_t recordCommentLength = ReadU16(r + 32);
        const size_t recordSize = kCentralSize + nameLength + extraLength + recordCommentLength;
        if (dirSize - p < recordSize)
            return Fail("central directory record runs past its end");
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(r + kCentralSize), nameLength);
        if (m_ignoreCase)
            LowerAscii(entry.name);
        entry.method = ReadU16(r + 10);
        entry.compressedSize = ReadU32(r + 20);
        entry.uncompressedSize = ReadU32(r + 24);
        entry.headerOffset = ReadU32(r + 42) + shift;
        // This is a first check that uses the name length of the central record. ResolveDataOffset
        // repeats it with the real start of the data once the local header has been read.
        if (!CheckEntryBounds(entry, entry.headerOffset + kLocalSize + nameLength))
            return Fail("entry size or offset lies outside the file");
        m_entries.push_back(std::move(entry));
        p += recordSize;
    }
    SortTable();
    return true;
}

bool CZipArchive::OpenPkg()
{
    const uint64_t fileSize = m_stream.GetSize();
    unsigned char header[28];
    if (!m_stream.ReadExact(0, header, 8) || std::memcmp(header, ".pkg", 4) != 0)
    {
        OutputLog("VornEngine PKG archiver file header is incorrect.\r\n");
        return Fail("bad header");
    }
    if (ReadU32(header + 4) >= 2)
    {
        OutputLog("VornEngine PKG archiver version is newer than supported \r\n");
        return Fail("unsupported version");
    }
    uint64_t pos = 24;
    unsigned char word[4];
    if (!m_stream.ReadExact(pos, word, 4))
        return Fail("truncated header");
    // Skips a block whose length is stored at offset 24. If the length is 10, the entry count is
    // at 24 + 4 + 10 = 38 and the directory starts at 42.
    pos += 4 + static_cast<uint64_t>(ReadU32(word));
    if (!m_stream.ReadExact(pos, word, 4))
        return Fail("truncated header");
    pos += 4;
    const uint32_t count = ReadU32(word);
    // Each entry takes at least 16 bytes.
    if (count > (fileSize - pos) / 16)
        return Fail("entry count does not fit the file");
    // The directory is read in one piece: at most 16 + 65535 bytes per entry, and the file.
    const uint64_t most =
        std::min<uint64_t>(fileSize - pos, static_cast<uint64_t>(count) * (16 + 65535));
    std::vector<unsigned char> dir(static_cast<size_t>(most));
    if (!m_stream.ReadExact(pos, dir.data(), dir.size()))
        return Fail("cannot read the directory");
    m_entries.reserve(count);
    size_t p = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (dir.size() - p < 2)
            return Fail("directory runs past the end of the file");
        const size_t nameLength = ReadU16(&dir[p]);
        // A record is 2 bytes of name length, the name, and 14 bytes for the method, both sizes
        // and the offset.
        if (dir.size() - p < 2 + nameLength + 14)
            return Fail("directory runs past the end of the file");
        const char* name = reinterpret_cast<const char*>(&dir[p + 2]);
        const unsigned char* r = &dir[p + 2 + nameLength];
        Entry entry;
        entry.name.assign(name, nameLength);
        entry.method = ReadU16(r);
        entry.compressedSize = ReadU32(r + 2);
        entry.uncompressedSize = ReadU32(r + 6);
        // The stored offset is XORed with a key computed from the name. The key is taken from the
        // raw bytes in the directory, not from entry.name, which may be lowercased below.
        entry.dataOffset = ReadU32(r + 10) ^ PkgOffsetKey(name, nameLength);
        // The offset points straight at the data, so ResolveDataOffset returns at once and looks
        // for no local header.
        entry.dataOffsetKnown = true;
        if (m_ignoreCase)
            LowerAscii(entry.name);
        if (!CheckEntryBounds(entry, entry.dataOffset))
            return Fail("entry size or offset lies outside the file");
        m_entries.push_back(std::move(entry));
        p += 2 + nameLength + 14;
    }
    // The writer keeps the table sorted; a table that is not is sorted rather than searched
    // wrongly.
    SortTable();
    return true;
}

// Has to run after the names are lowercased, since that can change their order. The stable sort
// keeps entries with equal names in directory order, and Lookup then finds the first of them.
void CZipArchive::SortTable()
{
    auto less = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), less))
        std::stable_sort(m_entries.begin(), m_entries.end(), less);
}

// Returns the index in m_entries, or -1. With the base directory "packs/" the name
// "Packs/tex/a.png" is searched as "tex/a.png", and a name outside that directory is not found at
// all.
int CZipArchive::Lookup(const std::string& name)
{
    std::string key = DiskFiles::ToSlashes(name);
    if (m_hasBaseDirectory)
    {
        if (!EqualsPrefixNoCase(key, m_baseDirectory))
            return -1;
        key.erase(0, m_baseDirectory.size());
    }
    if (m_ignoreCase)
        LowerAscii(key);
    // lower_bound gives the first name not less than the key, which may be a different name, so
    // equality is tested afterwards.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& e, const std::string& k) { return e.name < k; });
    if (it == m_entries.end() || it->name != key)
        return -1;
    return static_cast<int>(it - m_entries.begin());
}

bool CZipArchive::DoesFileExist(const std::string& name)
{
    return Lookup(name) >= 0;
}

// A missing or null name sets the index to -1, which the other methods reject, and leaves
// handle.archive as it was.
bool CZipArchive::OpenFile(const char* name, FileHandle& handle)
{
    handle.index = name != nullptr ? Lookup(name) : -1;
    if (handle.index < 0)
        return false;
    handle.archive = this;
    return true;
}

// An invalid handle gives 0, the same as an empty entry.
unsigned long CZipArchive::GetFileSize(FileHandle& handle)
{
    if (handle.index < 0 || handle.index >= GetEntryCount())
        return 0;
    return m_entries[static_cast<size_t>(handle.index)].uncompressedSize;
}

// An open handle owns nothing in the archive, so closing it only makes the index invalid.
bool CZipArchive::CloseFile(FileHandle& handle)
{
    handle.index = -1;
    return true;
}

// Finds where the data of a zip entry begins, on its first read, so that opening an archive does
// not have to visit each local header. A success is remembered in the entry; a failure is not, and
// the next read tries again.
bool CZipArchive::ResolveDataOffset(Entry& entry)
{
    if (entry.dataOffsetKnown)
        return true;
    // The local header's own name and extra lengths decide where the data starts; they
    // need not equal the central directory's.
    unsigned char local[kLocalSize];
    if (!m_stream.ReadExact(entry.headerOffset, local, kLocalSize) ||
        ReadU32(local) != kLocalSignature)
    {
        OutputLog("error: damaged archive %s: bad local header of %s\r\n", m_archiveName.c_str(),
                  entry.name.c_str());
        return false;
    }
    // With a header at 1000, a name of 8 bytes and an extra field of 20, the data starts at 1000 +
    // 30 + 8 + 20 = 1058.
    entry.dataOffset = entry.headerOffset + kLocalSize + ReadU16(local + 26) + ReadU16(local + 28);
    if (!CheckEntryBounds(entry, entry.dataOffset))
    {
        OutputLog("error: damaged archive %s: data of %s lies outside the file\r\n",
                  m_archiveName.c_str(), entry.name.c_str());
        return false;
    }
    entry.dataOffsetKnown = true;
    return true;
}

// The common gate of ReadFile and StreamFile: checks the index, the method (0 is stored, 8 is
// deflate) and the data offset. Entries with other methods stay in the table, so they can be found
// and sized but not read. The pointer is good only while m_entries does not change.
CZipArchive::Entry* CZipArchive::ReadableEntry(FileHandle& handle)
{
    if (handle.index < 0 || handle.index >= GetEntryCount())
        return nullptr;
    Entry& entry = m_entries[static_cast<size_t>(handle.index)];
    if (entry.method != 0 && entry.method != 8)
    {
        OutputLog("file %s has unsupported compression method: \n", entry.name.c_str());
        return nullptr;
    }
    return ResolveDataOffset(entry) ? &entry : nullptr;
}

// Handles keep no read position, so each call starts at the first byte of the entry. A length
// beyond the entry is reduced to its size.
bool CZipArchive::ReadFile(FileHandle& handle, void* buffer, unsigned long length,
                           unsigned long* read)
{
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr && length > 0)
        return false;
    Entry* readable = ReadableEntry(handle);
    if (readable == nullptr)
        return false;
    const Entry& entry = *readable;
    if (entry.method == 0)
    {
        const size_t want =
            static_cast<size_t>(std::min<unsigned long>(length, entry.uncompressedSize));
        const size_t got = m_stream.ReadAt(entry.dataOffset, buffer, want);
        if (read != nullptr)
            *read = got;
        return true;
    }
    return Inflate(entry, static_cast<unsigned char*>(buffer), length, read);
}

bool CZipArchive::Inflate(const Entry& entry, unsigned char* out, unsigned long length,
                          unsigned long* read)
{
    try
    {
        // All compressed bytes are loaded even if only part of the output is wanted. The buffer
        // keeps its capacity for later calls.
        m_scratch.resize(entry.compressedSize);
    }
    catch (const std::bad_alloc&)
    {
        OutputLog("Not enough memory for decompressing %s\n", entry.name.c_str());
        return false;
    }
    const size_t got = m_stream.ReadAt(entry.dataOffset, m_scratch.data(), entry.compressedSize);
    if (m_inflater == nullptr)
    {
        z_stream* z = new z_stream();
        // Negative window bits select raw deflate data without a zlib header or checksum, which is
        // how these archives store it.
        if (inflateInit2(z, -MAX_WBITS) != Z_OK)
        {
            delete z;
            OutputLog("Error decompressing %s\n", entry.name.c_str());
            return false;
        }
        m_inflater = z;
    }
    z_stream* z = Stream(m_inflater);
    // Makes the kept inflater ready for a new stream and sets total_out back to 0, which *read
    // relies on below.
    inflateReset(z);
    z->next_in = m_scratch.data();
    z->avail_in = static_cast<uInt>(got);
    const unsigned long want = std::min<unsigned long>(length, entry.uncompressedSize);
    z->next_out = out;
    z->avail_out = static_cast<uInt>(want);
    // Z_FINISH is right only when the output has room for the complete entry. Asking for 100 bytes
    // of a 5000-byte entry takes the other path, where a full output buffer is the normal end.
    const bool whole = want == entry.uncompressedSize;
    int rc = inflate(z, whole ? Z_FINISH : Z_SYNC_FLUSH);
    if (read != nullptr)
        *read = z->total_out;
    if (rc == Z_STREAM_END)
        return true;
    // A part of the entry asked for: done once the output is full.
    if (!whole && z->avail_out == 0 && (rc == Z_OK || rc == Z_BUF_ERROR))
        return true;
    OutputLog("Error decompressing %s\n", entry.name.c_str());
    return false;
}

// Passes the entry to the sink in order, at most 1 MiB at a time, and stops when the sink returns
// false. An empty stored entry succeeds without a call to the sink. The handle stays open, so
// closing it is up to the caller.
bool CZipArchive::StreamFile(FileHandle& handle, const BlockSink& sink)
{
    Entry* readable = ReadableEntry(handle);
    if (readable == nullptr)
        return false;
    const Entry& entry = *readable;
    if (entry.method == 8)
        return InflateBlocks(entry, sink);
    std::vector<char> block(std::min<size_t>(entry.uncompressedSize, kStreamBlock));
    for (uint64_t done = 0; done < entry.uncompressedSize;)
    {
        const size_t want =
            static_cast<size_t>(std::min<uint64_t>(block.size(), entry.uncompressedSize - done));
        if (!m_stream.ReadExact(entry.dataOffset + done, block.data(), want) ||
            !sink(block.data(), want))
            return false;
        done += want;
    }
    return true;
}

// Uses its own inflater and buffers, so the memory needed does not grow with the entry. Blocks
// already handed over cannot be taken back on a later failure, so the caller has to discard them,
// as StreamCopy does by deleting its target.
bool CZipArchive::InflateBlocks(const Entry& entry, const BlockSink& sink)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
    {
        OutputLog("Error decompressing %s\n", entry.name.c_str());
        return false;
    }
    std::vector<unsigned char> in(kStreamBlock / 4), out(kStreamBlock);
    uint64_t read = 0;
    int rc = Z_OK;
    bool ok = true;
    while (ok && rc != Z_STREAM_END)
    {
        // New input is read only when the last block is used up, because inflate may fill the
        // output many times from one input block. Once the input has run out, inflate can make no
        // progress, and its error ends the loop.
        if (z.avail_in == 0 && read < entry.compressedSize)
        {
            const size_t want =
                static_cast<size_t>(std::min<uint64_t>(in.size(), entry.compressedSize - read));
            z.avail_in =
                static_cast<uInt>(m_stream.ReadAt(entry.dataOffset + read, in.data(), want));
            z.next_in = in.data();
            read += z.avail_in;
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t produced = out.size() - z.avail_out;
        // A damaged stream, one that stops short (no progress: Z_BUF_ERROR) or more output
        // than declared.
        ok = (rc == Z_OK || rc == Z_STREAM_END) && z.total_out <= entry.uncompressedSize;
        if (ok && produced > 0)
            ok = sink(reinterpret_cast<const char*>(out.data()), produced);
    }
    // A stream can end properly and still be shorter than declared, which also counts as damage.
    ok = ok && z.total_out == entry.uncompressedSize;
    inflateEnd(&z);
    if (!ok)
        OutputLog("Error decompressing %s\n", entry.name.c_str());
    return ok;
}

// Lookup expects names below the archive's own directory: "packs/main.zip" sets the base to
// "packs/". A name without a slash, or one of 256 characters or more, leaves no base, and names
// are then searched as given.
void CZipArchive::SetBaseDirectory(const std::string& archiveName)
{
    m_hasBaseDirectory = false;
    m_baseDirectory.clear();
    if (archiveName.size() >= 256)
    {
        OutputLog("zip file name is too long: %s \r\n", archiveName.c_str());
        return;
    }
    const std::string name = DiskFiles::ToSlashes(archiveName);
    const size_t cut = name.rfind('/');
    if (cut == std::string::npos)
        return;
    m_baseDirectory = name.substr(0, cut + 1);
    m_hasBaseDirectory = true;
}

bool CZipArchive::MatchPattern(const std::string& name, const std::string& pattern)
{
    size_t i = 0, j = 0;
    while (i < name.size() && j < pattern.size())
    {
        if (pattern[j] == '*')
        {
            const char c = name[i];
            if (c == '.' || c == '/' || c == '\\')
                ++j; // the '*' ends here; c meets the next pattern character
            else
                ++i;
            continue;
        }
        if (name[i] == pattern[j])
        {
            ++i;
            ++j;
            continue;
        }
        if (pattern[j] == '.')
        {
            ++i;
            ++j;
        }
        break;
    }
    // The name can end while the pattern still stands on a final '*'. That star may match nothing,
    // so "a*" accepts both "a" and "abc".
    if (i == name.size() && j + 1 == pattern.size() && pattern[j] == '*')
        ++j;
    return i == name.size() && j == pattern.size();
}

void CZipArchive::FindFiles(CSearchResult& result, const std::string& root,
                            const std::string& pattern, int subLevels)
{
    if (subLevels > 0)
        OutputLog("warning: CZipArchive::FindFiles only support nSubLevel=0. Hence sub folders "
                  "are ignored.\n");
    std::string full = root;
    if (!full.empty() && full.back() != '/' && full.back() != '\\')
        full += '/';
    full += pattern;
    full = DiskFiles::ToSlashes(full);
    if (m_ignoreCase)
        LowerAscii(full);
    for (const Entry& entry : m_entries)
        if (MatchPattern(entry.name, full) && !result.AddResult(entry.name))
            return;
}

} // namespace VornEngine
