// Guessing standard joint names from a skeleton's shape: legs below the hips, arms and neck
// at the chest, left and right by the sign of z.

#include "models/bvh/BvhExporter.h"

#include <cmath>
#include <deque>

namespace VornEngine
{
namespace
{

// Joints run from the top of a limb down. NameLimbPair indexes these tables by its links argument,
// so their sizes must match the 4 passed for legs and the 5 for arms.
const BvhJoint kLeftLeg[] = {JOINT_LEFT_HIP, JOINT_LEFT_KNEE, JOINT_LEFT_ANKLE, JOINT_LEFT_TOE};
const BvhJoint kRightLeg[] = {JOINT_RIGHT_HIP, JOINT_RIGHT_KNEE, JOINT_RIGHT_ANKLE,
                              JOINT_RIGHT_TOE};
const BvhJoint kLeftArm[] = {JOINT_LEFT_COLLAR, JOINT_LEFT_SHOULDER, JOINT_LEFT_ELBOW,
                             JOINT_LEFT_WRIST, JOINT_LEFT_FINGER0};
const BvhJoint kRightArm[] = {JOINT_RIGHT_COLLAR, JOINT_RIGHT_SHOULDER, JOINT_RIGHT_ELBOW,
                              JOINT_RIGHT_WRIST, JOINT_RIGHT_FINGER0};

bool NearZ(const BvhBone& bone, float tolerance)
{
    return std::fabs(bone.absPos.z) <= tolerance;
}

// A bone deep and wide enough to carry two limbs.
bool CanCarryLimbs(const BvhBone& bone, size_t minChildren)
{
    // At least three levels and six bones below. minChildren also guards the callers' indexing:
    // MapTorso may read children[2] and asks for 3, while MapLegs needs two and tests for a third
    // itself.
    return bone.children.size() >= minChildren && bone.subLevel > 2 && bone.subBones > 5;
}

} // namespace

void BvhExporter::NameBonesAutomatically()
{
    if (m_bones.empty())
        return;
    bool wantLegs = true, wantTorso = true;
    // Breadth first from the root, so bones nearest to it are tried first; legs and torso are each
    // named at most once.
    std::deque<int32_t> queue{m_rootBone};
    while ((wantLegs || wantTorso) && !queue.empty())
    {
        const int32_t bone = queue.front();
        queue.pop_front();
        int32_t spine = -1;
        if (wantLegs && MapLegs(bone, spine))
        {
            wantLegs = false;
            if (spine >= 0 && wantTorso && MapTorso(spine))
                wantTorso = false;
        }
        else if (wantTorso && MapTorso(bone))
        {
            wantTorso = false;
        }
        if (wantLegs || wantTorso)
        {
            for (int32_t child : m_bones[size_t(bone)].children)
                queue.push_back(child);
        }
    }
}

void BvhExporter::NameLimbPair(const int32_t tops[2], const BvhJoint* left, const BvhJoint* right,
                               int links)
{
    // A limb exactly on z = 0 cannot be told left from right: neither limb is named.
    if (m_bones[size_t(tops[0])].absPos.z == 0 || m_bones[size_t(tops[1])].absPos.z == 0)
        return;
    for (int side = 0; side < 2; ++side)
    {
        int32_t bone = tops[side];
        for (int link = 0; link < links; ++link)
        {
            const BvhBone& b = m_bones[size_t(bone)];
            if (b.absPos.z == 0)
                return; // ends the naming of both limbs
            SetName(bone, GetBvhJointName(b.absPos.z > 0 ? left[link] : right[link]));
            if (b.children.empty())
                break; // ends only this limb
            // SortChildren put the deepest subtree first, so this follows the limb's longest
            // chain.
            bone = b.children[0];
        }
    }
}

bool BvhExporter::MapLegs(int32_t index, int32_t& spine)
{
    spine = -1;
    const BvhBone& bone = m_bones[size_t(index)];
    if (!CanCarryLimbs(bone, 2))
        return false;
    const std::vector<int32_t>& children = bone.children;
    int32_t legs[2] = {children[0], children[1]};
    int32_t spineBone = -1;
    const BvhBone& first = m_bones[size_t(children[0])];
    // A centred first child is taken as the spine only if the root has at most five more bones
    // below it than this bone: 40 and 36 differ by 4 and pass. Otherwise the first two children
    // are tried as legs.
    if (children.size() >= 3 && NearZ(first, 0.01f) && first.subLevel > 3 &&
        m_bones[size_t(m_rootBone)].subBones - bone.subBones <= 5)
    {
        spineBone = children[0];
        legs[0] = children[1];
        legs[1] = children[2];
    }
    const BvhBone& l1 = m_bones[size_t(legs[0])];
    const BvhBone& l2 = m_bones[size_t(legs[1])];
    // Children are sorted deepest first, so the level difference is never negative and needs no
    // fabs: levels 4 and 3 pass, 5 and 3 do not.
    if (!(l1.length > 0 && !NearZ(l1, 0.01f) && l1.subLevel > 1 && l2.subLevel > 1 &&
          l1.subLevel - l2.subLevel <= 1 && std::fabs(l1.length - l2.length) <= 0.01f))
        return false;
    // Names are set only once every test has passed, and Hips must be in place before MapTorso
    // looks for a named ancestor of the spine.
    SetName(index, "Hips");
    NameLimbPair(legs, kLeftLeg, kRightLeg, 4);
    spine = spineBone;
    return true;
}

bool BvhExporter::MapTorso(int32_t index)
{
    const BvhBone& bone = m_bones[size_t(index)];
    if (!CanCarryLimbs(bone, 3))
        return false;
    const std::vector<int32_t>& children = bone.children;
    int32_t neck = -1;
    size_t armStart = 0;
    // A centred first child is the neck and the arms are children 1 and 2. Otherwise the arms are
    // 0 and 1, and child 2 may still be the neck, within the wider limit of 0.04.
    if (NearZ(m_bones[size_t(children[0])], 0.01f))
    {
        neck = children[0];
        armStart = 1;
    }
    int32_t arms[2] = {children[armStart], children[armStart + 1]};
    const BvhBone& a1 = m_bones[size_t(arms[0])];
    const BvhBone& a2 = m_bones[size_t(arms[1])];
    const bool armsFound = a1.length > 0 && a1.subLevel > 2 && a2.subLevel > 2 &&
                           a1.subLevel - a2.subLevel <= 1 &&
                           std::fabs(a1.length - a2.length) <= 0.015f;
    if (neck < 0 && armsFound && children.size() > 2 && NearZ(m_bones[size_t(children[2])], 0.04f))
        neck = children[2];
    if (neck < 0 || !armsFound)
        return false;

    // No named ancestor (-1) and bone 0 are treated alike: this bone becomes Chest2 and one above
    // it may become Chest. A named ancestor with a higher index, such as Hips from MapLegs, makes
    // this bone Chest itself.
    const int32_t named = FindNamedAncestor(index);
    if (named <= 0)
    {
        SetName(index, "Chest2");
        const int32_t parent = bone.parent;
        if (parent > 0)
        {
            const BvhBone& p = m_bones[size_t(parent)];
            // A short parent gives way to a longer grandparent: lengths 0.05 and 0.2 name the
            // grandparent, 0.05 and 0.08 the parent.
            if (p.length > 0.1f || p.parent < 0 || m_bones[size_t(p.parent)].length <= 0.1f)
                SetName(parent, "Chest");
            else
                SetName(p.parent, "Chest");
        }
    }
    else
    {
        SetName(index, "Chest");
    }
    SetName(neck, "Neck");
    if (!m_bones[size_t(neck)].children.empty())
        SetName(m_bones[size_t(neck)].children[0], "Head");
    NameLimbPair(arms, kLeftArm, kRightArm, 5);
    return true;
}

} // namespace VornEngine
