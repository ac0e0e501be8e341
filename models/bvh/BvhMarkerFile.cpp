// The skeleton marker file: one line per bone, depth-first from the hierarchy root, that ties
// standard joint names to bone indices. Written for the user to check; read back by the export.

#include "models/bvh/BvhExporter.h"

#include "core/files/CVornFile.h"
#include "models/bvh/BvhText.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace
{

const size_t kMaxLine = 2048;
const size_t kMaxName = 255;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// "%s %d": a name, then an integer; false when the line gives no both, or the name is longer
// than the reader takes.
bool ParseMarkerLine(const char* begin, const char* end, std::string& name, int& index)
{
    const char* p = begin;
    while (p < end && IsBlank(*p))
        ++p;
    const char* nameStart = p;
    while (p < end && !IsBlank(*p))
        ++p;
    if (p == nameStart || size_t(p - nameStart) > kMaxName)
        return false;
    name.assign(nameStart, p);
    std::string rest(p, end);
    return ParseInt(rest.c_str(), index);
}

} // namespace

bool BvhExporter::ReadMarkerFile(const std::string& fileName)
{
    std::fill(m_slots, m_slots + BVH_JOINT_SLOTS, -1);
    CVornFile file;
    if (!file.OpenFile(fileName.c_str(), true) || file.getSize() == 0)
        return false;
    const char* text = file.getBuffer();
    const char* const end = text + file.getSize();
    std::string name;
    while (text < end)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(text, '\n', size_t(end - text)));
        if (lineEnd == nullptr)
            lineEnd = end;
        const char* next = lineEnd < end ? lineEnd + 1 : end;
        // Longer lines are read in pieces of the reader's line size.
        if (size_t(lineEnd - text) > kMaxLine)
        {
            lineEnd = text + kMaxLine;
            next = lineEnd;
        }
        int index = 0;
        const bool parsed = ParseMarkerLine(text, lineEnd, name, index);
        text = next;
        if (!parsed)
            continue;
        if (index < 0 || size_t(index) >= m_bones.size())
        {
            OutputLog("Bone index out of range when reading animation marker file. \r\n");
            return false;
        }
        m_bones[size_t(index)].name = name;
        const int32_t joint = FindBvhJoint(name);
        if (joint == JOINT_HIPS)
            UpdateHipsBelowChest(index);
        if (joint >= 0)
            m_slots[joint] = index;
    }
    return true;
}

void BvhExporter::UpdateHipsBelowChest(int32_t hips)
{
    m_hipsBelowChest = false;
    int32_t ancestor = m_bones[size_t(hips)].parent;
    if (ancestor < 0)
        return;
    // The first named ancestor, or the topmost one.
    for (size_t steps = 0; steps < m_bones.size(); ++steps)
    {
        const BvhBone& bone = m_bones[size_t(ancestor)];
        if (!bone.name.empty() || bone.parent < 0)
            break;
        ancestor = bone.parent;
    }
    m_hipsBelowChest = m_bones[size_t(ancestor)].name == "Chest";
}

void BvhExporter::WriteMarkerFile(const std::string& fileName)
{
    BvhText out;
    if (!m_bones.empty())
        WriteMarkerLines(out, m_rootBone, 0);
    CVornFile file;
    if (!file.CreateNewFile(fileName.c_str()))
        return;
    const std::string& text = out.Text();
    if (file.write(text.data(), int(text.size())) != int(text.size()))
        OutputLog("error: could not write the animation marker file %s\r\n", fileName.c_str());
    file.close();
}

void BvhExporter::WriteMarkerLines(BvhText& out, int32_t index, int depth) const
{
    const BvhBone& bone = m_bones[size_t(index)];
    out.Tabs(depth);
    if (!bone.name.empty())
        out.Add(bone.name).Add(" ");
    out.Int(index).Add(": ChildCount ").Int(int64_t(bone.children.size()));
    out.Add(" SubBones ").Int(bone.subBones).Add(" SubLevel ").Int(bone.subLevel);
    out.Add(" vAbsPos(").Fixed(bone.absPos.x, 1).Add(" ").Fixed(bone.absPos.y, 1).Add(" ");
    out.Fixed(bone.absPos.z, 1).Add(") BoneLength:").Fixed(bone.length, 2, 4).Add("\r\n");
    for (int32_t child : bone.children)
        WriteMarkerLines(out, child, depth + 1);
}

} // namespace VornEngine
