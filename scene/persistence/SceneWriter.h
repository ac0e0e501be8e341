#pragma once

// Writes the objects standing on one terrain tile as the tile's on-load script: a header that
// finds or makes the tile's managed loader, one block per mesh or light, and a footer that
// attaches the loader. Bytes go through a 2048-byte buffer into the open file.

#include "platform/math/ShapeAABB.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CBaseObject;
class CSceneTile;
class CVornFile;

class CSceneWriter
{
public:
    static constexpr int kCapacity = 2048;

    explicit CSceneWriter(CVornFile& file) : m_file(file) {}
    CSceneWriter(const CSceneWriter&) = delete;
    CSceneWriter& operator=(const CSceneWriter&) = delete;

    // A block larger than the buffer goes straight to the file, after what is buffered.
    void Write(const char* bytes, int n);
    void Write(const std::string& text) { Write(text.data(), static_cast<int>(text.size())); }
    void Flush();

    // name: the script file's canonical path, which also names the tile's managed loader.
    void WriteHeader(const std::string& name);
    // The objects below the root tile whose (x, z) lies in the region: x - hx < px <= x + hx,
    // the same on z.
    void WriteObjects(CSceneTile& root, const CShapeAABB& region);
    void WriteFooter();
    // Flushes and closes the file.
    void Close();

    // The objects WriteObjects writes, in its order: tiles breadth first below the root, then
    // sorted by technique handle and grouped by primary asset.
    static std::vector<CBaseObject*> CollectObjects(CSceneTile& root, const CShapeAABB& region);
    // Header, objects, footer and close.
    static void WriteTile(CVornFile& file, const std::string& name, CSceneTile& root,
                          const CShapeAABB& region);

private:
    CVornFile& m_file;
    std::unique_ptr<char[]> m_buffer;
    int m_count = 0;
};

} // namespace VornEngine
