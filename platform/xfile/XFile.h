#pragma once

#include "platform/xfile/XFileData.h"
#include "platform/xfile/XFileHeader.h"
#include "platform/xfile/XFileSaveObject.h"
#include "platform/xfile/XTemplateRegistry.h"

#include <memory>
#include <string>

namespace VornEngine
{

// A .X file object: the templates it knows, and the readers and writers that use them. Files
// are read from memory (the engine's file system hands over the bytes) in the text, binary
// and compressed encodings. Templates a file defines itself serve that file only.
class CXFile
{
public:
    CXFile();
    ~CXFile();
    CXFile(const CXFile&) = delete;
    CXFile& operator=(const CXFile&) = delete;

    // Registers the templates of a .X file in any encoding; its data objects are ignored.
    // False (logged) when the file is malformed or a template clashes with a known one; the
    // templates before the fault stay registered.
    bool RegisterTemplates(const void* data, size_t size);
    bool RegisterTemplates(const std::string& text)
    {
        return RegisterTemplates(text.data(), text.size());
    }

    // Reads a whole file. Null (logged) when it is malformed, truncated, or names a template
    // nobody defined: a damaged file yields no objects at all.
    std::unique_ptr<CXFileEnumObject> CreateEnumObject(const void* data, size_t size) const;

    // format: XFileFormat flags (text, binary, compressed, 64-bit floats).
    std::unique_ptr<CXFileSaveObject> CreateSaveObject(const std::string& fileName,
                                                       uint32_t format) const;

    const CXTemplateRegistry& GetTemplates() const { return *m_templates; }

private:
    std::shared_ptr<CXTemplateRegistry> m_templates;
};

// The .X templates every file may use (Header, Mesh, Frame, Material, animation and skinning),
// as the text of a template file.
const std::string& GetStandardXTemplates();

} // namespace VornEngine
