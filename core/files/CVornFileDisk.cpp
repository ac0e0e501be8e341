// Writing through CVornFile, and its static disk operations.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/files/FileState.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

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
    if (::ftruncate(m_handle.index, 0) != 0)
        return false;
    ::lseek(m_handle.index, 0, SEEK_SET);
    m_pos = 0;
    return true;
}

int CVornFile::write(const void* data, int n)
{
    if (!(m_flags & kWriting) || data == nullptr || n <= 0)
        return 0;
    const int done = static_cast<int>(DiskFiles::WriteAll(
        m_handle.index, static_cast<const char*>(data), static_cast<size_t>(n)));
    m_pos += static_cast<unsigned>(done);
    return done;
}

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
    if (n >= static_cast<int>(sizeof(text)))
        n = static_cast<int>(sizeof(text)) - 1;
    return write(text, n);
}

bool CVornFile::SetEndOfFile()
{
    if (!(m_flags & kWriting))
        return false;
    const off_t at = ::lseek(m_handle.index, 0, SEEK_CUR);
    return at >= 0 && ::ftruncate(m_handle.index, at) == 0;
}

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
    if (!overwrite && DoesFileExist(to, false))
        return false;
    CVornFile source(from);
    if (source.getBuffer() == nullptr)
        return false;
    return source.ExtractFileToDisk(to, true);
}

bool CVornFile::BackupFile(const char* name)
{
    if (name == nullptr)
        return false;
    const std::string target = std::string(name) + ".bak";
    if (!DiskFiles::IsWritePathAllowed(target, "backup"))
        return false;
    CVornFile source(name);
    if (source.getBuffer() == nullptr)
        return false;
    return source.ExtractFileToDisk(target, true);
}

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
void CVornFile::SetDiskFilePriority(int priority)
{
    FileState::Get().diskPriority = priority;
}
int CVornFile::GetDiskFilePriority()
{
    return FileState::Get().diskPriority;
}

} // namespace VornEngine
