// Flattening a drawing into an image file: the target read back, written by its extension, the
// file then the drawing's background.
#include "2dengine/vorngdi/GDIGraphics.h"

#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/TextureLoader.h"

#include <cstdio>

namespace VornEngine
{

namespace
{
// The render target's top level.
bool ReadBack(TextureEntity* target, Image& image)
{
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    auto* texture = target ? dynamic_cast<IRenderTexture*>(target->GetTexture()) : nullptr;
    RefPtr<IRenderSurface> surface;
    if (!device || !texture || RenderFailed(texture->GetSurfaceLevel(0, surface)))
        return false;
    return !RenderFailed(ReadSurfaceImage(device, surface.Get(), image));
}

// Only inside the working folder (a refusal is logged as a security alert).
bool WriteFile(const std::string& fileName, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = DiskFiles::OpenConfinedStream(fileName, false, "save graphics to");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

bool CGDIGraphics::SaveAs(const std::string& fileName)
{
    if (!m_dc || fileName.empty())
        return false;
    if (!DiskFiles::IsWritePathAllowed(fileName, "save graphics to"))
        return false;
    const std::string extension = CVornFile::GetFileExtension(fileName);
    Image image;
    if (!ReadBack(m_dc->GetRenderTarget(), image))
        return false;
    std::vector<uint8_t> bytes;
    const ImageFileType type = extension == "dds"   ? ImageFileType::Dds
                               : extension == "jpg" ? ImageFileType::Jpeg
                                                    : ImageFileType::Png;
    if (!EncodeImage(image, type, bytes) || !WriteFile(fileName, bytes))
        return false;
    if (extension == "dds")
    {
        // Again as DXT1 with its whole mip chain; a failure here keeps the plain file.
        Image argb, compressed;
        std::vector<uint8_t> dxt;
        if (ConvertToArgb(image, argb) && BuildMipChain(argb) &&
            CompressToDxt(argb, PixelFormat::DXT1, compressed) &&
            EncodeImage(compressed, ImageFileType::Dds, dxt) && WriteFile(fileName, dxt))
            OutputLog("GDI graphics is saved to %s \r\n", fileName.c_str());
    }
    if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
        if (TextureEntity* texture = assets->LoadTexture("", fileName, TextureEntity::KIND_FILE))
        {
            LoadFromTexture(texture);
            texture->Release(); // the drawing holds its own reference
        }
    return true;
}

} // namespace VornEngine
