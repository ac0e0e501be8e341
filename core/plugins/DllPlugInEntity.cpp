/*
 * Loads a plug-in library, queries it through functions looked up by export name, and keeps its
 * class descriptors and activation function for later calls. A missing required export unloads the
 * library, and the validity flag carries the outcome to the end of LoadDll. UnloadDll, which the
 * destructor also runs, drops the pointers into the library. Class lookup and activation check
 * that the library is loaded before they use those pointers.
 */
#include "core/plugins/DllPlugInEntity.h"

#include "core/attributes/ResultCodes.h"
#include "core/plugins/PluginPaths.h"
#include "core/settings/EngineStatics.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

DllPlugInEntity::DllPlugInEntity(const AssetKey& key) : AssetEntity(key) {}

DllPlugInEntity::~DllPlugInEntity()
{
    UnloadDll();
}

void DllPlugInEntity::LoadDll(const std::string& fileName)
{
    // The entity counts as loaded even when the attempt fails; validity tells the result. It must
    // be valid before the steps below, because UnloadDll releases the library only while the
    // entity is valid.
    SetLoaded(true);
    SetValid(true);
    m_fileName = PluginCanonicalName(fileName);
    // Points into m_fileName, which must stay unchanged until the last log line.
    const char* name = m_fileName.c_str();

    if (!m_library.Load(PluginLibraryPath(m_fileName)))
    {
        SetValid(false);
        OutputLog("error: %s\r\n", m_library.GetLastError().c_str());
        OutputLog("Failed loading plug-in: %s\r\n", name);
        return;
    }
    // Optional, and called before the other exports are queried; DllForceTerm is its counterpart
    // in UnloadDll.
    if (auto ensureInit = m_library.GetFunction<DllEnsureInitFunction>("DllEnsureInit"))
        ensureInit();

    // After a failed step the library is gone, so every later step reports its export too.
    if (auto description = m_library.GetFunction<LibDescriptionFunction>("LibDescription"))
    {
        const char* text = description();
        m_description = text != nullptr ? text : "";
    }
    else
    {
        UnloadDll();
        OutputLog("failed loading %s : because it does not expose the LibDescription method\r\n",
                  name);
    }

    if (auto version = m_library.GetFunction<LibVersionFunction>("LibVersion"))
    {
        m_version = version();
        // An older plug-in only draws a warning, and loading goes on.
        if (m_version < CEngineStatics::GetVornEngineVersion())
            OutputLog("warning: %s has a lower version number than the current instance of "
                      "VornEngine.\r\n",
                      name);
    }
    else
    {
        UnloadDll();
        OutputLog("failed loading %s : because it does not expose the LibVersion method\r\n", name);
    }

    int count = 0;
    if (auto numberClasses = m_library.GetFunction<LibNumberClassesFunction>("LibNumberClasses"))
    {
        count = numberClasses();
        // A negative count would turn into a huge size_t in the reserve call; as 0 it also skips
        // the descriptor loop.
        if (count < 0)
            count = 0;
        m_classes.reserve(static_cast<size_t>(count));
    }
    else
    {
        UnloadDll();
        OutputLog("failed loading %s : because it does not expose the LibNumberClasses method\r\n",
                  name);
    }

    if (auto classDesc = m_library.GetFunction<LibClassDescFunction>("LibClassDesc"))
    {
        for (int i = 0; i < count; ++i)
        {
            // A null descriptor is skipped without leaving a gap: if class 1 of 3 is null,
            // GetClassDescAt(1) returns the library's class 2.
            if (ClassDescriptor* descriptor = classDesc(i))
                m_classes.push_back(descriptor);
            else
                OutputLog("the %d th class in %s is not loaded \r\n", i, name);
        }
    }
    else
    {
        UnloadDll();
        OutputLog("failed loading %s : because it does not expose the LibClassDesc method\r\n",
                  name);
    }

    // LibInit runs after the descriptors are collected and may be absent. Without LibActivate the
    // plug-in still loads, but Activate returns E_FAIL.
    if (auto init = m_library.GetFunction<LibInitFunction>("LibInit"))
        init();
    m_activate = m_library.GetFunction<LibActivateFunction>("LibActivate");

    if (IsValid())
        OutputLog("Plug-in loaded: %s\r\n", name);
    else
        OutputLog("Failed loading plug-in: %s\r\n", name);
}

void DllPlugInEntity::UnloadDll()
{
    // A repeated call finds the entity invalid and skips the library, so DllForceTerm does not run
    // twice for one load.
    if (IsValid() && m_library.IsLoaded())
    {
        // Must come before Unload, while the function's code is still mapped.
        if (auto forceTerm = m_library.GetFunction<DllForceTermFunction>("DllForceTerm"))
            forceTerm();
        m_library.Unload();
    }
    // The descriptors and the entry point lived in the library.
    m_classes.clear();
    m_activate = nullptr;
    SetValid(false);
}

ClassDescriptor* DllPlugInEntity::GetClassDescAt(int index) const
{
    // The index counts the descriptors that were kept, not the number the library reported.
    if (!IsLibraryLoaded() || index < 0 || index >= GetNumberOfClasses())
        return nullptr;
    return m_classes[static_cast<size_t>(index)];
}

int DllPlugInEntity::Activate(int type, void* parameters)
{
    if (!IsLibraryLoaded() || m_activate == nullptr)
        return E_FAIL;
    return m_activate(type, parameters);
}

} // namespace VornEngine
