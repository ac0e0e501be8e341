/*
 * Holds a file's bytes in one buffer and serves reads from it through a byte position and a
 * separate bit buffer. OpenFile first closes what was open, then picks embedded data, a disk file
 * for writing, or reading, where disk and archives are tried in the configured order. The flags
 * record end of file, buffer ownership and an open write handle. close acts on those flags, so
 * whatever sets the buffer or the handle must set them to match.
 */
#include "core/files/CVornFile.h"

#include <cstring>
#include <new>

#include "core/files/CFileLogger.h"
#include "core/files/CFileManager.h"
#include "core/files/DiskFiles.h"
#include "core/files/FileState.h"
#include "platform/log/OutputLog.h"
#include "resources/EmbeddedResource.h"

namespace VornEngine
{
namespace
{
constexpr size_t kMaxPath = 259;
} // namespace

CVornFile::CVornFile() = default;

CVornFile::CVornFile(char* buffer, int size)
    : m_flags(0), m_buffer(buffer), m_size(size > 0 ? static_cast<unsigned>(size) : 0)
{
    if (buffer == nullptr || size <= 0)
        m_flags = kEof;
}

CVornFile::CVornFile(const char* name)
{
    OpenFile(name, true, nullptr);
}

CVornFile::CVornFile(const char* name, const char* relativeTo)
{
    if (!OpenFile(name, true, nullptr) && relativeTo != nullptr)
        OpenFile(name, true, relativeTo);
}

CVornFile::~CVornFile()
{
    close();
}

bool CVornFile::OpenFile(const char* name, bool read, const char* relativeTo)
{
    close();
    if (name == nullptr)
        return false;
    if (read && name[0] == ':')
    {
        m_fileName = name;
        const EmbeddedResource* r = FindEmbeddedResource(name + 1);
        if (r == nullptr)
            return false;
        m_buffer = reinterpret_cast<char*>(r->data);
        m_size = static_cast<unsigned>(r->size);
        // Without kOwnsBuffer, close leaves the embedded data alone instead of deleting it.
        m_flags = 0;
        return true;
    }
    std::string path = DiskFiles::EngineName(name, !read);
    if (relativeTo != nullptr)
    {
        std::string base = DiskFiles::EngineName(relativeTo, false);
        // Only the folder of relativeTo is used: "ui/main.txt" with name "a.png" gives "ui/a.png".
        // Without a slash the name stays as it is.
        const size_t cut = base.rfind('/');
        base = cut == std::string::npos ? std::string() : base.substr(0, cut + 1);
        if (!base.empty())
        {
            path = base + path;
            if (path.size() > kMaxPath)
                path.resize(kMaxPath);
        }
    }
    m_fileName = path;
    if (!read)
    {
        if (!DiskFiles::IsWritePathAllowed(path, "writing"))
            return false;
        // kWriting is added only once the open succeeds, so close never releases a handle that was
        // not obtained.
        m_flags = kEof | kOwnsBuffer;
        if (!DiskFiles::OpenForWrite(path, m_handle.index))
            return false;
        m_flags |= kWriting;
        return true;
    }
    return OpenForReading(path);
}

bool CVornFile::OpenForReading(const std::string& name)
{
    m_flags = kEof | kOwnsBuffer;
    // Zero or above asks the disk first, a negative value the archives; the second source is tried
    // only when the first fails.
    const int priority = FileState::Get().diskPriority;
    bool ok = false;
    if (priority >= 0)
        ok = ReadFromDisk(name) || ReadFromArchives(name);
    else
        ok = ReadFromArchives(name) || ReadFromDisk(name);
    if (!ok)
        return false;
    CFileLogger::GetInstance()->AddFile(name.c_str(), true);
    if (FileState::Get().extractOnOpen)
        ExtractCopy();
    // An empty file still opens: both loaders clear kEof, and a later read that comes up short
    // sets it.
    return !isEof();
}

bool CVornFile::ReadFromDisk(const std::string& name)
{
    std::string path;
    char* buffer = nullptr;
    size_t size = 0;
    if (!DiskFiles::Resolve(name, path) || !DiskFiles::ReadWhole(path, buffer, size))
        return false;
    // The buffer now belongs to this object, and close frees it with delete[], so it must come
    // from new[].
    m_buffer = buffer;
    m_size = static_cast<unsigned>(size);
    m_pos = 0;
    m_flags = kOwnsBuffer;
    return true;
}

bool CVornFile::ReadFromArchives(const std::string& name)
{
    CFileManager* manager = CFileManager::GetInstance();
    FileHandle handle;
    unsigned long size = 0;
    if (!manager->OpenEntry(name.c_str(), handle, size))
        return false;
    // One spare byte keeps a NUL after the text, for callers that parse it in place.
    char* buffer = new (std::nothrow) char[size + 1];
    if (buffer == nullptr)
    {
        OutputLog("error: not enough memory to read %s (%lu bytes) from archive %s\r\n",
                  name.c_str(), size, handle.archive->GetArchiveName().c_str());
        manager->CloseFile(handle);
        return false;
    }
    unsigned long got = 0;
    const bool ok = manager->ReadFile(handle, buffer, size, &got);
    manager->CloseFile(handle);
    if (!ok)
    {
        delete[] buffer;
        return false;
    }
    buffer[got] = '\0';
    m_buffer = buffer;
    // The size is the count actually read, which may be below the declared size.
    m_size = static_cast<unsigned>(got);
    m_pos = 0;
    m_flags = kOwnsBuffer;
    return true;
}

void CVornFile::ExtractCopy()
{
    const std::string target = FileState::Get().extractPrefix + m_fileName;
    std::string existing;
    // A copy already on disk is kept, so repeated opens do not write it again.
    if (DiskFiles::Resolve(target, existing))
        return;
    ExtractFileToDisk(target, false);
}

// Returns the object to its empty state, so a second call finds nothing to release. m_fileName is
// kept and still tells which file was last named.
void CVornFile::close()
{
    if (m_flags & kWriting)
        DiskFiles::Close(m_handle.index);
    m_handle = FileHandle();
    if ((m_flags & kOwnsBuffer) && m_buffer != nullptr)
        delete[] m_buffer;
    m_buffer = nullptr;
    m_pos = 0;
    m_size = 0;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_flags = kEof | kOwnsBuffer;
}

void CVornFile::GiveupBufferOwnership()
{
    // Fetch the pointer with getBuffer before calling close, which forgets it whether or not it is
    // owned.
    m_flags &= static_cast<unsigned char>(~kOwnsBuffer);
}

void CVornFile::UpdateEof()
{
    if (m_pos >= m_size)
        m_flags |= kEof;
    else
        m_flags &= static_cast<unsigned char>(~kEof);
}

unsigned CVornFile::read(void* dst, unsigned n)
{
    if (isEof() || m_buffer == nullptr || (m_flags & kWriting))
        return 0;
    unsigned count = n;
    if (m_pos >= m_size)
        count = 0;
    else if (m_size - m_pos < n)
        count = m_size - m_pos;
    if (count > 0)
        std::memcpy(dst, m_buffer + m_pos, count);
    // The position stops at the end of the buffer, so getPointer stays inside it.
    m_pos += count;
    // Reading exactly the remaining bytes does not set the flag: on a 4-byte file read(4) returns
    // 4 with kEof clear, and the next read returns 0 and sets it. seek to the end sets it at once.
    if (count < n)
        m_flags |= kEof;
    return count;
}

void CVornFile::seek(int pos)
{
    if (m_flags & kWriting)
        return;
    m_pos = pos < 0 ? 0 : static_cast<unsigned>(pos);
    if (m_pos > m_size)
        m_pos = m_size;
    UpdateEof();
}

void CVornFile::seekRelative(int delta)
{
    // Computed in 64 bits and clamped, so a large delta cannot overflow before seek limits it to
    // the buffer.
    const long long target = static_cast<long long>(m_pos) + delta;
    seek(target < 0 ? 0 : (target > 0x7fffffff ? 0x7fffffff : static_cast<int>(target)));
}

int CVornFile::GetNextLine(char* out, int capacity)
{
    if (out == nullptr || capacity <= 0)
        return 0;
    for (;;)
    {
        int n = 0;
        bool sawBreak = false;
        while (m_pos < m_size)
        {
            const char c = m_buffer[m_pos];
            // A whole run of break characters is consumed at once, which covers "\r\n" and blank
            // lines alike.
            if (c == '\r' || c == '\n')
            {
                sawBreak = true;
                ++m_pos;
                continue;
            }
            // The character stays unread for the next pass or call: with capacity 4, "abcdef"
            // comes back as "abc" and then "def".
            if (sawBreak || n >= capacity - 1)
                break;
            out[n++] = c;
            ++m_pos;
        }
        out[n] = '\0';
        if (n > 0 && !(n >= 2 && out[0] == '-' && out[1] == '-'))
        {
            UpdateEof();
            return n;
        }
        if (m_pos >= m_size)
        {
            out[0] = '\0';
            UpdateEof();
            return 0;
        }
    }
}

unsigned CVornFile::readUBits(int n)
{
    if (n <= 0)
        return 0;
    // The result holds 32 bits; a wider request would shift past them.
    if (n > 32)
        n = 32;
    // Past the end the missing bits read as 0, and kEof is not touched.
    auto nextByte = [this]() -> unsigned
    {
        if (m_pos < m_size && m_buffer != nullptr)
            return static_cast<unsigned char>(m_buffer[m_pos++]);
        return 0;
    };
    if (m_bitCount == 0)
    {
        m_bitBuffer = nextByte();
        m_bitCount = 8;
    }
    unsigned result = 0;
    unsigned wanted = static_cast<unsigned>(n);
    // Takes all the bits left in the current byte, then loads the next. For bytes A5 3C,
    // readUBits(12) first puts A5 above the 4 bits still wanted, giving A50, then adds the upper
    // half of 3C for A53. The lower half, C, stays for the next call.
    while (wanted > m_bitCount)
    {
        wanted -= m_bitCount;
        result |= m_bitBuffer << wanted;
        m_bitBuffer = nextByte();
        m_bitCount = 8;
    }
    m_bitCount -= wanted;
    result |= m_bitBuffer >> m_bitCount;
    m_bitBuffer &= (1u << m_bitCount) - 1u;
    return result;
}

int CVornFile::readSBits(int n)
{
    unsigned value = readUBits(n);
    // Copies the sign bit upwards: the 5 bits 11101 are 29 and become -3. A width of 32 is left
    // out because it needs no extension and shifting by 32 is undefined.
    if (n > 0 && n < 32 && (value & (1u << (n - 1))))
        value |= ~0u << n;
    return static_cast<int>(value);
}

// Drops the unused bits of the current byte. m_pos already stands after that byte, so the next
// read of either kind starts on a whole byte.
void CVornFile::synchBits()
{
    m_bitBuffer = 0;
    m_bitCount = 0;
}

} // namespace VornEngine
