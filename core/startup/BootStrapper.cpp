/*
 * Holds the name of the main-loop script in one process-wide object and moves it to and from a
 * small XML file. A load parses into locals and assigns the member as its last step, so a failure
 * on the way cannot leave a half-read name. A save builds the document in memory, prints it and
 * writes the text in one call.
 */
#include "core/startup/BootStrapper.h"

#include <tinyxml.h>

#include "core/files/CVornFile.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
const char* FileNameOrDefault(const char* fileName)
{
    return fileName != nullptr && fileName[0] != '\0' ? fileName : CBootStrapper::DefaultFileName;
}

// Searches depth first in document order, so the element may sit at any depth and the first match
// wins. The name is compared case-sensitively.
const TiXmlElement* FindMainGameLoop(const TiXmlNode* node)
{
    for (const TiXmlElement* e = node->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement())
    {
        if (e->ValueStr() == "MainGameLoop")
            return e;
        if (const TiXmlElement* inner = FindMainGameLoop(e))
            return inner;
    }
    return nullptr;
}
} // namespace

CBootStrapper& CBootStrapper::GetInstance()
{
    static CBootStrapper instance;
    return instance;
}

void CBootStrapper::LoadDefault()
{
    m_mainLoopFile = DefaultMainLoopFile;
}

void CBootStrapper::SetMainLoopFile(const char* fileName)
{
    // Null becomes an empty name here, whereas LoadFromFile refuses an empty one.
    m_mainLoopFile = fileName != nullptr ? fileName : "";
}

bool CBootStrapper::LoadFromFile(const char* fileName)
{
    fileName = FileNameOrDefault(fileName);
    CVornFile file;
    if (!file.OpenFile(fileName))
    {
        OutputLog("warning: bootstrapper file %s is not found; the main loop stays %s\r\n",
                  fileName, m_mainLoopFile.c_str());
        return false;
    }
    // Parse needs a terminated string, so the bytes are copied; for an empty file the buffer
    // pointer is not used.
    const std::string text(file.getSize() > 0 ? file.getBuffer() : "", file.getSize());
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
    {
        OutputLog("error: bootstrapper file %s does not parse: %s at line %d\r\n", fileName,
                  document.ErrorDesc(), document.ErrorRow());
        return false;
    }
    const TiXmlElement* element = FindMainGameLoop(&document);
    // GetText gives null when the first child of the element is not text, so an empty element
    // fails like a missing one.
    const char* loop = element != nullptr ? element->GetText() : nullptr;
    if (loop == nullptr || loop[0] == '\0')
    {
        OutputLog("warning: bootstrapper file %s names no MainGameLoop\r\n", fileName);
        return false;
    }
    m_mainLoopFile = loop;
    return true;
}

bool CBootStrapper::SaveToFile(const char* fileName) const
{
    fileName = FileNameOrDefault(fileName);
    TiXmlDocument document;
    // LinkEndChild hands each node to its parent, which deletes it, so nothing is freed by hand.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* element = new TiXmlElement("MainGameLoop");
    element->LinkEndChild(new TiXmlText(m_mainLoopFile));
    document.LinkEndChild(element);
    TiXmlPrinter printer;
    document.Accept(&printer);

    CVornFile out;
    if (!out.CreateNewFile(fileName, true))
    {
        OutputLog("failed creating file %s\r\n", fileName);
        return false;
    }
    // A short write counts as a failure.
    return out.WriteString(printer.Str()) == static_cast<int>(printer.Str().size());
}

} // namespace VornEngine
