#pragma once

#include "platform/xfile/XTemplateRegistry.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// One data object of a parsed file, or a reference to one.
struct XObjectNode
{
    const CXTemplate* tmpl = nullptr; // null for a reference
    std::string name;
    XGuid id;
    bool hasId = false;
    std::vector<uint8_t> data; // the members packed in order, strings inline, no padding
    std::vector<XObjectNode*> children;

    bool isReference = false;
    const XObjectNode* target = nullptr; // the object a reference names, when the file has it
};

// A parsed file: its own templates (over the registry it was read with), its objects and its
// top-level objects in order.
struct XDocument
{
    explicit XDocument(std::shared_ptr<const CXTemplateRegistry> parent)
        : parentTemplates(std::move(parent)), templates(parentTemplates.get())
    {
    }

    std::shared_ptr<const CXTemplateRegistry> parentTemplates; // kept alive with the objects
    CXTemplateRegistry templates;
    std::deque<XObjectNode> nodes;
    std::vector<XObjectNode*> topLevel;
};

} // namespace VornEngine
