#pragma once

#include <string>

namespace VornEngine
{

// Settings every terrain tile shares (one process-wide record).
class TerrainSettings
{
public:
    static TerrainSettings& GetInstance();

    bool lighting = false;        // vertex normals in the tiles' vertex buffers
    bool leakReport = false;      // count live terrain textures and report them at clean-up
    bool textureBorder = false;   // main textures with one-pixel cell borders
    bool baseTexture = true;      // draw the cells' base textures
    bool noBlocks = false;        // tiles build no block tree
    bool verbose = false;         // progress lines on the standard output
    bool deferredUpdates = false; // queue mask refreshes instead of rebuilding at once
    bool preload = false;
    bool pixelTextureFlag = true; // copied into every texture built from pixels (flags bit 4)
    int maskWidth = 256;
    int maskHeight = 256;
    float defaultHighResRadius = 50.0f;
    float unusedSetting = -1.0f;

    // The text up to and including the last slash, with '/' turned into '\\'.
    void SetTerrainDirectory(const std::string& path);
    const std::string& GetTerrainDirectory() const { return m_directory; }

private:
    std::string m_directory;
};

} // namespace VornEngine
