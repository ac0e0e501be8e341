#include "gui/types/TypeManager.h"

namespace VornEngine
{

TypeManager::TypeManager()
{
    AddType(std::make_unique<CVoidType>());
    AddType(std::make_unique<CIntType>());
    AddType(std::make_unique<CFloatType>());
    AddType(std::make_unique<CDoubleType>());
    const struct
    {
        const char* name;
        int id;
        bool container;
    } gui[] = {
        {"guiroot", TYPE_GUIROOT, true},
        {"guitext", TYPE_GUITEXT, false},
        {"guibutton", TYPE_GUIBUTTON, false},
        {"guislider", TYPE_GUISLIDER, false},
        {"guivideo", TYPE_GUIVIDEO, false},
        {"guieditbox", TYPE_GUIEDITBOX, false},
        {"guiimeeditbox", TYPE_GUIIMEEDITBOX, false},
        {"guitooltip", TYPE_GUITOOLTIP, false},
        // The painter holds children.
        {"guipainter", TYPE_GUIPAINTER, true},
        {"guigrid", TYPE_GUIGRID, false},
        {"guicontainer", TYPE_GUICONTAINER, true},
        {"guilistbox", TYPE_GUILISTBOX, true},
        {"guiscrollbar", TYPE_GUISCROLLBAR, false},
        {"guicanvas", TYPE_GUICANVAS, false},
    };
    for (const auto& t : gui)
        AddType(std::make_unique<CGUIType>(t.name, t.id, t.container));
}

TypeManager& TypeManager::GetInstance()
{
    static TypeManager manager;
    return manager;
}

const CTypeDescriptor* TypeManager::GetTypeByName(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

bool TypeManager::AddType(std::unique_ptr<CTypeDescriptor> descriptor)
{
    if (!descriptor)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string name = descriptor->GetTypeName();
    return m_types.emplace(name, std::move(descriptor)).second;
}

} // namespace VornEngine
