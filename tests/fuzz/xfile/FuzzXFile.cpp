// Feeds bytes to the .X readers (the header picks text, binary or compressed) with the
// standard and VornX templates registered. What reads is written again in every encoding
// and must read back; meshes are decoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log/OutputLog.h"
#include "platform/xfile/XDataWalker.h"
#include "platform/xfile/XFile.h"
#include "platform/xfile/XMeshData.h"

namespace
{

VornEngine::CXFile* g_xfile = nullptr;

// False when a name cannot be written; a layout that does not match its template aborts.
bool CopyObject(VornEngine::CXFileSaveObject* save, VornEngine::CXFileSaveData* parent,
                const VornEngine::CXFileData& data, int depth)
{
    VornEngine::XGuid id;
    bool hasId = data.GetId(id);
    if (data.IsReference())
    {
        return parent && parent->AddDataReference(data.GetName(), hasId ? &id : nullptr);
    }
    VornEngine::CXFileSaveData* saved =
        parent ? parent->AddDataObject(data.GetTemplateId(), data.GetName(), hasId ? &id : nullptr,
                                       data.GetData(), data.GetDataSize())
               : save->AddDataObject(data.GetTemplateId(), data.GetName(), hasId ? &id : nullptr,
                                     data.GetData(), data.GetDataSize());
    if (!saved)
    {
        if (!VornEngine::XWalkData(*data.GetTemplate(), data.GetData(), data.GetDataSize(),
                                   nullptr))
            std::abort(); // packed data that does not match its own template
        return false;
    }
    for (size_t i = 0; i < data.GetChildrenCount() && depth < 100; ++i)
    {
        if (!CopyObject(save, saved, data.GetChild(i), depth + 1))
            return false;
    }
    return true;
}

void DecodeMeshes(const VornEngine::CXFileData& data, int depth)
{
    VornEngine::XMeshData mesh;
    VornEngine::ReadXMesh(data, mesh);
    for (size_t i = 0; i < data.GetChildrenCount() && depth < 100; ++i)
    {
        if (!data.GetChild(i).IsReference())
            DecodeMeshes(data.GetChild(i), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VornEngine::SetLogFileName("/dev/null");
    g_xfile = new VornEngine::CXFile();
    std::ifstream in(VORN_SOURCE_DIR "/resources/textfile/IDR_VORNXTEMPLATE.x", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!g_xfile->RegisterTemplates(VornEngine::GetStandardXTemplates()) ||
        !g_xfile->RegisterTemplates(text.str()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = g_xfile->CreateEnumObject(data, size);
    if (!file)
        return 0;
    for (size_t i = 0; i < file->GetChildrenCount(); ++i)
        DecodeMeshes(file->GetChild(i), 0);
    for (uint32_t format : {0u, 1u, 2u, 3u, 0x101u})
    {
        auto save = g_xfile->CreateSaveObject("unused.x", format);
        if (!save->SaveTemplates(file->GetTemplates()))
            std::abort();
        bool written = true;
        for (size_t i = 0; i < file->GetChildrenCount() && written; ++i)
            written = CopyObject(save.get(), nullptr, file->GetChild(i), 0);
        if (!written)
            continue;
        std::string bytes;
        // Text cannot hold a string with a quote in it; every other case must encode.
        if (!save->SaveToMemory(bytes))
        {
            if (format & VornEngine::XFileFormat_Binary)
                std::abort();
            continue;
        }
        auto back = g_xfile->CreateEnumObject(bytes.data(), bytes.size());
        if (!back || back->GetChildrenCount() != file->GetChildrenCount())
            std::abort();
    }
    return 0;
}
