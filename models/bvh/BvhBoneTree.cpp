// The bone tree as a BVH hierarchy, for skeletons without a Hips bone: in mapped-only mode
// only named bones become joints, measured from their nearest named ancestor.

#include "models/bvh/BvhExporter.h"

#include "models/bvh/BvhText.h"

namespace VornEngine
{

int32_t BvhExporter::TreeChildCount(int32_t bone, bool mappedOnly) const
{
    const BvhBone& b = m_bones[size_t(bone)];
    if (mappedOnly && b.name == "End")
        return 0;
    return int32_t(b.children.size());
}

bool BvhExporter::IsTreeChildWritten(int32_t bone, size_t childIndex, bool mappedOnly) const
{
    // Only the first leaf child is written.
    const int32_t child = m_bones[size_t(bone)].children[childIndex];
    if (childIndex != 0 && TreeChildCount(child, mappedOnly) == 0)
        return false;
    return !mappedOnly || m_bones[size_t(child)].hasName;
}

void BvhExporter::WriteTreeHierarchy(BvhText& out, int depth, int32_t bone, bool mappedOnly)
{
    const BvhBone& b = m_bones[size_t(bone)];
    const int32_t childCount = TreeChildCount(bone, mappedOnly);
    // An unnamed inner bone writes nothing of its own; its children still go one level down.
    const bool ownJoint = !(mappedOnly && b.name.empty() && childCount > 0);
    if (ownJoint)
    {
        out.Tabs(depth);
        if (childCount > 0)
        {
            out.Add(depth == 0 ? "HIERARCHY\r\nROOT " : "JOINT ");
            if (b.name.empty())
                out.Int(bone);
            else
                out.Add(b.name);
            out.Add("\r\n");
        }
        else
        {
            out.Add("End Site\r\n");
        }
        Vector3 offset = b.offset;
        const int32_t named = mappedOnly ? FindNamedAncestor(bone) : -1;
        if (named >= 0)
            offset = b.absPos - m_bones[size_t(named)].absPos;
        const int channels = childCount == 0 ? 0 : depth == 0 || m_positionsOnEveryJoint ? 6 : 3;
        WriteJointBody(out, depth, offset, channels);
    }
    for (int32_t k = 0; k < childCount; ++k)
    {
        if (IsTreeChildWritten(bone, size_t(k), mappedOnly))
            WriteTreeHierarchy(out, depth + 1, b.children[size_t(k)], mappedOnly);
    }
    if (ownJoint)
        out.Tabs(depth).Add("}\r\n");
}

void BvhExporter::WriteTreeMotion(BvhText& out, int depth, int32_t bone, bool mappedOnly)
{
    const BvhBone& b = m_bones[size_t(bone)];
    const int32_t childCount = TreeChildCount(bone, mappedOnly);
    if (childCount > 0 && (!mappedOnly || !b.name.empty()))
    {
        if (depth == 0 || m_positionsOnEveryJoint)
            WriteMovement(out, bone);
        WriteRotation(out, CurrentRotation(bone), depth == 0 && m_turnRoot);
    }
    for (int32_t k = 0; k < childCount; ++k)
    {
        if (IsTreeChildWritten(bone, size_t(k), mappedOnly))
            WriteTreeMotion(out, depth + 1, b.children[size_t(k)], mappedOnly);
    }
    if (depth == 0)
        out.Add("\r\n");
}

} // namespace VornEngine
