/*
 * Builds a zip on disk through minizip. CreateZip checks the path, makes its folders and opens the
 * archive; the entries of ZipAdd, ZipAddFolder and AddDirectory are then all written by AddBytes,
 * one whole entry per call. m_names holds the canonical names taken so far, so a duplicate is
 * recognised even when it is spelled differently. close() must come last: it deletes the writer,
 * and the destructor has minizip write the central directory that readers need to find the
 * entries.
 */
#include "core/files/CZipWriter.h"

#include <ctime>
#include <vector>
#include <zip.h>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// Uses local time, since a zip's DOS time stamp carries no zone. dosDate stays 0, which makes
// minizip compute the stamp from tmz_date; the month stays zero-based there, while the year is
// given in full, so a tm_year of 100 becomes 2000.
zip_fileinfo NowInfo()
{
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    info.tmz_date.tm_sec = static_cast<uInt>(t.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(t.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(t.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(t.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(t.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(t.tm_year + 1900);
    return info;
}

// minizip opens the archive through this, so that a link at the archive's name is never
// followed; every other file operation is stdio's.
voidpf OpenArchiveFile(voidpf, const void* fileName, int)
{
    // false selects truncation, not append: minizip seeks back to an entry's local header to fill
    // in its checksum and sizes, and a descriptor in append mode would put those bytes at the end
    // of the file.
    return DiskFiles::OpenConfinedStream(static_cast<const char*>(fileName), false, "zip creation");
}

// A name relative to the archive's root in canonical form: '/' separators, no drive, no
// leading '/', "." and ".." resolved; false when ".." climbs above the root.
bool CanonicalEntryName(const std::string& given, std::string& out)
{
    // For example, "C:\Data\.\a.txt" becomes "C:/Data/./a.txt", loses "C:" and comes out as
    // "Data/a.txt"; letter case is kept.
    std::string name = DiskFiles::ToSlashes(given);
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        name.erase(0, 2);
    return DiskFiles::CanonicalRelativePath(name, out);
}

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}
} // namespace

CZipWriter* CZipWriter::CreateZip(const char* fileName, const char* password)
{
    if (fileName == nullptr)
        return nullptr;
    const std::string path = DiskFiles::ToSlashes(fileName);
    // This check has to precede MakeParentDirectories, which creates folders without confining the
    // path itself.
    if (!DiskFiles::IsWritePathAllowed(path, "zip creation"))
        return nullptr;
    DiskFiles::MakeParentDirectories(path);
    zlib_filefunc64_def files;
    fill_fopen64_filefunc(&files);
    files.zopen64_file = OpenArchiveFile;
    void* zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &files);
    if (zip == nullptr)
    {
        OutputLog("error: unable to create the zip file %s\r\n", path.c_str());
        return nullptr;
    }
    CZipWriter* writer = new CZipWriter();
    writer->m_zip = zip;
    if (password != nullptr && password[0] != '\0')
        OutputLog("warning: zip passwords are not supported; %s is written unencrypted\r\n",
                  path.c_str());
    return writer;
}

CZipWriter::~CZipWriter()
{
    if (m_zip != nullptr)
        zipClose(static_cast<zipFile>(m_zip), nullptr);
}

int CZipWriter::AddBytes(const std::string& given, const char* data, unsigned size)
{
    if (m_zip == nullptr)
        return ZIP_PARAMERROR;
    std::string name;
    if (!CanonicalEntryName(given, name) || name.empty())
    {
        OutputLog("error: zip entry name %s refused: it leads out of the archive's folder\r\n",
                  given.c_str());
        return ZIP_PARAMERROR;
    }
    // insert both tests and records the name. "a/b" and "a\.\b" give the same key, whereas a
    // folder "a/" and a file "a" count as different names.
    if (!m_names.insert(name).second)
    {
        OutputLog("error: zip entry name %s refused: the archive already holds %s\r\n",
                  given.c_str(), name.c_str());
        return ZIP_PARAMERROR;
    }
    zip_fileinfo info = NowInfo();
    const bool folder = name.back() == '/';
    // Bit 11: the name is UTF-8. Made on Unix (so that readers take the name as it is, not
    // as a DOS code page), with the Unix modes and the DOS folder bit.
    const uLong flags = IsAscii(name) ? 0 : 0x800;
    const uLong madeBy = (3 << 8) | 20;
    info.external_fa = folder ? (uLong(040755) << 16) | 0x10 : uLong(0100644) << 16;
    // Folders are stored (method 0) and files deflated; the negative window size selects raw
    // deflate without a zlib header, as the zip format requires. Zip64 is requested only when size
    // reaches 0xffffffff, the value that the 32-bit size fields reserve as a marker.
    int rc = zipOpenNewFileInZip4_64(
        static_cast<zipFile>(m_zip), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
        folder ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
        Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, flags, size >= 0xffffffffu ? 1 : 0);
    if (rc != ZIP_OK)
        return rc;
    if (size > 0)
        rc = zipWriteInFileInZip(static_cast<zipFile>(m_zip), data, size);
    // The entry is closed even after a failed write, so that minizip is not left with an open
    // entry; the write's error takes precedence over the result of closing.
    const int closeRc = zipCloseFileInZip(static_cast<zipFile>(m_zip));
    return rc != ZIP_OK ? rc : closeRc;
}

int CZipWriter::ZipAdd(const char* nameInZip, const char* sourceFile)
{
    if (nameInZip == nullptr || sourceFile == nullptr)
        return ZIP_PARAMERROR;
    CVornFile source(sourceFile);
    if (source.getBuffer() == nullptr)
        return kSourceNotFound;
    return AddBytes(DiskFiles::ToSlashes(nameInZip), source.getBuffer(), source.getSize());
}

int CZipWriter::ZipAddFolder(const char* nameInZip)
{
    if (nameInZip == nullptr)
        return ZIP_PARAMERROR;
    std::string name;
    // A name that climbs above the root is not refused here; it goes on to AddBytes, which logs
    // it. Returning on an empty canonical name also ensures that name.back() below has a character
    // to look at.
    if (CanonicalEntryName(nameInZip, name) && name.empty())
        return ZIP_OK; // the archive's root needs no entry
    name = DiskFiles::ToSlashes(nameInZip);
    if (name.back() != '/')
        name += '/';
    return AddBytes(name, nullptr, 0);
}

int CZipWriter::AddDirectory(const char* destinationFolder, const char* sourcePattern,
                             int subLevels)
{
    std::string destination = destinationFolder != nullptr ? destinationFolder : "";
    if (!destination.empty() && destination.back() != '/' && destination.back() != '\\')
        destination += '/';
    const std::string pattern = sourcePattern != nullptr ? sourcePattern : "";
    const std::string sourceDirectory = CVornFile::GetParentDirectoryFromPath(pattern, 0);
    const std::string filePattern = CVornFile::GetFileName(pattern);
    if (ZipAddFolder(destination.c_str()) != ZIP_OK)
        OutputLog("warning: unable to add folder %s to zip. \n", destination.c_str());
    CSearchResult* result = CFileManager::GetInstance()->SearchFiles(sourceDirectory, filePattern,
                                                                     "", subLevels, 10000000, 0);
    for (int i = 0; i < result->GetNumOfResult(); ++i)
    {
        const std::string path = result->GetItem(i);
        const std::string target = destination + path;
        // A result without an extension is taken as a folder and gets only an entry, with no data.
        if (CVornFile::GetFileExtension(path).empty())
        {
            if (ZipAddFolder(target.c_str()) != ZIP_OK)
                OutputLog("warning: unable to add folder %s to zip. \n", target.c_str());
            continue;
        }
        const std::string source = sourceDirectory + path;
        int rc = ZipAdd(target.c_str(), source.c_str());
        if (rc == kSourceNotFound)
        {
            // A file held open elsewhere may still be copied and added from the copy.
            const std::string copy = source + ".temp";
            if (CVornFile::CopyFileA(source.c_str(), copy.c_str(), true))
            {
                rc = ZipAdd(target.c_str(), copy.c_str());
                if (CVornFile::DeleteFileA(copy) != 1)
                    OutputLog("warning: unable to delete temp file %s during zipping \n",
                              copy.c_str());
            }
            else
            {
                OutputLog("warning: unable to add file %s to zip. It may be used by another "
                          "application.\n",
                          source.c_str());
                continue;
            }
        }
        // A failed item is logged and the loop goes on, so the 0 returned at the end does not show
        // that everything was added.
        if (rc != ZIP_OK)
            OutputLog("warning: unable to add file %s to zip. \n", source.c_str());
    }
    result->Release();
    return 0;
}

void CZipWriter::close()
{
    delete this;
}

} // namespace VornEngine
