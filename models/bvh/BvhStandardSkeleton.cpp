// The standard BVH skeleton: a fixed joint tree whose joints take the bones of the marker
// slots, with fallbacks for the joints a skeleton does not have.

#include "models/bvh/BvhExporter.h"

#include "models/bvh/BvhText.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"

namespace VornEngine
{
namespace
{

// Where a joint's BVH offset is measured from; StandardOffset turns the choice into a bone.
enum class OffsetFrom
{
    Origin,        // the absolute rest position
    Hips,          // from the Hips bone
    Chest,         // from the Chest bone, or absolute without one
    NamedAncestor, // from the nearest named ancestor, or absolute without one
};

// What WriteStandardJoint does for a joint without a bone. A choice must fit both the hierarchy
// and the motion, because BVH ties motion values to channels by order alone.
enum class WhenUnmapped
{
    Nothing,         // neither the joint nor its children
    ChildrenInPlace, // the children at the joint's own depth
    DefaultHead,     // a joint "Head" 0.2 above its parent, not moving
    EndSite,         // an End Site in its place
};

struct StandardJoint
{
    BvhJoint joint;
    OffsetFrom offsetFrom;
    WhenUnmapped unmapped;
    bool endSite; // an End Site closes the joint
    // The list refers to its elements without owning them; they live as long as the static table
    // they are initialised in.
    std::initializer_list<BvhJoint> children;
};

// A joint named as a child needs an entry of its own, because FindStandardJoint falls back to the
// first entry, Hips, and the walk would start again from the root. The order of the children is
// the order of the joints in the file.
const StandardJoint kSkeleton[] = {
    {JOINT_HIPS,
     OffsetFrom::Origin,
     WhenUnmapped::Nothing,
     false,
     {JOINT_CHEST, JOINT_LEFT_HIP, JOINT_RIGHT_HIP}},
    {JOINT_CHEST, OffsetFrom::Hips, WhenUnmapped::Nothing, false, {JOINT_CHEST2}},
    {JOINT_CHEST2,
     OffsetFrom::Chest,
     WhenUnmapped::ChildrenInPlace,
     false,
     {JOINT_NECK, JOINT_LEFT_COLLAR, JOINT_RIGHT_COLLAR}},
    {JOINT_NECK, OffsetFrom::NamedAncestor, WhenUnmapped::Nothing, false, {JOINT_HEAD}},
    {JOINT_HEAD, OffsetFrom::NamedAncestor, WhenUnmapped::DefaultHead, true, {}},
    {JOINT_LEFT_COLLAR,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_LEFT_SHOULDER}},
    {JOINT_RIGHT_COLLAR,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_RIGHT_SHOULDER}},
    {JOINT_LEFT_SHOULDER,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_LEFT_ELBOW}},
    {JOINT_RIGHT_SHOULDER,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_RIGHT_ELBOW}},
    {JOINT_LEFT_ELBOW, OffsetFrom::NamedAncestor, WhenUnmapped::Nothing, false, {JOINT_LEFT_WRIST}},
    {JOINT_RIGHT_ELBOW,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_RIGHT_WRIST}},
    {JOINT_LEFT_WRIST,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_LEFT_FINGER0}},
    {JOINT_RIGHT_WRIST,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_RIGHT_FINGER0}},
    {JOINT_LEFT_FINGER0, OffsetFrom::NamedAncestor, WhenUnmapped::EndSite, true, {}},
    {JOINT_RIGHT_FINGER0, OffsetFrom::NamedAncestor, WhenUnmapped::EndSite, true, {}},
    {JOINT_LEFT_HIP, OffsetFrom::Hips, WhenUnmapped::Nothing, false, {JOINT_LEFT_KNEE}},
    {JOINT_RIGHT_HIP, OffsetFrom::Hips, WhenUnmapped::Nothing, false, {JOINT_RIGHT_KNEE}},
    {JOINT_LEFT_KNEE, OffsetFrom::NamedAncestor, WhenUnmapped::Nothing, false, {JOINT_LEFT_ANKLE}},
    {JOINT_RIGHT_KNEE,
     OffsetFrom::NamedAncestor,
     WhenUnmapped::Nothing,
     false,
     {JOINT_RIGHT_ANKLE}},
    {JOINT_LEFT_ANKLE, OffsetFrom::NamedAncestor, WhenUnmapped::Nothing, false, {JOINT_LEFT_TOE}},
    {JOINT_RIGHT_ANKLE, OffsetFrom::NamedAncestor, WhenUnmapped::Nothing, false, {JOINT_RIGHT_TOE}},
    {JOINT_LEFT_TOE, OffsetFrom::NamedAncestor, WhenUnmapped::EndSite, true, {}},
    {JOINT_RIGHT_TOE, OffsetFrom::NamedAncestor, WhenUnmapped::EndSite, true, {}},
};

const StandardJoint& FindStandardJoint(int32_t joint)
{
    for (const StandardJoint& entry : kSkeleton)
    {
        if (entry.joint == joint)
            return entry;
    }
    return kSkeleton[0];
}

// The quarter turn about y that takes the model's facing to the BVH root's.
const Quaternion kQuarterTurn(0, 0.70710677f, 0, 0.70710677f);

} // namespace

// Writes one joint and, through WriteStandardChildren, its subtree: hierarchy text when motion is
// false, one frame's values when it is true. Both passes take the same walk and the same bone
// tests, so slots and bones must not change between them, or values would fall under the wrong
// channels.
void BvhExporter::WriteStandardJoint(BvhText& out, int32_t joint, int depth, bool motion)
{
    const StandardJoint& entry = FindStandardJoint(joint);
    const int32_t bone = GetJointBone(joint);
    if (bone < 0 || size_t(bone) >= m_bones.size())
    {
        switch (entry.unmapped)
        {
        // The subtree goes too: without a LeftKnee bone, LeftAnkle and LeftToe are left out even
        // if they have bones.
        case WhenUnmapped::Nothing:
            return;
        // Without Chest2, the neck and the collars become direct children of Chest, at the depth
        // Chest2 would have had.
        case WhenUnmapped::ChildrenInPlace:
            WriteStandardChildren(out, joint, depth, motion);
            return;
        case WhenUnmapped::DefaultHead:
            // The default head stands in the hierarchy as a joint, so each frame has to carry its
            // three zero values.
            if (motion)
            {
                out.Triple(0, 0, 0);
                return;
            }
            WriteJointHeader(out, depth, "Head", Vector3(0, 0.2f, 0), false, true);
            WriteEndSite(out, depth + 1);
            out.Tabs(depth).Add("}\r\n");
            return;
        case WhenUnmapped::EndSite:
            // An End Site has no channels in BVH, so the motion pass adds nothing.
            if (!motion)
                WriteEndSite(out, depth);
            return;
        }
    }
    if (motion)
    {
        if (joint == JOINT_HIPS)
            WriteHipsMotion(out);
        else if (joint == JOINT_CHEST && m_hipsBelowChest)
        {
            // The model has Hips below Chest while the BVH tree has Chest below Hips, so Chest
            // gets the inverse of the Hips rotation; negating x, y and z inverts a unit
            // quaternion.
            const Quaternion hips = CurrentRotation(GetJointBone(JOINT_HIPS));
            WriteRotation(out, Quaternion(-hips.x, -hips.y, -hips.z, hips.w), false);
        }
        else
            WriteRotation(out, CurrentRotation(bone), false);
        if (!entry.endSite)
            WriteStandardChildren(out, joint, depth + 1, true);
        // Hips is the outermost joint of the walk, so this line break follows the values of all
        // its descendants and ends the frame.
        if (joint == JOINT_HIPS)
            out.Add("\r\n");
        return;
    }
    WriteJointHeader(out, depth, GetBvhJointName(joint), StandardOffset(joint), joint == JOINT_HIPS,
                     true);
    if (entry.endSite)
        WriteEndSite(out, depth + 1);
    else
        WriteStandardChildren(out, joint, depth + 1, false);
    out.Tabs(depth).Add("}\r\n");
}

void BvhExporter::WriteStandardChildren(BvhText& out, int32_t joint, int depth, bool motion)
{
    for (BvhJoint child : FindStandardJoint(joint).children)
        WriteStandardJoint(out, child, depth, motion);
}

// The joint must have a bone, as WriteStandardJoint has checked, since the index is used here
// without a test. The offset is a plain difference of rest positions: a LeftKnee at y 0.5 whose
// named ancestor is at y 0.9 gets y -0.4.
Vector3 BvhExporter::StandardOffset(int32_t joint) const
{
    const BvhBone& bone = m_bones[size_t(GetJointBone(joint))];
    int32_t from = -1;
    switch (FindStandardJoint(joint).offsetFrom)
    {
    case OffsetFrom::Origin:
        break;
    case OffsetFrom::Hips:
        from = GetJointBone(JOINT_HIPS);
        break;
    case OffsetFrom::Chest:
        from = GetJointBone(JOINT_CHEST);
        break;
    case OffsetFrom::NamedAncestor:
        from = FindNamedAncestor(GetJointBone(joint));
        break;
    }
    if (from < 0 || size_t(from) >= m_bones.size())
        return bone.absPos;
    return bone.absPos - m_bones[size_t(from)].absPos;
}

void BvhExporter::WriteHipsMotion(BvhText& out)
{
    const int32_t hips = GetJointBone(JOINT_HIPS);
    WriteMovement(out, hips);
    Quaternion rotation = kQuarterTurn;
    // Hips without rotation keys keep the quarter turn alone; otherwise the turn is multiplied
    // with the bone's own rotation, and the order of the factors matters.
    if (m_model->m_bones[size_t(hips)].rotation.IsUsed())
        rotation = MatrixToQuaternion(QuaternionToColumnMatrix(kQuarterTurn) *
                                      m_model->GetBoneRotationMatrix(hips));
    WriteRotation(out, rotation, false);
}

} // namespace VornEngine
