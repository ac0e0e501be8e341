// The MDX model's loading entry, its tables (sequences, textures, evaluation order) and the
// look-ups the instances use.
#include "models/mdx/MDXModel.h"

#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/log/OutputLog.h"

#include <cstring>
#include <deque>

namespace VornEngine
{

// Callers get a reference to one static array, so a flag changed through it is seen by all of
// them.
int (&MDXGeosetVisibilityTable::Flags())[kFlags]
{
    static int flags[kFlags] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    return flags;
}

bool MDXReplaceableTexture(uint32_t id, std::string& path)
{
    // Team glow (2), cliff (11) and five trees (31 to 35): configuration items, empty (no
    // texture) unless a configuration names one.
    static const uint32_t configured[] = {2, 11, 31, 32, 33, 34, 35};
    // Id 1 answers true with an empty path, so AddTexture drops the record's file name and loads
    // no texture for it.
    if (id == 1)
    {
        path.clear();
        return true;
    }
    for (uint32_t c : configured)
        if (c == id)
        {
            // Emptied first: without a configuration manager the id still answers true, with no
            // texture.
            path.clear();
            const std::string item = "MDXReplaceableTexture" + std::to_string(id);
            if (auto* config = VornInfoCenter::CICConfigManager::GetInstance())
                config->GetTextValue(item.c_str(), path);
            return true;
        }
    return false;
}

CMDXModel::~CMDXModel()
{
    Cleanup();
}

// Releases the texture references taken by AddTexture and empties the content. Colour, shadow
// caps, file size and billboard rotation are not touched and survive a reload.
void CMDXModel::Cleanup()
{
    for (MDXTexture& texture : m_textures)
        if (texture.texture)
            texture.texture->Release();
    m_textures.clear();
    m_geosetAnims.clear();
    m_nodes.clear();
    m_firstNode = -1;
    m_emitters.clear();
    m_emitters.shrink_to_fit();
    m_geosets.clear();
    m_materials.clear();
    m_sequences.clear();
    m_cameras.clear();
    m_hasCameras = false;
    m_standSequence = 0;
    m_walkSequence = 0;
    m_state = MDXAnimState();
}

bool CMDXModel::Load(const std::string& file)
{
    // The comparison is case-sensitive: a name ending in ".X" goes to the binary reader below.
    if (file.size() >= 2 && file.compare(file.size() - 2, 2, ".x") == 0)
    {
        if (LoadFromX(file))
            return true;
        WriteLogText("LoadfromX error");
        return false;
    }
    CVornFile input(file.c_str());
    // This return comes before any Cleanup, so an empty or unreadable file leaves earlier content
    // in place.
    if (input.isEof() || !input.getBuffer())
        return false;
    return LoadFromMemory(input.getBuffer(), input.getSize(), file.c_str());
}

void CMDXModel::AddTexture(uint32_t replaceableId, const std::string& fileName, int32_t kind)
{
    MDXTexture texture;
    texture.replaceableId = replaceableId;
    texture.fileName = fileName;
    std::string replaced;
    if (replaceableId != 0 && MDXReplaceableTexture(replaceableId, replaced))
        texture.fileName = replaced;
    // Without a texture the entry is still added below, since layers name textures by their
    // position in this list; GetTexture then answers null for it.
    if (!texture.fileName.empty() && texture.fileName != " ")
        if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
            texture.texture = assets->LoadTexture("", texture.fileName, kind);
    m_textures.push_back(std::move(texture));
}

IRenderBaseTexture* CMDXModel::GetTexture(uint32_t textureId) const
{
    if (textureId >= m_textures.size() || !m_textures[textureId].texture)
        return nullptr;
    return m_textures[textureId].texture->GetTexture();
}

const MDXSequence* CMDXModel::GetSequence(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_sequences.size())
        return nullptr;
    return &m_sequences[size_t(index)];
}

float CMDXModel::GetBoundingBox(Vector3& minimum, Vector3& maximum) const
{
    const MDXSequence* s = GetSequence(0);
    if (!s)
        return 0;
    minimum = Vector3(s->minExtent[0], s->minExtent[1], s->minExtent[2]);
    maximum = Vector3(s->maxExtent[0], s->maxExtent[1], s->maxExtent[2]);
    return s->boundsRadius;
}

// Finds the sequence sharing the longest start with the sought text. Where only one side has a
// space, that space is skipped and the pair of characters after it counts as equal. "Walk" against
// "Walk Fast" matches 4 of 4 and returns at once. Ties keep the earlier sequence; with fewer than
// two characters matched the answer is 0, even for an empty list.
int32_t CMDXModel::FindSequence(const std::string& sought) const
{
    int32_t best = 0;
    size_t bestLength = 1;
    for (size_t index = 0; index < m_sequences.size(); ++index)
    {
        const char* name = m_sequences[index].name;
        const size_t nameLength = strnlen(name, sizeof(m_sequences[index].name));
        size_t i = 0, j = 0;
        while (i < sought.size() && j < nameLength)
        {
            if (sought[i] == name[j])
                ++i, ++j;
            else if (sought[i] == ' ')
                i += 2, j += 1;
            else if (name[j] == ' ')
                j += 2, i += 1;
            else
                break;
        }
        // A skipped space adds 2, so i can end one past the text: "Walk " against "Walk1" gives 6,
        // cut to 5.
        const size_t matched = std::min(i, sought.size());
        if (matched > bestLength)
        {
            best = int32_t(index);
            bestLength = matched;
            if (matched == sought.size())
                return best;
        }
    }
    return best;
}

// Walks breadth-first from the nodes without a parent and links them through next, starting at
// m_firstNode, so a parent comes before its children. The vector itself is not reordered. Nodes
// that no root leads to stay out of the chain.
void CMDXModel::OrderNodes()
{
    const size_t count = m_nodes.size();
    std::vector<bool> taken(count, false), queued(count, false);
    std::deque<size_t> queue;
    for (size_t i = 0; i < count; ++i)
        if (m_nodes[i].parentId == -1)
        {
            queue.push_back(i);
            queued[i] = true;
        }
    m_firstNode = -1;
    int32_t previous = -1;
    for (MDXNode& node : m_nodes)
        node.next = -1;
    while (!queue.empty())
    {
        const size_t n = queue.front();
        queue.pop_front();
        taken[n] = true;
        if (previous < 0)
            m_firstNode = int32_t(n);
        else
            m_nodes[size_t(previous)].next = int32_t(n);
        previous = int32_t(n);
        MDXNode& node = m_nodes[n];
        // Children must be pointed at the new id before the search below, which matches list
        // positions. With id 7 at position 1, a child naming parent 7 is changed to parent 1, then
        // the node's own id becomes 1.
        if (node.objectId != int32_t(n))
        {
            for (size_t k = 0; k < count; ++k)
                if (!taken[k] && m_nodes[k].parentId == node.objectId)
                    m_nodes[k].parentId = int32_t(n);
            node.objectId = int32_t(n);
        }
        // Each node is evaluated once: a node queued already (or a cycle) is not queued again.
        for (size_t k = 0; k < count; ++k)
            if (!queued[k] && m_nodes[k].parentId == int32_t(n))
            {
                queue.push_back(k);
                queued[k] = true;
            }
    }
}

} // namespace VornEngine
