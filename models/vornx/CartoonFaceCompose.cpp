// The cartoon face drawn into its 256 x 256 render target, component by component, and saved
// from a read-back of the target as the face's temporary DDS file.

#include "models/vornx/CharModelInstance.h"

#include "2dengine/vorngdi/GDIDC.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/vornx/CharTextureSections.h"
#include "platform/image/DdsFile.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/TextureLoader.h"

#include <cmath>

namespace VornEngine
{
namespace
{

// Each compose asks the asset manager for its target under this one name; what tells the faces
// apart is the instance's own file, into which the pixels are saved at the end.
constexpr const char* kTargetName = "CartoonFace_TempRenderTarget";
constexpr int kFaceSize = 256;
// Components drawn again mirrored across x = 128: the eye and the eyebrow.
constexpr int kMirroredFirst = 2, kMirroredLast = 3;

// Indexed by component and used when the database has no entry for the component's style. A null
// entry leaves the path empty, so the component is skipped.
const char* const kDefaultPictures[CartoonFace::ComponentCount] = {
    "character/v3/CartoonFace/face/face_00.dds",
    nullptr,
    "character/v3/CartoonFace/eye/eye_00.dds",
    "character/v3/CartoonFace/eyebrow/eyebrow_00.dds",
    "character/v3/CartoonFace/mouth/mouth_00.dds",
    "character/v3/CartoonFace/nose/nose_00.dds",
    nullptr,
};

// The picture's device texture, sized as the platform sizes textures; null when unreadable.
RefPtr<IRenderTexture> LoadPicture(const std::string& path)
{
    RefPtr<IRenderTexture> texture;
    CVornFile file(path.c_str());
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    if (!file.getBuffer() || !device)
        return texture;
    TextureLoadOptions options;
    // The pointer is cleared on failure so that the caller has one test for every kind of failure:
    // a null texture means the component is not drawn.
    if (RenderFailed(CreateTextureFromFileInMemory(device, file.getBuffer(), file.getSize(),
                                                   options, texture, nullptr, nullptr)))
        texture = nullptr;
    return texture;
}

// Level 0 is read back and encoded to DDS in memory before the disk is touched, so a failed
// read-back or encoding leaves an earlier file as it was. A short write counts as failure too.
bool SaveTarget(TextureEntity* target, const std::string& file)
{
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    auto* texture = dynamic_cast<IRenderTexture*>(target->GetTexture());
    RefPtr<IRenderSurface> surface;
    Image image;
    std::vector<uint8_t> bytes;
    if (!device || !texture || RenderFailed(texture->GetSurfaceLevel(0, surface)) ||
        RenderFailed(ReadSurfaceImage(device, surface.Get(), image)) || !WriteDds(image, bytes))
        return false;
    CVornFile::DeleteFileA(file);
    CVornFile out;
    return out.CreateNewFile(file.c_str()) &&
           out.write(bytes.data(), int(bytes.size())) == int(bytes.size());
}

} // namespace

std::string CartoonFace::MakeComponentTexturePath(int region, const std::string& name)
{
    if (name.empty())
        return name;
    if (name.find('/') != std::string::npos)
        return name;
    std::string path = GetCharTextureRegion(region).folder + name;
    // The dot is looked for in the name, not in the joined path, so a dot in the folder can't keep
    // the extension off. With no dot, "eye_03" becomes the region's folder plus "eye_03.dds".
    if (name.find('.') == std::string::npos)
        path += ".dds";
    return path;
}

void CartoonFace::GetComponentQuad(int component, float corners[4][2]) const
{
    const CharTextureRegion& region = GetCharTextureRegion(REGION_FACE_COMPONENT + component);
    // The region's x and y are taken as its centre here, not as its top left corner; the corners
    // lie half a size to either side.
    const float cx = float(region.x), cy = float(region.y);
    const float hw = float(region.width / 2), hh = float(region.height / 2);
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    const float scale = GetScale(component), rotation = GetRotation(component);
    // The stored scale is a difference from 1: 0.5 enlarges to 1.5 and -0.25 shrinks to 0.75.
    // Values within 0.01 of zero count as neutral.
    const float s = std::fabs(scale) > 0.01f ? 1 + scale : 1;
    const bool turn = std::fabs(rotation) > 0.01f;
    const float c = turn ? std::cos(rotation) : 1, n = turn ? std::sin(rotation) : 0;
    for (int i = 0; i < 4; ++i)
    {
        const float x = local[i][0] * s, y = local[i][1] * s;
        // Scaling and turning happen about the local origin and the centre and offset are added
        // last, so an offset is neither scaled nor turned. With half width 32, scale 0.5, no
        // rotation, centre x 64 and offset 4, the left edge is -48 + 64 + 4 = 20.
        corners[i][0] = x * c - y * n + cx + float(GetOffsetX(component));
        corners[i][1] = x * n + y * c + cy + float(GetOffsetY(component));
    }
}

void CharModelInstance::ComposeCartoonFace()
{
    const std::string& file = GetFaceTextureFile();
    // The old texture goes before anything can fail, so after an early return the slot is empty
    // and doesn't show an outdated face.
    DropComposite(TEX_CARTOON_FACE, file);
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!assets || !m_cartoonFace)
        return;
    TextureEntity* target =
        assets->LoadTexture(kTargetName, kTargetName, TextureEntity::KIND_RENDER_TARGET);
    if (!target)
        return;
    TextureInfo info;
    info.width = info.height = kFaceSize;
    info.format = 2;
    target->SetTextureInfo(info);
    CGDIDC dc(target);
    target->Release(); // the context holds its own reference
    if (RenderFailed(dc.Begin()))
        return;
    VornInfoCenter::CharacterDB& db = VornInfoCenter::CharacterDB::GetInstance();
    // Index order is paint order: the face comes first and the later components are drawn after
    // it.
    for (int i = 0; i < CartoonFace::ComponentCount; ++i)
    {
        std::string name;
        std::string picture;
        // The default picture stands in for a failed lookup only. A lookup that succeeds with an
        // empty name gives an empty path, and the component is left out.
        if (db.GetCartoonFaceTextures(i, m_cartoonFace->GetStyle(i), &name, nullptr, nullptr))
            picture = CartoonFace::MakeComponentTexturePath(REGION_FACE_COMPONENT + i, name);
        else if (kDefaultPictures[i])
            picture = kDefaultPictures[i];
        RefPtr<IRenderTexture> texture = picture.empty() ? nullptr : LoadPicture(picture);
        if (!texture)
            continue;
        float corners[4][2];
        m_cartoonFace->GetComponentQuad(i, corners);
        // Listed in the same strip order as the corners; changing one order without the other
        // would twist the picture.
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        GDIVertex quad[4];
        for (int k = 0; k < 4; ++k)
            quad[k] = {corners[k][0], corners[k][1], 0, 1, m_cartoonFace->GetColor(i),
                       uv[k][0],      uv[k][1]};
        dc.DrawTriangleStrip(texture.Get(), 4, quad);
        if (i >= kMirroredFirst && i <= kMirroredLast)
        {
            // Only x is reflected, so a corner at 90 moves to 166 while each vertex keeps its
            // texture coordinates, which flips the picture as well. The quad is changed in place,
            // so this must follow the first draw.
            for (GDIVertex& v : quad)
                v.x = float(kFaceSize) - v.x;
            dc.DrawTriangleStrip(texture.Get(), 4, quad);
        }
    }
    // Drawing has to be ended before SaveTarget reads the surface back.
    dc.End();
    if (!SaveTarget(dc.GetRenderTarget(), file))
    {
        WriteLogText("failed saving temp texture for composite character to disk file.\r\n");
        return;
    }
    // Reached only once the file is written; otherwise the slot stays null as DropComposite left
    // it.
    m_textures[TEX_CARTOON_FACE] = LoadKeyedTexture(file, file);
}

} // namespace VornEngine
