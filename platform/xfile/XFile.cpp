/*
 * Turns .X files in memory into registered templates or enumerable objects, and creates save
 * objects. Both reading paths go through ReadDocument, which checks the header, inflates the body
 * if needed, picks a tokenizer and runs the parser into an XDocument. That document is layered
 * over the shared template registry. Registering then copies its local templates into the
 * registry, while enumerating hands the whole document on.
 */
#include "platform/xfile/XFile.h"

#include "platform/log/OutputLog.h"
#include "platform/xfile/XBinaryTokenizer.h"
#include "platform/xfile/XCompression.h"
#include "platform/xfile/XParser.h"
#include "platform/xfile/XTextTokenizer.h"

namespace VornEngine
{

namespace
{

void LogReadError(const std::string& what)
{
    WriteLogText(("error: .X file: " + what + "\r\n").c_str());
}

// Parses a whole file into the document; false with a message on any fault.
bool ReadDocument(const void* data, size_t size, bool allowData, XDocument& document,
                  std::string& error)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    XFileHeader header;
    // Must come before the subtraction below: Parse rejects anything shorter than the header.
    if (!bytes || !header.Parse(bytes, size))
    {
        error = "not a .X file of a known version and encoding";
        return false;
    }
    // Declared outside the branch because body points into it until parsing is done.
    std::string inflated;
    const uint8_t* body = bytes + kXFileHeaderSize;
    size_t bodySize = size - kXFileHeaderSize;
    if (header.compressed)
    {
        if (!XInflateBlocks(body, bodySize, inflated, error))
            return false;
        body = reinterpret_cast<const uint8_t*>(inflated.data());
        bodySize = inflated.size();
    }
    std::unique_ptr<IXTokenSource> source;
    if (header.binary)
        source = std::make_unique<CXBinaryTokenizer>(body, bodySize, header.floatSize);
    else
        source = std::make_unique<CXTextTokenizer>(
            std::string_view(reinterpret_cast<const char*>(body), bodySize));
    CXParser parser(*source, document);
    parser.SetAllowData(allowData);
    if (!parser.Parse())
    {
        error = parser.GetError();
        return false;
    }
    return true;
}

} // namespace

CXFile::CXFile() : m_templates(std::make_shared<CXTemplateRegistry>()) {}
CXFile::~CXFile() = default;

bool CXFile::RegisterTemplates(const void* data, size_t size)
{
    XDocument document(m_templates);
    std::string error;
    // With allowData false the parser is told that data objects are not wanted.
    bool ok = ReadDocument(data, size, false, document, error);
    // Runs even after a failed read, so that the templates parsed before the fault are still
    // registered. The document is local, hence AddCopy.
    for (const CXTemplate* tmpl : document.templates.GetLocalTemplates())
    {
        if (!m_templates->AddCopy(*tmpl))
        {
            // Replaces an earlier read error, so the log names the clash.
            error = "template " + tmpl->name + " cannot be registered";
            ok = false;
            break;
        }
    }
    if (!ok)
        LogReadError("templates not registered: " + error);
    return ok;
}

std::unique_ptr<CXFileEnumObject> CXFile::CreateEnumObject(const void* data, size_t size) const
{
    // Shared, because each handle given out later holds on to it. It also owns a share of the
    // registry, so objects may outlive this CXFile.
    auto document = std::make_shared<XDocument>(m_templates);
    std::string error;
    // On failure the partly filled document is dropped here and never reaches the caller.
    if (!ReadDocument(data, size, true, *document, error))
    {
        LogReadError(error);
        return nullptr;
    }
    return std::make_unique<CXFileEnumObject>(std::move(document));
}

std::unique_ptr<CXFileSaveObject> CXFile::CreateSaveObject(const std::string& fileName,
                                                           uint32_t format) const
{
    // Shares the live registry, so templates registered here later are in the same registry the
    // save object holds.
    return std::make_unique<CXFileSaveObject>(m_templates, fileName, format);
}

} // namespace VornEngine
