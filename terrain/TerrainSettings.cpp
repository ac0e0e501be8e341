/*
 * Supplies the one settings record the terrain shares and cuts a file path down to its directory.
 */
#include "terrain/TerrainSettings.h"

namespace VornEngine
{

TerrainSettings& TerrainSettings::GetInstance()
{
    static TerrainSettings instance;
    return instance;
}

void TerrainSettings::SetTerrainDirectory(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    // A path without a slash clears the directory, and so does a last slash at index 259 or later,
    // which limits the stored text to 259 characters.
    if (slash == std::string::npos || slash >= 259)
    {
        m_directory.clear();
        return;
    }
    m_directory = path.substr(0, slash + 1);
    for (char& c : m_directory)
        if (c == '/')
            c = '\\';
}

} // namespace VornEngine
