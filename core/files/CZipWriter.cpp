#include "core/files/CZipWriter.h"

#include <ctime>
#include <zip.h>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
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
} // namespace

CZipWriter* CZipWriter::CreateZip(const char* fileName, const char* password)
{
    if (fileName == nullptr)
        return nullptr;
    const std::string path = DiskFiles::ToSlashes(fileName);
    if (!DiskFiles::IsWritePathAllowed(path, "zip creation"))
        return nullptr;
    DiskFiles::MakeParentDirectories(path);
    void* zip = zipOpen64(DiskFiles::ResolveForCreate(path).c_str(), APPEND_STATUS_CREATE);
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

int CZipWriter::AddBytes(const std::string& name, const char* data, unsigned size)
{
    if (m_zip == nullptr)
        return ZIP_PARAMERROR;
    const zip_fileinfo info = NowInfo();
    const bool folder = !name.empty() && name.back() == '/';
    int rc = zipOpenNewFileInZip3_64(static_cast<zipFile>(m_zip), name.c_str(), &info, nullptr, 0,
                                     nullptr, 0, nullptr, folder ? 0 : Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, size >= 0xffffffffu ? 1 : 0);
    if (rc != ZIP_OK)
        return rc;
    if (size > 0)
        rc = zipWriteInFileInZip(static_cast<zipFile>(m_zip), data, size);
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
    std::string name = DiskFiles::ToSlashes(nameInZip);
    if (name.empty())
        return ZIP_OK; // the archive's root needs no entry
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
