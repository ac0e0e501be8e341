/*
 * Opens a regular file through the engine's path lookup, keeps its descriptor and measured size,
 * and serves positioned reads clamped to that size.
 */
#include "core/files/ArchiveStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/DiskFiles.h"

namespace VornEngine
{

ArchiveStream::~ArchiveStream()
{
    Close();
}

bool ArchiveStream::Open(const std::string& name)
{
    Close();
    std::string path;
    if (name.empty() || !DiskFiles::Resolve(name, path))
        return false;
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat st;
    // A directory can also be opened read-only, so the type is checked; Close then gives back the
    // descriptor.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        Close();
        return false;
    }
    m_size = static_cast<uint64_t>(st.st_size);
    m_name = name;
    return true;
}

void ArchiveStream::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_name.clear();
}

size_t ArchiveStream::ReadAt(uint64_t offset, void* buffer, size_t count) const
{
    if (m_fd < 0 || offset >= m_size)
        return 0;
    // The subtraction cannot wrap, as offset is below m_size here: size 100, offset 90 and count
    // 20 give 10.
    if (count > m_size - offset)
        count = static_cast<size_t>(m_size - offset);
    return DiskFiles::ReadAllAt(m_fd, static_cast<char*>(buffer), count, offset);
}

} // namespace VornEngine
