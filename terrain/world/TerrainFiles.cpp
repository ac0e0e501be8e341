/*
 * Saves a terrain file by checking the name and the write permission before it touches the disk,
 * then creating folders, writing a temporary file and renaming it.
 */
#include "terrain/world/TerrainFiles.h"

#include <cstdio>

#include "core/files/DiskFiles.h"
#include "platform/log/OutputLog.h"
#include "terrain/world/WorldInfo.h"

namespace VornEngine
{

bool WriteTerrainFile(const std::string& name, const void* data, size_t size)
{
    if (name.empty() || name.size() > WorldInfo::kMaxPathLength)
    {
        OutputLog("error: terrain file name \"%.300s\" is empty or longer than 259 characters\n",
                  name.c_str());
        return false;
    }
    if (!DiskFiles::IsWritePathAllowed(name, "terrain save"))
        return false;
    const std::string target = DiskFiles::ResolveForCreate(DiskFiles::EngineName(name, true));
    const std::string temporary = target + ".tmp";
    // The conditions run in order, so the target is replaced only after a complete write. Any
    // failure removes the partial temporary file.
    if (!DiskFiles::MakeParentDirectories(target) ||
        !DiskFiles::WriteWhole(temporary, static_cast<const char*>(data), size) ||
        std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        OutputLog("error: unable to write the terrain file %s\n", name.c_str());
        return false;
    }
    return true;
}

} // namespace VornEngine
