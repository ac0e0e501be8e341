// A tile's files: its configuration (read and written), elevation, mask and on-load script.
#include <cmath>
#include <cstring>

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "krt/ai/CAISimulator.h"
#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "terrain/TerrainServices.h"
#include "terrain/TerrainSettings.h"
#include "terrain/heightfield/TerrainElevationReader.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/world/TerrainFiles.h"
#include "terrain/world/WorldInfo.h"

namespace VornEngine
{

// Turns a tile's text configuration into a live CTerrain and writes it back with the files that go
// with it. On loading, ReadConfig parses the text into a TileConfig, which is checked in full
// before LoadFromConfigText changes the tile, then elevation, textures, holes and masks follow in
// that order. On saving, SaveToFile picks from the m_modified flags which files to write, and
// TileFileFor names them after the configuration. Any step that changes a stored path has to run
// before ConfigText, which prints the paths held in the members. OnLoad runs the tile's script and
// then tells the scene that the tile is there.
struct TileConfig
{
    std::string onload, heightmap, mainTexture, commonTexture;
    // swapVertical is read as a number but used as a switch: any value above 0 turns it on.
    float size = CTerrain::kDefaultSize, elevScale = 1.0f, swapVertical = 0, highResRadius = 0,
          detailThreshold = 9;
    int maxBlockSize = 8, matrixSize = 64, detailTextures = 0;
    // Set by the "hole" line itself, so it can be true while the list below stays empty.
    bool hasHoles = false;
    // Points local to the tile, from 0 to its size on both axes, not world positions.
    std::vector<std::pair<float, float>> holes;
};

namespace
{
constexpr int kMaxBlockSizeLimit = 4096;
// 4194304 points; a longer list makes ReadConfig fail instead of growing the vector without bound.
constexpr int kMaxHoles = 1 << 22;

// "(x, y)" at the start of the text; false when it does not hold two numbers.
bool ParseHole(const char* text, float& x, float& y)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text != '(')
        return false;
    const char* end = nullptr;
    if (!ParseFloat(text + 1, x, &end))
        return false;
    // The comma is optional and the closing bracket is not looked at, so "(1.5, 2)" and "(1.5 2"
    // both give 1.5 and 2.
    while (*end == ' ' || *end == ',')
        ++end;
    return ParseFloat(end, y, &end);
}

// The file of a kind that goes with a tile configuration: the world's own name for the
// world's standard configuration of the tile, else the configuration's name with the suffix.
std::string TileFileFor(const std::string& configFile, int i, int j, const char* suffix,
                        std::string (WorldInfo::*worldName)(int, int) const)
{
    WorldInfo* world = EngineGlobals::GetWorldInfo();
    // The standard configuration takes its companion names from the world, while a copy saved
    // under another name gets files of its own and leaves the world's files alone.
    if (configFile == world->GetTerrainConfigFile(i, j))
        return (world->*worldName)(i, j);
    std::string mask = MaskFileForConfig(configFile);
    if (mask.empty())
        return mask;
    // Five characters are the length of ".mask", so "a/b.mask" with the suffix ".raw" becomes
    // "a/b.raw".
    return CheckedPath(mask.substr(0, mask.size() - 5) + suffix);
}
} // namespace

bool CTerrain::ReadConfig(CVornFile& in, TileConfig& c)
{
    // The attributes are asked for in the same order as ConfigText writes them; keep the two in
    // step when adding one.
    in.GetNextAttribute("OnLoadFile", c.onload);
    in.GetNextAttribute("Heightmapfile", c.heightmap);
    in.GetNextAttribute("MainTextureFile", c.mainTexture);
    in.GetNextAttribute("CommonTextureFile", c.commonTexture);
    in.GetNextAttribute("Size", c.size);
    in.GetNextAttribute("ElevScale", c.elevScale);
    in.GetNextAttribute("Swapvertical", c.swapVertical);
    in.GetNextAttribute("HighResRadius", c.highResRadius);
    in.GetNextAttribute("DetailThreshold", c.detailThreshold);
    in.GetNextAttribute("MaxBlockSize", c.maxBlockSize);
    in.GetNextAttribute("DetailTextureMatrixSize", c.matrixSize);
    if (in.GetNextAttribute("hole"))
    {
        c.hasHoles = true;
        std::string line;
        while (!in.isEof())
        {
            in.SkipComment();
            // Remembered so that a line that turns out not to be a hole can be handed back.
            const unsigned start = in.getPos();
            const char* p = in.getPointer();
            size_t n = 0;
            // The size is tested before p[n] is read, because the last line may end at the end of
            // the buffer without a line break.
            while (start + n < in.getSize() && p[n] != '\r' && p[n] != '\n')
                ++n;
            line.assign(p, n);
            float x = 0, y = 0;
            if (!ParseHole(line.c_str(), x, y))
            {
                // The first line that is not a point ends the list. Going back to its start lets
                // the search for NumOfDetailTextures below still see it.
                in.seek(static_cast<int>(start));
                break;
            }
            if (!std::isfinite(x) || !std::isfinite(y) || c.holes.size() >= kMaxHoles)
                return false;
            c.holes.emplace_back(x, y);
            in.SkipCurrentLine();
        }
    }
    in.GetNextAttribute("NumOfDetailTextures", c.detailTextures);
    // Infinite and NaN values are refused here, as they would otherwise spread into the spacing,
    // the heights and every comparison made with them. Block sizes from 1 to 4096 pass.
    return std::isfinite(c.size) && c.size > 0 && std::isfinite(c.elevScale) &&
           std::isfinite(c.swapVertical) && std::isfinite(c.highResRadius) &&
           std::isfinite(c.detailThreshold) && c.maxBlockSize >= 1 &&
           c.maxBlockSize <= kMaxBlockSizeLimit && c.detailTextures >= 0;
}

bool CTerrain::LoadFromConfigFile(const std::string& file, float sizeOverride,
                                  const std::string& directory)
{
    // An empty or overlong path is turned away before any file is opened.
    if (file.empty() || file.size() > WorldInfo::kMaxPathLength)
        return false;
    CVornFile in;
    // The plain path is tried first; the directory is used only when that fails and one was given.
    const bool opened = in.OpenFile(file.c_str()) ||
                        (!directory.empty() && in.OpenFile(file.c_str(), true, directory.c_str()));
    if (!opened || in.getSize() == 0)
        return false;
    return LoadFromConfigText(file, in.getBuffer(), in.getSize(), sizeOverride, directory);
}

bool CTerrain::LoadFromConfigText(const std::string& file, const char* text, size_t size,
                                  float sizeOverride, const std::string& directory)
{
    if (size == 0)
        return false;
    CVornFile in(const_cast<char*>(text), static_cast<int>(size));
    TileConfig config;
    // An override of 0 means "use the size in the file". Any other override has to be finite and
    // positive, so -1 or NaN fails the load.
    if (!ReadConfig(in, config) ||
        (sizeOverride != 0 && !(std::isfinite(sizeOverride) && sizeOverride > 0)))
    {
        OutputLog("error: terrain configuration %s holds a bad value\n", file.c_str());
        return false;
    }
    // Holes are checked against the size really used: a hole at 600 fits a configured size of 1024
    // but fails the load when the override is 512.
    const float tileSize = sizeOverride != 0 ? sizeOverride : config.size;
    for (const auto& hole : config.holes)
    {
        if (hole.first < 0 || hole.second < 0 || hole.first > tileSize || hole.second > tileSize)
        {
            OutputLog("error: terrain configuration %s has a hole outside the tile\n",
                      file.c_str());
            return false;
        }
    }
    // From here on the tile is changed. All the failures above return before this point and leave
    // it as it was.
    m_configFile = CVornFile::ToCanonicalFilePath(file);
    m_onloadScript = config.onload;
    m_heightmapFile = config.heightmap;
    SetDetailThreshold(config.detailThreshold);
    m_maxBlockSize = config.maxBlockSize;
    m_highResRadius = config.highResRadius;
    TerrainSettings::GetInstance().SetTerrainDirectory(directory);
    // This comes before the holes because SetHole sizes its grid from m_width and m_height, and
    // HoleCell divides by m_spacing.
    TerrainElevationReader::LoadTileElevation(*this, config.heightmap, tileSize, config.elevScale,
                                              config.swapVertical > 0);
    SetMainTexture(config.mainTexture, 8, 8);
    SetCommonTexture(config.commonTexture);
    if (config.hasHoles)
    {
        for (const auto& hole : config.holes)
            SetHole(hole.first, hole.second, true);
        // Called once after the whole list rather than for each point.
        UpdateHoles();
    }
    // ConfigText writes the texture count plus one, so a configuration saved by this class always
    // gets here, even with no detail textures.
    if (config.detailTextures > 0)
    {
        const std::string mask = MaskFileForConfig(m_configFile);
        // A missing mask file costs a warning only; the tile still counts as loaded.
        if (mask.empty() || !CVornFile::DoesFileExist(mask.c_str(), true))
            OutputLog("warning: terrain mask file not found %s:\n", mask.c_str());
        else
            LoadMaskFile(mask);
    }
    // Comes last so that loading does not count as an edit: SaveToFile refuses a tile that is not
    // modified.
    SetModified(false);
    return true;
}

std::string CTerrain::ConfigText() const
{
    std::string text = "-- auto gen by VornEngine\n";
    text += "OnLoadFile = " + m_onloadScript + "\n";
    text += "Heightmapfile = " + m_heightmapFile + "\n";
    text += "MainTextureFile = " + m_mainTextureFile + "\n";
    text += "CommonTextureFile = " + m_commonTextureFile + "\n";
    text += FormatText("Size = %f\n", m_size);
    // The scale is 1 because SaveElevation writes the heights as the vertices hold them, with any
    // scaling already applied.
    text += "ElevScale = 1.0\nSwapvertical = 1\nHighResRadius = 30\n";
    text += FormatText("DetailThreshold = %f\n", m_detailThreshold);
    text += FormatText("MaxBlockSize = %d\n", m_maxBlockSize);
    text += FormatText("DetailTextureMatrixSize = %d\n", GetCellCount());
    if (!m_holes.empty())
    {
        // The side of one hole cell in world units.
        const float s = kHoleScale * m_spacing;
        bool first = true;
        for (int row = 0; row < m_holeRows; ++row)
        {
            for (int column = 0; column < m_holeColumns; ++column)
            {
                if (m_holes[static_cast<size_t>(row) * m_holeColumns + column] == 0)
                    continue;
                // The "hole" heading is written only once a set cell turns up, so a grid with
                // every hole closed again leaves no empty section.
                if (first)
                    text += "hole\n";
                first = false;
                // The centre of the cell is written, which leaves half a cell of room for rounding
                // in the text. With s = 8, column 3 is written as 28, and HoleCell reads 28 / 8 =
                // 3.5 back as column 3.
                text += FormatText("(%f, %f)\n", (column + 0.5f) * s, (row + 0.5f) * s);
            }
        }
    }
    text += FormatText("NumOfDetailTextures = %d\n", m_textureSet.GetCount() + 1);
    return text;
}

bool CTerrain::SaveConfigFile(const std::string& name)
{
    // An empty name means the file the tile was loaded from.
    const std::string file = name.empty() ? m_configFile : name;
    if (m_root == nullptr || file.empty())
        return false;
    const std::string elevation =
        TileFileFor(file, m_tileI, m_tileJ, ".raw", &WorldInfo::GetTerrainElevFile);
    if (elevation.empty())
        return false;
    // Set before ConfigText runs, since the text has to name the elevation file written here.
    m_heightmapFile = elevation;
    // The heights go out first, so when they cannot be written the configuration on disk is not
    // replaced.
    if (!SaveElevation(m_heightmapFile))
        return false;
    return WriteTerrainFile(file, ConfigText());
}

bool CTerrain::SaveElevation(const std::string& name)
{
    const std::string file = name.empty() ? m_heightmapFile : name;
    if (m_vertices.empty())
        return false;
    std::vector<float> heights(static_cast<size_t>(GetVertexCount()));
    // Vertices are stored as x, y, elevation, and only the third value is kept. The file is a bare
    // run of floats in vertex order with no header: 65 by 65 vertices give 4225 floats, or 16900
    // bytes.
    for (size_t v = 0; v < heights.size(); ++v)
        heights[v] = m_vertices[v * 3 + 2];
    return WriteTerrainFile(file, heights.data(), heights.size() * sizeof(float));
}

bool CTerrain::SaveToFile(const char* configName)
{
    if (m_root == nullptr || !IsModified())
        return false;
    std::vector<TextureCell*> cells = CellPointers();
    // Done before anything is written, because the mask file stores texture names and indexes and
    // the configuration stores their count.
    m_textureSet.RemoveUnused(cells);
    const std::string config = configName != nullptr && *configName ? configName : m_configFile;
    if (config.empty())
        return false;
    // These changes show up in the configuration text. Changed heights alone do not, unless the
    // block below finds that their file name changes too.
    bool writeConfig = (m_modified & (kModifiedMask | kModifiedElevationPath | kModifiedConfig));
    if (m_modified & kModifiedElevation)
    {
        const std::string elevation =
            TileFileFor(config, m_tileI, m_tileJ, ".raw", &WorldInfo::GetTerrainElevFile);
        // Saving under a new configuration name moves the heights to a new file, and the
        // configuration must then be written to point at it.
        if (!elevation.empty() && elevation != m_heightmapFile)
        {
            m_heightmapFile = elevation;
            m_modified |= kModifiedElevationPath;
            writeConfig = true;
        }
    }
    // SaveOnloadScript returns true only when the script's path changed, which is the one case
    // where the configuration needs rewriting for it.
    if ((m_modified & kModifiedOnload) && SaveOnloadScript(config))
        writeConfig = true;
    if (m_modified & kModifiedMask)
        SaveMaskFile(MaskFileForConfig(config));
    // SaveConfigFile also writes the elevation, so the heights are saved on their own only when
    // the configuration is left alone.
    if (writeConfig)
        SaveConfigFile(config);
    else if (m_modified & kModifiedElevation)
        SaveElevation(m_heightmapFile);
    return true;
}

bool CTerrain::SaveOnloadScript(const std::string& config)
{
    const std::string script =
        TileFileFor(config, m_tileI, m_tileJ, ".onload.lua", &WorldInfo::GetTerrainOnloadFile);
    ITerrainScene* scene = TerrainServices::GetScene();
    if (script.empty() || scene == nullptr)
        return false;
    // An existing script is backed up first, and a failed backup stops the save so that the old
    // script is not overwritten without a copy.
    if (CVornFile::DoesFileExist(script.c_str(), false) && !CVornFile::BackupFile(script.c_str()))
    {
        OutputLog("error: unable to back up file %s\n", script.c_str());
        return false;
    }
    CVornFile out;
    if (!out.CreateNewFile(script.c_str()))
    {
        OutputLog("error: unable to create file %s\n perhaps the file is read only.\n",
                  script.c_str());
        return false;
    }
    // The scene gets the tile as a centre and half extents: origin 1024 and size 512 give centre
    // 1280 and half extent 256.
    const float half = m_size / 2;
    scene->WriteTileOnloadScript(out, CVornFile::ToCanonicalFilePath(script),
                                 Vector3(m_originX + half, 0, m_originZ + half),
                                 Vector3(half, 0, half));
    out.close();
    // The script has been written at this point; false here only says that its path is unchanged.
    if (script == m_onloadScript)
        return false;
    m_onloadScript = script;
    return true;
}

void CTerrain::OnLoad()
{
    if (!m_onloadScript.empty())
    {
        // The flag is up just while the script runs, so engine code called from it can tell that a
        // tile's script is loading.
        EngineGlobals::SetLoadingOnloadScript(true);
        const char* sandBox = EngineGlobals::GetWorldInfo()->GetScriptSandBox();
        // The world's sandbox has priority; the current simulator runs the script only when there
        // is none, and with neither the script is skipped.
        if (sandBox != nullptr)
            CKRTRuntime::GetInstance().DoFile(sandBox, m_onloadScript);
        else if (CAISimulator* simulator = CAISimulator::GetCurrent())
            simulator->LoadScript(m_onloadScript, true);
        EngineGlobals::SetLoadingOnloadScript(false);
    }
    // The scene is told after the script has run, and also for a tile that has no script.
    if (ITerrainScene* scene = TerrainServices::GetScene())
        scene->OnTerrainTileLoaded(CShapeBox(Vector3(m_originX, 0, m_originZ),
                                             Vector3(m_originX + m_size, 0, m_originZ + m_size)));
}

} // namespace VornEngine
