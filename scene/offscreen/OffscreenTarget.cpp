/*
 * Manages a render-target texture with its depth buffer and optional mask, and saves the picture
 * as an image file. Surfaces are made on demand: Prepare obtains them, Bind makes them current and
 * fails if they are absent, and Invalidate drops them until the next Prepare. The texture entity
 * itself lives as long as the target, so holders of its pointer keep the same entity through a
 * resize or device loss.
 */
#include "scene/offscreen/OffscreenTarget.h"

#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/VertexFormat.h"

#include <cctype>

namespace VornEngine
{

COffscreenTarget::COffscreenTarget(const std::string& key, int width, int height)
    : m_texture(new TextureEntity(AssetKey(key))), m_width(width), m_height(height)
{
    // This reference is the target's own and is given back in the destructor.
    m_texture->AddRef();
    m_texture->SetKind(TextureEntity::KIND_RENDER_TARGET);
    SetSize(width, height);
}

COffscreenTarget::~COffscreenTarget()
{
    ReleaseMask();
    Invalidate();
    m_texture->Release();
}

void COffscreenTarget::SetSize(int width, int height)
{
    // Zero and negative sizes become 1, so the width and height can be divided by and a surface
    // can be created from them.
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
    TextureInfo info;
    info.width = m_width;
    info.height = m_height;
    m_texture->SetTextureInfo(info);
    // The existing surfaces still have the old size; dropping them makes the next Prepare fetch
    // new ones.
    Invalidate();
}

bool COffscreenTarget::Prepare(IRenderDevice* device)
{
    if (!device)
        return false;
    if (!m_surface)
    {
        // The cast gives null both when the entity has no texture and when the texture is of
        // another kind; either way Prepare fails and can be tried again later.
        auto* texture = dynamic_cast<IRenderTexture*>(m_texture->GetTexture());
        if (!texture)
        {
            OutputLog("CreateTexture Canvas Texture\r\n");
            return false;
        }
        if (RenderFailed(texture->GetSurfaceLevel(0, m_surface)) || !m_surface)
        {
            OutputLog("GetSurfaceLevel Canvas Surface\r\n");
            m_surface = nullptr;
            return false;
        }
    }
    // Created at exactly the target's size and kept for later passes, so a repeated Prepare costs
    // almost nothing.
    if (!m_depth &&
        (RenderFailed(device->CreateDepthStencilSurface(uint32_t(m_width), uint32_t(m_height),
                                                        PixelFormat::D16, 0, 0, true, m_depth)) ||
         !m_depth))
    {
        OutputLog("failed creating depth stencil buffer\r\n");
        m_depth = nullptr;
        return false;
    }
    return true;
}

bool COffscreenTarget::Bind(IRenderDevice* device)
{
    if (!device || !m_surface || !m_depth)
        return false;
    if (RenderFailed(device->SetRenderTarget(0, m_surface.Get())) ||
        RenderFailed(device->SetDepthStencilSurface(m_depth.Get())))
        return false;
    RenderViewport viewport;
    viewport.width = uint32_t(m_width);
    viewport.height = uint32_t(m_height);
    device->SetViewport(viewport);
    return true;
}

void COffscreenTarget::SetMask(TextureEntity* mask)
{
    if (mask == m_mask)
        return;
    // The new mask is referenced before the old one is released, so an object that lives only
    // through the old mask cannot vanish in between.
    if (mask)
        mask->AddRef();
    if (m_mask)
        m_mask->Release();
    m_mask = mask;
}

void COffscreenTarget::DrawMask(IRenderDevice* device)
{
    if (!m_mask || !device)
        return;
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    if (!effects || !effects->BeginEffect(EffectLibrary::TECH_SCREEN_TEXTURED))
        return;
    // The member order has to match the vertex format set below: transformed position, colour,
    // then one pair of texture coordinates.
    struct Vertex
    {
        float x, y, z, rhw;
        uint32_t colour;
        float u, v;
    };
    const float w = float(m_width), h = float(m_height);
    // Positions are in target pixels and skip the matrices. The order of top left, top right,
    // bottom left, bottom right makes two strip triangles that cover the whole target.
    const Vertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                            {w, 0, 0, 1, 0xFFFFFFFFu, 1, 0},
                            {0, h, 0, 1, 0xFFFFFFFFu, 0, 1},
                            {w, h, 0, 1, 0xFFFFFFFFu, 1, 1}};
    device->SetTexture(0, m_mask->GetTexture());
    device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex));
    // Unbound so that the device does not go on using the mask after this draw.
    device->SetTexture(0, nullptr);
}

std::string COffscreenTarget::ImageFileName(const std::string& fileName, bool* dds, bool* jpeg)
{
    const size_t slash = fileName.find_last_of("/\\");
    size_t dot = fileName.find_last_of('.');
    // A dot inside a directory name is no extension: "v1.2/face" counts as having none and becomes
    // "v1.2/face.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = fileName.size();
    std::string extension;
    for (size_t i = dot + 1; i < fileName.size(); ++i)
        extension += char(std::tolower(static_cast<unsigned char>(fileName[i])));
    *dds = extension == "dds";
    *jpeg = extension == "jpg";
    // Case is ignored in the comparison but kept in the name, so "face.JPG" stays as it is, while
    // "face.bmp" turns into "face.png".
    if (*dds || *jpeg)
        return fileName;
    return fileName.substr(0, dot) + ".png";
}

std::string COffscreenTarget::SaveToFile(IRenderDevice* device, const std::string& fileName,
                                         int size, const char* what)
{
    bool dds = false, jpeg = false;
    const std::string name = ImageFileName(fileName, &dds, &jpeg);
    if (!Prepare(device))
        return std::string();
    RefPtr<IRenderSurface> source = m_surface;
    // Pictures are only ever scaled down. With a width of 512, size 128 gives a 128 x 128 copy,
    // while 0, 512 or 1024 save the target at its full size.
    const bool scaled = size > 0 && size < m_width;
    if (scaled)
    {
        RefPtr<IRenderTexture> copy;
        RefPtr<IRenderSurface> surface;
        if (RenderFailed(device->CreateTexture(uint32_t(size), uint32_t(size), 1,
                                               USAGE_RENDERTARGET, PixelFormat::A8R8G8B8,
                                               ResourcePool::Default, copy)) ||
            !copy || RenderFailed(copy->GetSurfaceLevel(0, surface)) || !surface ||
            RenderFailed(device->StretchRect(m_surface.Get(), nullptr, surface.Get(), nullptr,
                                             StretchFilter::Linear)))
        {
            OutputLog("error: %s portrait %d could not be scaled for %s\r\n", what, size,
                      name.c_str());
            return std::string();
        }
        // Both branches hold a counted reference, so the surface stays alive after the local copy
        // goes out of scope.
        source = surface;
    }
    std::vector<uint8_t> file;
    const ImageFileType type =
        dds ? ImageFileType::Dds : (jpeg ? ImageFileType::Jpeg : ImageFileType::Png);
    // The steps run left to right and stop at the first failure, so no directory is made or file
    // written unless the image was encoded.
    if (RenderFailed(SaveSurfaceToFileInMemory(device, source.Get(), type, file)) ||
        !DiskFiles::MakeParentDirectories(name) ||
        !DiskFiles::WriteWhole(name, reinterpret_cast<const char*>(file.data()), file.size()))
    {
        OutputLog("error: %s portrait could not be written to %s\r\n", what, name.c_str());
        return std::string();
    }
    OutputLog("%s portrait %d taken for %s\r\n", what, scaled ? size : m_width, name.c_str());
    return name;
}

void COffscreenTarget::Invalidate()
{
    // The surface belongs to the texture, so it is let go before the texture drops its device
    // objects; a Direct3D 9 style device cannot be reset while such surfaces are still held.
    m_surface = nullptr;
    m_depth = nullptr;
    if (m_texture)
        m_texture->InvalidateDeviceObjects();
}

} // namespace VornEngine
