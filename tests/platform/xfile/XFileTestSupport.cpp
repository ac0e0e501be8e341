/*
 * Supports round-trip tests of X files: bytes are parsed into an enumerated tree, that tree is
 * written again in a chosen encoding, and two trees are compared. Reading and writing both go
 * through a CXFile that has its templates registered first. Copying and comparing walk the trees
 * recursively and stop at the first problem. Setup and write failures show up as gtest
 * expectations, while a comparison returns text that is empty on a match.
 */
#include "tests/platform/xfile/XFileTestSupport.h"

#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace VornTest
{

namespace
{

// Adds the object first and its children afterwards, because the children hang on the
// CXFileSaveData that the add returns. Parent is a template parameter so that the same code serves
// the save object at the top and CXFileSaveData below it.
template <typename Parent> bool CopyObject(Parent& parent, const CXFileData& data)
{
    XGuid id;
    bool hasId = data.GetId(id);
    CXFileSaveData* saved =
        parent.AddDataObject(data.GetTemplateId(), data.GetName(), hasId ? &id : nullptr,
                             data.GetData(), data.GetDataSize());
    if (!saved)
        return false;
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        CXFileData child = data.GetChild(i);
        XGuid childId;
        bool childHasId = child.GetId(childId);
        // A reference is written as a reference, by name and id, and not descended into; recursing
        // here would write it as an object of its own.
        if (child.IsReference())
        {
            if (!saved->AddDataReference(child.GetName(), childHasId ? &childId : nullptr))
                return false;
        }
        else if (!CopyObject(*saved, child))
        {
            return false;
        }
    }
    return true;
}

// The path grows with each level, so a mismatch in a nested object reads like "/Root/Child: data
// differs".
std::string CompareData(const CXFileData& a, const CXFileData& b, const std::string& path)
{
    std::string where = path + "/" + a.GetName();
    if (a.GetTemplateId() != b.GetTemplateId())
        return where + ": template ids differ";
    if (a.GetName() != b.GetName())
        return where + ": names differ";
    XGuid ia, ib;
    bool ha = a.GetId(ia), hb = b.GetId(ib);
    // Two objects without ids count as equal; the id values are compared only when both sides have
    // one.
    if (ha != hb || (ha && ia != ib))
        return where + ": ids differ";
    if (a.IsReference() != b.IsReference())
        return where + ": reference flags differ";
    if (a.IsReference())
        return std::string();
    // The sizes are compared first, so memcmp runs only over a length both buffers share, and not
    // at all for empty data.
    if (a.GetDataSize() != b.GetDataSize() ||
        (a.GetDataSize() && std::memcmp(a.GetData(), b.GetData(), a.GetDataSize()) != 0))
        return where + ": data differs";
    if (a.GetChildrenCount() != b.GetChildrenCount())
        return where + ": child counts differ";
    // Children are paired by position, so the same children in another order count as a
    // difference.
    for (size_t i = 0; i < a.GetChildrenCount(); ++i)
    {
        std::string difference = CompareData(a.GetChild(i), b.GetChild(i), where);
        if (!difference.empty())
            return difference;
    }
    return std::string();
}

} // namespace

std::unique_ptr<CXFile> MakeEngineXFile()
{
    auto xfile = std::make_unique<CXFile>();
    // EXPECT is used since gtest's ASSERT macros cannot return from a function with a result;
    // after a failure the object is still returned.
    EXPECT_TRUE(xfile->RegisterTemplates(GetStandardXTemplates()));
    EXPECT_TRUE(
        xfile->RegisterTemplates(ReadFile(SourcePath("resources/textfile/IDR_VORNXTEMPLATE.x"))));
    return xfile;
}

std::unique_ptr<CXFileEnumObject> ReadX(const CXFile& xfile, const std::string& bytes)
{
    return xfile.CreateEnumObject(bytes.data(), bytes.size());
}

std::string WriteX(const CXFile& xfile, const CXFileEnumObject& source, uint32_t format)
{
    // The output is collected with SaveToMemory below, so the file name is only a placeholder.
    auto save = xfile.CreateSaveObject("unused.x", format);
    EXPECT_TRUE(save->SaveTemplates(source.GetTemplates()));
    for (size_t i = 0; i < source.GetChildrenCount(); ++i)
        EXPECT_TRUE(CopyObject(*save, source.GetChild(i)));
    std::string out;
    EXPECT_TRUE(save->SaveToMemory(out));
    return out;
}

std::string CompareX(const CXFileEnumObject& a, const CXFileEnumObject& b)
{
    if (a.GetTemplates().size() != b.GetTemplates().size())
        return "template counts differ";
    for (size_t i = 0; i < a.GetTemplates().size(); ++i)
    {
        if (a.GetTemplates()[i]->name != b.GetTemplates()[i]->name ||
            a.GetTemplates()[i]->id != b.GetTemplates()[i]->id)
            return "template " + a.GetTemplates()[i]->name + " differs";
    }
    if (a.GetChildrenCount() != b.GetChildrenCount())
        return "top-level counts differ";
    for (size_t i = 0; i < a.GetChildrenCount(); ++i)
    {
        std::string difference = CompareData(a.GetChild(i), b.GetChild(i), "");
        if (!difference.empty())
            return difference;
    }
    return std::string();
}

std::string ReadLog()
{
    return ReadFile(GetLogFileName());
}

} // namespace VornTest
