/*
 * Turns the objects of a region into Lua script text and sends it through a small buffer to an
 * open file. The calls have to come in the order WriteTile uses: the header opens an if/else
 * block, the object lines fill its else branch, and the footer closes it. Objects are sorted first
 * so that those sharing an asset follow each other and can share one asset line.
 */
#include "scene/persistence/SceneWriter.h"

#include "core/assets/AssetEntity.h"
#include "core/files/CVornFile.h"
#include "platform/log/OutputLog.h"
#include "platform/text/LuaStringText.h"
#include "scene/objects/BaseObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/tiles/SceneTile.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

namespace VornEngine
{

void CSceneWriter::Write(const char* bytes, int n)
{
    if (n <= 0)
        return;
    // What is buffered goes out first to keep the bytes in order. A block of exactly 2048 bytes
    // still takes the buffered path.
    if (n > kCapacity)
    {
        Flush();
        m_file.write(bytes, n);
        return;
    }
    // With 2000 bytes held, 48 more fill the buffer exactly, while 49 flush it first.
    if (m_count + n > kCapacity)
        Flush();
    // Made at the first small write; a writer given only large blocks never allocates it.
    if (!m_buffer)
        m_buffer = std::make_unique<char[]>(kCapacity);
    std::memcpy(m_buffer.get() + m_count, bytes, static_cast<size_t>(n));
    m_count += n;
}

void CSceneWriter::Flush()
{
    if (m_count > 0)
        m_file.write(m_buffer.get(), m_count);
    m_count = 0;
}

void CSceneWriter::WriteHeader(const std::string& name)
{
    // The name stands inside a quoted Lua string, where a bare quote or backslash would change the
    // script.
    const std::string quoted = EscapeLuaString(name);
    Write("local sceneLoader = VornScene.GetObject(\"<managed_loader>");
    Write(quoted);
    // When the loader already exists, the script only attaches it and skips the else branch, so
    // the objects are not created a second time.
    Write("\");\r\nif (sceneLoader:IsValid() == true) then \r\n\tVornScene.Attach(sceneLoader);\r\n"
          "else \r\n\tsceneLoader = VornScene.CreateManagedLoader(\"");
    Write(quoted);
    Write("\");\r\n\tlocal player, asset;\r\n");
    Flush();
}

std::vector<CBaseObject*> CSceneWriter::CollectObjects(CSceneTile& root, const CShapeAABB& region)
{
    const Vector3& c = region.center;
    const Vector3& h = region.extents;
    // Tiles are tested with one half-size, the largest: extents of 10, 3 and 40 give 40. Each
    // object is then tested against the real region in take.
    const float r = std::max(h.x, std::max(h.y, h.z));
    std::vector<CBaseObject*> found;
    std::deque<CSceneTile*> queue;
    auto queueChildren = [&](CSceneTile* tile)
    {
        for (int k = 0; k < 4; ++k)
            if (CSceneTile* child = tile->PeekChild(k))
                if (child->Contains(c, r))
                    queue.push_back(child);
    };
    auto take = [&](const std::vector<CBaseObject*>& list)
    {
        for (CBaseObject* object : list)
        {
            Vector3 p;
            object->GetPosition(p);
            // One edge is open and the other closed, so neighbouring regions never both take an
            // object on their border. With centre 0 and half-size 10, x = 10 is in and x = -10 is
            // out; the region centred at -20 takes it.
            if (c.x - h.x < p.x && p.x <= c.x + h.x && c.z - h.z < p.z && p.z <= c.z + h.z)
                found.push_back(object);
        }
    };
    // The search starts at the children, so objects held by the root tile itself are left out.
    queueChildren(&root);
    while (!queue.empty())
    {
        CSceneTile* tile = queue.front();
        queue.pop_front();
        take(tile->GetObjects());
        take(tile->GetSolidObjects());
        queueChildren(tile);
    }
    // Objects that share an asset stand together, in the order their asset first appears.
    std::map<const AssetEntity*, size_t> firstSeen;
    // emplace leaves an asset that is already numbered alone: assets A, B, A, C get A = 0, B = 1,
    // C = 2.
    for (CBaseObject* object : found)
        firstSeen.emplace(object->GetPrimaryAsset(), firstSeen.size());
    // The technique handle comes before the asset, so an asset used with two handles forms two
    // runs. The stable sort keeps the tile order within a run.
    std::stable_sort(found.begin(), found.end(),
                     [&](CBaseObject* a, CBaseObject* b)
                     {
                         const int ta = a->GetPrimaryTechniqueHandle();
                         const int tb = b->GetPrimaryTechniqueHandle();
                         if (ta != tb)
                             return ta < tb;
                         return firstSeen[a->GetPrimaryAsset()] < firstSeen[b->GetPrimaryAsset()];
                     });
    return found;
}

void CSceneWriter::WriteObjects(CSceneTile& root, const CShapeAABB& region)
{
    const AssetEntity* previous = nullptr;
    std::string text;
    for (CBaseObject* object : CollectObjects(root, region))
    {
        AssetEntity* asset = object->GetPrimaryAsset();
        // Written when the asset changes from one object to the next: A, A, B gives two lines.
        if (asset != previous && asset != nullptr && asset->GetType() == AssetType::Mesh)
            Write(MeshAssetLine(*asset));
        previous = asset;
        const int type = object->GetType();
        if (type == CBaseObject::TYPE_MESH || type == CBaseObject::TYPE_MESH_PHYSICS ||
            type == CBaseObject::TYPE_LIGHT)
        {
            // The asset line already stands above, so the object's own text leaves it out.
            object->ToString(text,
                             CBaseObject::TOSTRING_NO_ASSET_LINE | CBaseObject::TOSTRING_LOADER);
            Write(text);
        }
        else if (type != CBaseObject::TYPE_BIPED)
            OutputLog("warning: unknown object type %d during scene writing.\n", type);
    }
    Flush();
}

void CSceneWriter::WriteFooter()
{
    Write("\tVornScene.Attach(sceneLoader);\r\nend\r\n");
    Flush();
}

void CSceneWriter::Close()
{
    // The class has no destructor that flushes, so bytes still buffered would be lost without
    // this.
    Flush();
    m_file.close();
}

void CSceneWriter::WriteTile(CVornFile& file, const std::string& name, CSceneTile& root,
                             const CShapeAABB& region)
{
    CSceneWriter writer(file);
    writer.WriteHeader(name);
    writer.WriteObjects(root, region);
    writer.WriteFooter();
    writer.Close();
}

} // namespace VornEngine
