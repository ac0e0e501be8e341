/*
 * Builds a tree of checked nodes in memory, encodes it, and writes the result through a temporary
 * file. Both AddDataObject methods go through NewNode, which checks template, parent, name and
 * packed data before a node exists. The save object owns the nodes and handles, while the child
 * lists, the top-level list and the handles' references merely point at them, so a handle must not
 * be used after the save object is gone. Templates new to the save object have to go through
 * SaveTemplates before an object can use them.
 */
#include "platform/xfile/XFileSaveObject.h"

#include "platform/log/OutputLog.h"
#include "platform/xfile/XCompression.h"
#include "platform/xfile/XDataWalker.h"
#include "platform/xfile/XEncoder.h"
#include "platform/xfile/XTemplateRegistry.h"
#include "platform/xfile/XTextTokenizer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace VornEngine
{

namespace
{

// Descends into nested templates, so a Double buried inside a member's own template counts too.
bool UsesDouble(const CXTemplate& tmpl)
{
    for (const XTemplateMember& member : tmpl.members)
    {
        if (member.type == XPrimitive::Double || (member.nested && UsesDouble(*member.nested)))
            return true;
    }
    return false;
}

void LogSaveError(const std::string& what)
{
    WriteLogText(("error: .X file: " + what + "\r\n").c_str());
}

} // namespace

CXFileSaveData* CXFileSaveData::AddDataObject(const XGuid& templateId, const std::string& name,
                                              const XGuid* id, const void* data, size_t size)
{
    XObjectNode* child = m_owner.NewNode(&m_node, templateId, name, id, data, size);
    if (!child)
        return nullptr;
    // NewNode checks against the parent but does not link to it, so a refused child leaves the
    // tree as it was.
    m_node.children.push_back(child);
    // The constructor is private, which rules out make_unique. The vector owns the handle and the
    // caller borrows it; the pointer stays valid as the vector grows, since only the unique_ptrs
    // move.
    m_owner.m_handles.emplace_back(new CXFileSaveData(m_owner, *child));
    return m_owner.m_handles.back().get();
}

bool CXFileSaveData::AddDataReference(const std::string& name, const XGuid* id)
{
    // A closed template takes no children, and a reference needs a name or an id to point with.
    // The target is not looked up, so a reference may be added before the object it names.
    if (m_node.tmpl->openness == XTemplateOpenness::Closed || (name.empty() && !id) ||
        (!name.empty() && !IsXTextName(name)))
    {
        LogSaveError("cannot add a reference under " + m_node.tmpl->name);
        return false;
    }
    // No template is set on a reference node, which is why SaveToMemory tests tmpl before asking
    // about doubles.
    auto ref = std::make_unique<XObjectNode>();
    ref->isReference = true;
    ref->name = name;
    if (id)
    {
        ref->id = *id;
        ref->hasId = true;
    }
    m_node.children.push_back(ref.get());
    m_owner.m_nodes.push_back(std::move(ref));
    return true;
}

// The file's own registry is layered over the shared one through a raw pointer; holding the
// shared_ptr as an earlier member keeps the parent alive until that registry is destroyed.
CXFileSaveObject::CXFileSaveObject(std::shared_ptr<const CXTemplateRegistry> templates,
                                   std::string fileName, uint32_t format)
    : m_parentTemplates(std::move(templates)),
      m_templates(std::make_unique<CXTemplateRegistry>(m_parentTemplates.get())),
      m_fileName(std::move(fileName)), m_format(format)
{
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
CXFileSaveObject::~CXFileSaveObject() = default;

bool CXFileSaveObject::SaveTemplates(const std::vector<const CXTemplate*>& templates)
{
    for (const CXTemplate* tmpl : templates)
    {
        if (!tmpl)
            return false;
        const CXTemplate* known = m_templates->AddCopy(*tmpl);
        if (!known)
        {
            LogSaveError("cannot save template " + tmpl->name);
            return false;
        }
        // A template already in m_written keeps its first position, so naming it again does not
        // write its definition twice.
        bool listed = false;
        for (const CXTemplate* written : m_written)
            listed = listed || written == known;
        if (!listed)
            m_written.push_back(known);
    }
    return true;
}

XObjectNode* CXFileSaveObject::NewNode(const XObjectNode* parent, const XGuid& templateId,
                                       const std::string& name, const XGuid* id, const void* data,
                                       size_t size)
{
    const CXTemplate* tmpl = m_templates->FindById(templateId);
    if (!tmpl)
    {
        LogSaveError("no template " + templateId.ToString() + " to save");
        return nullptr;
    }
    if (parent && !parent->tmpl->AllowsChild(*tmpl))
    {
        LogSaveError(tmpl->name + " may not be a child of " + parent->tmpl->name);
        return nullptr;
    }
    if (!name.empty() && !IsXTextName(name))
    {
        LogSaveError("object name cannot be written: " + name);
        return nullptr;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // A null pointer counts as zero bytes whatever size says, so it is checked as an empty value.
    if (!XWalkData(*tmpl, bytes, bytes ? size : 0, nullptr))
    {
        LogSaveError("data does not match template " + tmpl->name);
        return nullptr;
    }
    auto node = std::make_unique<XObjectNode>();
    node->tmpl = tmpl;
    node->name = name;
    if (id)
    {
        node->id = *id;
        node->hasId = true;
    }
    if (bytes)
        node->data.assign(bytes, bytes + size);
    XObjectNode* raw = node.get();
    m_nodes.push_back(std::move(node));
    return raw;
}

CXFileSaveData* CXFileSaveObject::AddDataObject(const XGuid& templateId, const std::string& name,
                                                const XGuid* id, const void* data, size_t size)
{
    XObjectNode* node = NewNode(nullptr, templateId, name, id, data, size);
    if (!node)
        return nullptr;
    m_topLevel.push_back(node);
    m_handles.emplace_back(new CXFileSaveData(*this, *node));
    return m_handles.back().get();
}

bool CXFileSaveObject::SaveToMemory(std::string& out) const
{
    XFileHeader header;
    header.binary = (m_format & XFileFormat_Binary) != 0;
    header.compressed = (m_format & XFileFormat_Compressed) != 0;
    // Binary with Float64 gives 8. Without Binary the Float64 flag has no effect and the size
    // stays 4.
    header.floatSize = header.binary && (m_format & XFileFormat_Float64) ? 8 : 4;
    // Binary reals share one width per file: DOUBLE values get 64 bits rather than be cut.
    for (const auto& node : m_nodes)
    {
        if (header.binary && node->tmpl && UsesDouble(*node->tmpl))
            header.floatSize = 8;
    }
    std::unique_ptr<IXEncoder> encoder =
        header.binary ? CreateXBinaryEncoder(header.floatSize) : CreateXTextEncoder();
    for (const CXTemplate* tmpl : m_written)
    {
        if (!encoder->Template(*tmpl))
            return false;
    }
    for (const XObjectNode* node : m_topLevel)
    {
        if (!encoder->Object(*node))
            return false;
    }
    // A text body starts on a new line after the 16-byte header, a binary one follows it directly.
    // The newline is part of the body and gets compressed with it, while the header stays plain so
    // that a reader can learn the encoding from it.
    std::string body = (header.binary ? std::string() : std::string("\n")) + encoder->Output();
    out = header.ToString();
    out += header.compressed ? XDeflateBlocks(body) : body;
    return true;
}

bool CXFileSaveObject::Save()
{
    std::string bytes;
    if (!SaveToMemory(bytes))
    {
        LogSaveError("cannot encode " + m_fileName);
        return false;
    }
    // Written beside the target and then renamed over it, so a failed write leaves an earlier file
    // of that name intact.
    std::string temporary = m_fileName + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write. It flushes buffered bytes, so
    // its failure also means the file is incomplete.
    if (file)
        ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temporary, m_fileName, ec);
    if (!ok || ec)
    {
        std::filesystem::remove(temporary, ec);
        LogSaveError("cannot write " + m_fileName);
        return false;
    }
    return true;
}

} // namespace VornEngine
