#pragma once

// The process-wide table of type descriptors by name: "void", "int", "float", "double" and
// the GUI types ("guiroot", "guibutton", "guicontainer"...). A GUI class looks its descriptor
// up once and keeps it.

#include "gui/types/TypeDescriptor.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace VornEngine
{

class TypeManager
{
public:
    // Built with the standard table on first use, from any thread.
    static TypeManager& GetInstance();

    // The descriptor of exactly that name, or null.
    const CTypeDescriptor* GetTypeByName(const std::string& name) const;
    // False (and the descriptor dropped) when its name is already there.
    bool AddType(std::unique_ptr<CTypeDescriptor> descriptor);

private:
    TypeManager();

    mutable std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<CTypeDescriptor>> m_types;
};

} // namespace VornEngine
