/*
 * Turns a database path into a file SQLite can open, copying the database out of an archive where
 * needed. ResolveDatabasePath picks the disk file or the archive copy, and asks CICDBManager
 * whether an open connection holds that copy before writing it. DatabaseFileKey gives the name by
 * which that question is answered.
 */
#include "infocenter/db/DatabasePath.h"

#include <filesystem>

#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "infocenter/db/ICDBManager.h"
#include "platform/log/OutputLog.h"

using VornEngine::CVornFile;
using VornEngine::OutputLog;

namespace VornInfoCenter
{
namespace
{
constexpr unsigned long kTempDirectory = 6;
} // namespace

std::string ResolveDatabasePath(const std::string& path)
{
    if (path == ":memory:")
        return path;
    // With a negative disk priority, a file that is both on disk and in an archive is taken from
    // the archive; one on disk alone is still used.
    if (CVornFile::DoesFileExist(path.c_str(), false) &&
        (CVornFile::GetDiskFilePriority() >= 0 ||
         !VornEngine::CFileManager::GetInstance()->DoesFileExist(path.c_str())))
        return path;

    CVornFile file(path.c_str());
    if (file.isEof())
        return {};
    // Copies are keyed by file name alone.
    const std::string target =
        CVornFile::GetCurDirectory(kTempDirectory) + "tempdatabase/" + CVornFile::GetFileName(path);
    if (!CVornFile::CreateDirectoryA(target.c_str()))
        OutputLog("error: failed creating directory for database file %s in archive to %s \r\n",
                  path.c_str(), target.c_str());
    // A copy that a connection of ours holds open is never written over under it.
    const bool inUse = CICDBManager::IsFileInUse(target);
    if (inUse || !file.ExtractFileToDisk(target, true))
    {
        // A failed copy is fatal only when no earlier copy is there to open instead.
        if (!CVornFile::DoesFileExist(target.c_str(), false))
        {
            OutputLog("error: failed extracting database file %s in archive to %s \r\n",
                      path.c_str(), target.c_str());
            return {};
        }
        OutputLog("warning: can not extract database file %s in archive to %s. The target already "
                  "exists and is being used by this application. The existing file is used.\r\n",
                  path.c_str(), target.c_str());
    }
    return target;
}

std::string CanonicalDatabasePath(const std::string& path)
{
    return CVornFile::ToCanonicalFilePath(path, false);
}

std::string DatabaseFileKey(const std::string& file)
{
    if (file.empty() || file == ":memory:")
        return {};
    std::error_code error;
    // The last parts of the path need not exist yet; on an error the name serves as its own key.
    const std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    return error ? file : key.string();
}

} // namespace VornInfoCenter
