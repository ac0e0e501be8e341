/*
 * Serves decoded pictures from one process-wide map guarded by a mutex, so that repeated requests
 * for an unchanged file skip both reading and decoding. A request first compares the file's disk
 * stamp with the stored one; if that settles nothing, the bytes are read and hashed, and decoding
 * happens just when the hash differs. Afterwards the stamp and use counter are renewed and the
 * least recently used entries are dropped until the byte limit holds. The byte total must change
 * together with the entries, as eviction relies on it.
 */
#include "models/vornx/CharPictureCache.h"

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/files/FileState.h"
#include "platform/image/ImageOps.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace VornEngine
{
namespace
{

// What tells a disk file's versions apart without reading it.
struct DiskStamp
{
    int64_t size = -1, mtime = 0, ctime = 0;
    uint64_t inode = 0, device = 0;
    bool operator==(const DiskStamp& o) const
    {
        return size == o.size && mtime == o.mtime && ctime == o.ctime && inode == o.inode &&
               device == o.device;
    }
};

// A file written this recently may be written again within the clock's step, unseen by its
// time.
constexpr int64_t kRacyNanoseconds = 1000000000;

struct Entry
{
    CachedPicture picture;
    // Real files have a size of 0 or more, so the default stamp equals none of them.
    DiskStamp stamp; // size -1: not a disk file
    size_t hash = 0;
    uint64_t lastUse = 0;
};

struct Cache
{
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    size_t bytes = 0;
    uint64_t clock = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

int64_t Nanoseconds(const timespec& t)
{
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The stamp of the disk file CVornFile would read for the name; false when it would read an
// archive or an embedded resource, or nothing.
bool StampOf(const std::string& file, DiskStamp& out)
{
    if (FileState::Get().diskPriority < 0 || file.empty() || file[0] == ':')
        return false;
    std::string path;
    struct stat st;
    if (!DiskFiles::Resolve(DiskFiles::EngineName(file, false), path) ||
        ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    out.size = int64_t(st.st_size);
    out.mtime = Nanoseconds(st.st_mtim);
    out.ctime = Nanoseconds(st.st_ctim);
    out.inode = uint64_t(st.st_ino);
    out.device = uint64_t(st.st_dev);
    return true;
}

// A modification time in the future gives a negative age and counts as racy too, so such a file is
// read on each request.
bool IsRacy(const DiskStamp& stamp)
{
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return now - stamp.mtime < kRacyNanoseconds;
}

size_t Bytes(const CachedPicture& p)
{
    return p.argb.data.empty() ? 0 : p.argb.data[0].size();
}

void Decode(CVornFile& file, CachedPicture& out)
{
    // Cleared first, so that a failed decode leaves an empty picture, which Get stores and reports
    // as null.
    out = CachedPicture();
    Image decoded;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(file.getBuffer()), file.getSize(), decoded,
                     nullptr) ||
        decoded.width == 0 || decoded.height == 0)
        return;
    if (decoded.format == PixelFormat::A8R8G8B8)
        out.argb = std::move(decoded);
    else if (!ConvertToArgb(decoded, out.argb))
        return;
    // Only the top level is painted.
    out.argb.data.resize(1);
    out.argb.levels = 1;
    out.argb.faces = 1;
    out.opaque = true;
    const std::vector<uint8_t>& pixels = out.argb.data[0];
    // Alpha is the fourth byte of a pixel, hence the start at 3; the first value below 255 ends
    // the scan.
    for (size_t i = 3; i < pixels.size() && out.opaque; i += 4)
        out.opaque = pixels[i] == 255;
}

// Scans the whole map for each victim. The entry named by keep is passed over, even when it alone
// exceeds the limit, because Get is about to return a pointer into it.
void Evict(Cache& cache, const std::string& keep)
{
    while (cache.bytes > CharPictureCache::kMaxBytes && cache.entries.size() > 1)
    {
        auto oldest = cache.entries.end();
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->first != keep &&
                (oldest == cache.entries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == cache.entries.end())
            return;
        cache.bytes -= Bytes(oldest->second.picture);
        cache.entries.erase(oldest);
    }
}

} // namespace

const CachedPicture* CharPictureCache::Get(const std::string& file)
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const std::string key = CVornFile::ToCanonicalFilePath(file);
    DiskStamp stamp;
    // The stamp is taken before the bytes are read: if the file changes in between, the older
    // stamp is stored and the next request sees a mismatch.
    const bool onDisk = StampOf(key, stamp);
    auto found = cache.entries.find(key);
    if (found != cache.entries.end() && onDisk && found->second.stamp == stamp && !IsRacy(stamp))
    {
        found->second.lastUse = ++cache.clock;
        // A file that failed to decode is remembered as well, so it gives null here without
        // another attempt.
        return found->second.picture.argb.data.empty() ? nullptr : &found->second.picture;
    }
    CVornFile read(key.c_str());
    if (!read.getBuffer())
    {
        // An entry whose file can no longer be read is dropped, its bytes subtracted while the
        // picture still exists.
        if (found != cache.entries.end())
        {
            cache.bytes -= Bytes(found->second.picture);
            cache.entries.erase(found);
        }
        return nullptr;
    }
    const size_t hash =
        std::hash<std::string_view>()(std::string_view(read.getBuffer(), read.getSize()));
    Entry& entry = found != cache.entries.end() ? found->second : cache.entries[key];
    // Equal hashes keep the decoded picture, so a file that was merely touched costs a read but no
    // decode. A new entry is empty and subtracts 0 bytes below.
    if (found == cache.entries.end() || entry.hash != hash)
    {
        cache.bytes -= Bytes(entry.picture);
        Decode(read, entry.picture);
        cache.bytes += Bytes(entry.picture);
        entry.hash = hash;
    }
    entry.stamp = onDisk ? stamp : DiskStamp();
    entry.lastUse = ++cache.clock;
    Evict(cache, key);
    // Map entries keep their address when others are inserted, but the lock ends here, so the
    // pointer holds just until the next Get or Clear on whatever thread.
    return entry.picture.argb.data.empty() ? nullptr : &entry.picture;
}

void CharPictureCache::Clear()
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.clear();
    cache.bytes = 0;
}

} // namespace VornEngine
