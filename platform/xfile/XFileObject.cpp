/*
 * Holds the process's single .X file object in a function-local static and registers templates
 * with it in two rounds, the standard set and then the engine's. The new object is built aside and
 * moved into the static only after both rounds succeed, so GetXFileObject returns either null or a
 * fully registered object. CreateEngineXFileObject differs only in fetching the second round from
 * an embedded resource.
 */
#include "platform/xfile/XFileObject.h"

#include "platform/log/OutputLog.h"
#include "resources/EmbeddedResource.h"

#include <memory>

namespace VornEngine
{

namespace
{

std::unique_ptr<CXFile>& Instance()
{
    static std::unique_ptr<CXFile> instance;
    return instance;
}

} // namespace

bool CreateXFileObject(const void* engineTemplates, size_t size)
{
    std::unique_ptr<CXFile>& instance = Instance();
    if (instance)
        return true;
    auto file = std::make_unique<CXFile>();
    if (!file->RegisterTemplates(GetStandardXTemplates()))
    {
        OutputLog("error register directx template\r\n");
        return false;
    }
    if (!engineTemplates || size == 0 || !file->RegisterTemplates(engineTemplates, size))
    {
        OutputLog("error register vornengine x file template\r\n");
        return false;
    }
    // Publishing comes last: every early return above destroys the local object and leaves the
    // static null.
    instance = std::move(file);
    return true;
}

bool CreateEngineXFileObject()
{
    const EmbeddedResource* templates = FindEmbeddedResource("IDR_VORNXTEMPLATE", "textfile");
    if (!templates)
    {
        OutputLog("error loading .X\r\n");
        return false;
    }
    return CreateXFileObject(templates->data, templates->size);
}

CXFile* GetXFileObject()
{
    return Instance().get();
}

void ReleaseXFileObject()
{
    Instance().reset();
}

} // namespace VornEngine
