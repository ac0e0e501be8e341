/*
 * Wraps the dlopen family around a single handle that Load, Unload and the destructor share;
 * pointers from GetSymbol are good only while that handle stays open.
 */
#include "platform/library/DynamicLibrary.h"

#include <dlfcn.h>

namespace VornEngine
{

bool CDynamicLibrary::Load(const std::string& path)
{
    // The old library goes first, so a failed Load leaves nothing loaded.
    Unload();
    m_lastError.clear();
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
    {
        const char* error = dlerror();
        m_lastError = error != nullptr ? error : "unknown error";
        return false;
    }
    return true;
}

void CDynamicLibrary::Unload()
{
    if (m_handle != nullptr)
    {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

void* CDynamicLibrary::GetSymbol(const char* name) const
{
    if (m_handle == nullptr || name == nullptr)
        return nullptr;
    return dlsym(m_handle, name);
}

} // namespace VornEngine
