// Writing through CVornFile, and its static disk operations.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/files/FileState.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// StreamCopy holds one block of this size at a time when it copies from disk, so memory use stays
// at 1 MiB whatever the size of the file.
constexpr size_t kCopyBlock = size_t(1) << 20;

// Compares device and inode instead of the strings, so two spellings of one path, or two hard
// links to one file, count as the same file. If either path cannot be examined the answer is
// false.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

enum class Copy
{
    Done,
    Failed,
    NotStreamed, // neither a disk file nor an archive entry: the caller copies it whole
};

// Copies what reading `from` gives (by the disk-file priority) to the disk file `to` in
// blocks, so that neither a large disk file nor an archive entry is ever held whole.
Copy StreamCopy(const char* from, const std::string& to, const char* operation)
{
    // Names that start with ':' go back to the caller, which opens them through a CVornFile object
    // instead.
    if (from[0] == ':')
        return Copy::NotStreamed;
    const std::string name = DiskFiles::EngineName(from, false);
    std::string diskPath;
    const bool onDisk = DiskFiles::Resolve(name, diskPath) && DiskFiles::IsRegularFile(diskPath);
    CFileManager* manager = CFileManager::GetInstance();
    FileHandle handle;
    unsigned long size = 0;
    bool inArchive = false;
    // A negative disk priority asks the archives first even when a disk file exists, and falls
    // back to that file if no archive has the entry. With zero or more, the archives are asked
    // only when the disk has no such file.
    if (!onDisk || FileState::Get().diskPriority < 0)
    {
        inArchive = manager->OpenEntry(name.c_str(), handle, size);
        // A name the manager knows but could not open is a failure. A name it does not know either
        // is left to the caller's whole-file route.
        if (!inArchive && !onDisk)
            return manager->DoesFileExist(name.c_str()) ? Copy::Failed : Copy::NotStreamed;
    }
    std::string target;
    // Opening the target with O_TRUNC would empty the source before its first byte was read. The
    // caller's route has the content in memory before it writes, so copying a file onto itself
    // goes there. An entry from an archive needs no such check.
    if (!inArchive && DiskFiles::Resolve(to, target) && SameFile(diskPath, target))
        return Copy::NotStreamed;
    DiskFiles::MakeParentDirectories(to);
    const int fd = DiskFiles::OpenConfined(to, O_WRONLY | O_CREAT | O_TRUNC, operation);
    if (fd < 0)
    {
        // The entry was opened before the target, so this early exit has to close its handle as
        // well.
        if (inArchive)
            manager->CloseFile(handle);
        return Copy::Failed;
    }
    // A short write returns false, which ends the copy in both branches below.
    const auto sink = [fd](const char* data, size_t count)
    { return DiskFiles::WriteAll(fd, data, count) == count; };
    bool ok = true;
    if (inArchive)
    {
        ok = handle.archive->StreamFile(handle, sink);
        manager->CloseFile(handle);
    }
    else
    {
        const int in = ::open(diskPath.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<char> block(kCopyBlock);
        ok = in >= 0;
        // Offsets are passed explicitly, so the loop does not depend on the descriptor's own
        // position. A file of 2.5 MiB takes three reads that return data and a fourth that returns
        // 0 and ends the loop.
        for (uint64_t offset = 0; ok;)
        {
            const size_t got = DiskFiles::ReadAllAt(in, block.data(), block.size(), offset);
            if (got == 0)
                break;
            ok = sink(block.data(), got);
            offset += got;
        }
        if (in >= 0)
            ::close(in);
    }
    // The close comes first in the expression so that the descriptor is released even after a
    // failed copy. An error reported by close also counts, since a delayed write error can surface
    // there.
    ok = ::close(fd) == 0 && ok;
    // A copy that broke off leaves no partial file behind.
    if (!ok && DiskFiles::Resolve(to, target))
        ::unlink(target.c_str());
    return ok ? Copy::Done : Copy::Failed;
}
} // namespace

// The write permission is checked before any directory is made, so a refused name leaves nothing
// on disk. On success the file is open for writing, empty and positioned at 0.
bool CVornFile::CreateNewFile(const char* name, bool makeDirectories)
{
    if (name == nullptr)
        return false;
    const std::string path = DiskFiles::EngineName(name, true);
    if (!DiskFiles::IsWritePathAllowed(path, "file creation"))
        return false;
    if (makeDirectories)
        DiskFiles::MakeParentDirectories(path);
    if (!OpenFile(path.c_str(), false, nullptr))
        return false;
    // OpenFile may have opened a file that already has content. Without the cut, writing 10 bytes
    // over an old file of 50 would leave 40 old bytes behind them.
    if (::ftruncate(m_handle.index, 0) != 0)
        return false;
    ::lseek(m_handle.index, 0, SEEK_SET);
    m_pos = 0;
    return true;
}

// Returns the number of bytes that reached the file, which can be less than n, and moves m_pos by
// that number. A file not opened for writing, null data or a count of zero or less gives 0.
int CVornFile::write(const void* data, int n)
{
    if (!(m_flags & kWriting) || data == nullptr || n <= 0)
        return 0;
    const int done = static_cast<int>(DiskFiles::WriteAll(
        m_handle.index, static_cast<const char*>(data), static_cast<size_t>(n)));
    m_pos += static_cast<unsigned>(done);
    return done;
}

// A positive n is taken as given, without looking for a terminator, so s must hold at least n
// bytes. Zero or a negative n means the whole terminated string.
int CVornFile::WriteString(const char* s, int n)
{
    if (s == nullptr)
        return 0;
    return write(s, n > 0 ? n : static_cast<int>(std::strlen(s)));
}

int CVornFile::WriteString(const std::string& s)
{
    return write(s.data(), static_cast<int>(s.size()));
}

int CVornFile::WriteFormated(const char* format, ...)
{
    if (!(m_flags & kWriting) || format == nullptr)
        return 0;
    char text[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n < 0)
        return 0;
    // vsnprintf returns the length the full text would have had. A text of 2000 characters is
    // therefore written as its first 1023, because the last byte of the buffer holds the
    // terminator.
    if (n >= static_cast<int>(sizeof(text)))
        n = static_cast<int>(sizeof(text)) - 1;
    return write(text, n);
}

// Cuts or extends the file at the descriptor's current offset, so the usual order is
// SetFilePointer first and then this call.
bool CVornFile::SetEndOfFile()
{
    if (!(m_flags & kWriting))
        return false;
    const off_t at = ::lseek(m_handle.index, 0, SEEK_CUR);
    return at >= 0 && ::ftruncate(m_handle.index, at) == 0;
}

// Returns the new absolute offset and keeps m_pos equal to it. A failed seek gives -1 and leaves
// m_pos alone, while a file not open for writing or an unknown method gives 0, which is also the
// result of seeking to the start.
int CVornFile::SetFilePointer(int distance, int method)
{
    if (!(m_flags & kWriting))
        return 0;
    int whence;
    switch (method)
    {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        OutputLog("error: unknown SetFilePointer() move method\r\n");
        return 0;
    }
    const off_t at = ::lseek(m_handle.index, distance, whence);
    if (at < 0)
        return -1;
    m_pos = static_cast<unsigned>(at);
    return static_cast<int>(at);
}

bool CVornFile::DoesFileExist(const char* name, bool searchArchives)
{
    if (name == nullptr)
        return false;
    const std::string path = DiskFiles::EngineName(name, false);
    auto onDisk = [&path]()
    {
        if (path.find_first_of("*?") != std::string::npos)
        {
            const size_t cut = path.rfind('/');
            const std::string dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
            return !DiskFiles::List(dir, path.substr(dir.size()), false).empty();
        }
        std::string resolved;
        return DiskFiles::Resolve(path, resolved);
    };
    if (!searchArchives)
        return onDisk();
    CFileManager* manager = CFileManager::GetInstance();
    // The priority decides only which side is asked first. The answer is the same either way,
    // because the other side is asked whenever the first says no.
    if (GetDiskFilePriority() >= 0)
        return onDisk() || manager->DoesFileExist(path.c_str());
    return manager->DoesFileExist(path.c_str()) || onDisk();
}

bool CVornFile::CreateDirectoryA(const char* path)
{
    if (path == nullptr)
        return false;
    const std::string p = DiskFiles::EngineName(path, true);
    if (!DiskFiles::IsWritePathAllowed(p, "directory creation"))
        return false;
    return DiskFiles::MakeParentDirectories(p);
}

bool CVornFile::MakeDirectoryFromFilePath(const char* filePath)
{
    return CreateDirectoryA(filePath);
}

// Both names must pass the write check, since a move removes the source as well as creating the
// target. Parent directories are not created here, and rename() fails if the two paths lie on
// different file systems.
bool CVornFile::MoveFileA(const char* from, const char* to)
{
    if (from == nullptr || to == nullptr)
        return false;
    if (!DiskFiles::IsWritePathAllowed(from, "move") || !DiskFiles::IsWritePathAllowed(to, "move"))
        return false;
    std::string source;
    if (!DiskFiles::Resolve(from, source))
        return false;
    const std::string target = DiskFiles::ResolveForCreate(to);
    std::string existing;
    // rename() would replace an existing file without an error, so this test has to come before
    // it.
    if (DiskFiles::Resolve(target, existing))
        return false; // like the original platform, a move never replaces a file
    return std::rename(source.c_str(), target.c_str()) == 0;
}

bool CVornFile::CopyFileA(const char* from, const char* to, bool overwrite)
{
    if (from == nullptr || to == nullptr)
        return false;
    if (!DiskFiles::IsWritePathAllowed(to, "copy"))
        return false;
    // Looks at the disk only: an archive entry with the target's name does not block the copy.
    if (!overwrite && DoesFileExist(to, false))
        return false;
    const Copy streamed = StreamCopy(from, to, "copy");
    if (streamed != Copy::NotStreamed)
        return streamed == Copy::Done;
    // Reached when StreamCopy declined, for example because source and target are the same file.
    // The constructor loads the source into memory first, and only then is the target written.
    CVornFile source(from);
    if (source.getBuffer() == nullptr)
        return false;
    return source.ExtractFileToDisk(to, true);
}

// The copy gets the full name plus ".bak", so "a.txt" becomes "a.txt.bak". An earlier backup of
// that name is overwritten.
bool CVornFile::BackupFile(const char* name)
{
    if (name == nullptr)
        return false;
    const std::string target = std::string(name) + ".bak";
    if (!DiskFiles::IsWritePathAllowed(target, "backup"))
        return false;
    const Copy streamed = StreamCopy(name, target, "backup");
    if (streamed != Copy::NotStreamed)
        return streamed == Copy::Done;
    CVornFile source(name);
    if (source.getBuffer() == nullptr)
        return false;
    return source.ExtractFileToDisk(target, true);
}

// Deletes the regular files that match the pattern in one directory and returns how many were
// really removed. Directories that match are skipped, and a file that cannot be unlinked is just
// not counted.
int CVornFile::DeleteFileA(const std::string& pattern)
{
    if (pattern.find(':') != std::string::npos)
    {
        OutputLog("security alert: some one is telling the engine to delete a file %s which is "
                  "not allowed\r\n",
                  pattern.c_str());
        return 0;
    }
    const std::string p = DiskFiles::EngineName(pattern, true);
    if (!DiskFiles::IsWritePathAllowed(p, "delete"))
        return 0;
    const size_t cut = p.rfind('/');
    const std::string dir = cut == std::string::npos ? "" : p.substr(0, cut + 1);
    std::string resolvedDir;
    if (!dir.empty() && !DiskFiles::Resolve(dir, resolvedDir))
        return 0;
    // The names from List are appended directly, so the directory has to end in a slash. An empty
    // one stays empty, which makes the paths relative to the working directory.
    if (!resolvedDir.empty() && resolvedDir.back() != '/')
        resolvedDir += '/';
    int count = 0;
    for (const std::string& name : DiskFiles::List(dir, p.substr(dir.size()), false))
    {
        const std::string path = resolvedDir + name;
        if (DiskFiles::IsRegularFile(path) && ::unlink(path.c_str()) == 0)
            ++count;
    }
    return count;
}

int CVornFile::DeleteTempFile(const std::string& pattern)
{
    return DeleteFileA("temp/" + pattern);
}

// A file that could not be loaded gives 0, which is also the checksum of empty data, so 0 alone
// does not prove a failure.
unsigned long CVornFile::CRC32(const char* name)
{
    CVornFile file(name);
    if (file.getBuffer() == nullptr)
        return 0;
    return ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(file.getBuffer()),
                   file.getSize());
}

bool CVornFile::ExtractFileToDisk(const std::string& path, bool overwrite)
{
    if (!DiskFiles::IsWritePathAllowed(path, "extraction"))
        return false;
    const std::string p = DiskFiles::ToSlashes(path);
    DiskFiles::MakeParentDirectories(p);
    std::string existing;
    if (!overwrite && DiskFiles::Resolve(p, existing))
        return false;
    // With no buffer loaded the size is forced to 0, so the result is an empty file and m_size is
    // not trusted on its own.
    return DiskFiles::WriteWhole(p, m_buffer, m_buffer != nullptr ? m_size : 0);
}

void CVornFile::SetExtractFileProperty(bool extract)
{
    FileState::Get().extractOnOpen = extract;
}
bool CVornFile::GetExtractFileProperty()
{
    return FileState::Get().extractOnOpen;
}
// The setting sits in the shared FileState and so applies to later lookups of all CVornFile
// objects. Only its sign matters to the code here: zero or more puts the disk first, below zero
// the archives.
void CVornFile::SetDiskFilePriority(int priority)
{
    FileState::Get().diskPriority = priority;
}
int CVornFile::GetDiskFilePriority()
{
    return FileState::Get().diskPriority;
}

} // namespace VornEngine
