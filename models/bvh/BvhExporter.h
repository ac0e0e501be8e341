#pragma once

// Writes the skeleton and every animation of a VornX model as BVH motion files, one file per
// animation. The model's bones are first tied to standard joint names through a marker file
// next to the output: when it is missing, the names are guessed from the skeleton's shape and
// the marker file is written for the user to check; the next export reads it back.

#include "models/bvh/BvhJoints.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

class BvhText;
class CVornXModel;

// One model bone as the exporter sees it (same index as in the model).
struct BvhBone
{
    int32_t parent = -1;
    std::vector<int32_t> children; // the deeper subtree first, then the longer bone
    int32_t subBones = 0;          // bones below it, all levels
    int32_t subLevel = 0;          // 0 for a leaf, else 1 plus the deepest child's
    Vector3 offset;                // from the parent's rest position (from the origin under bone 0)
    float length = 0;
    Vector3 absPos; // rest position: the model bone's pivot
    std::string name;
    bool hasName = false; // it or a descendant has a name
};

class BvhExporter
{
public:
    static const int kFramesPerSecond = 30;

    BvhExporter();
    ~BvhExporter();
    BvhExporter(const BvhExporter&) = delete;
    BvhExporter& operator=(const BvhExporter&) = delete;

    // Binds the model (not owned) and builds the bone list; false without a model.
    bool Init(CVornXModel* model);

    // outputName ends in ".bvh"; each animation goes to outputName without its extension
    // plus "(id)", "(id, speed)" or "(id, speed, nonloop)" and ".bvh". An empty marker name
    // means outputName + ".marker". True only when the export stopped after writing a new
    // marker file; false after writing the BVH files, for a model without animations and
    // for a name the write rules refuse. The model's animation state is left at the last
    // frame written.
    bool ExportBVH(const std::string& outputName, const std::string& markerFileName);

    // Marker file (BvhMarkerFile.cpp). Reading clears every slot first; false when the file
    // cannot be read or names a bone outside the skeleton (what was read before stays).
    bool ReadMarkerFile(const std::string& fileName);
    void WriteMarkerFile(const std::string& fileName);

    // Automatic naming (BvhAutoNaming.cpp).
    void NameBonesAutomatically();
    bool MapLegs(int32_t bone, int32_t& spine);
    bool MapTorso(int32_t bone);
    void MarkNamedBones(int32_t bone);
    // The first named bone up the parent chain; -1 when there is none.
    int32_t FindNamedAncestor(int32_t bone) const;

    const std::vector<BvhBone>& GetBones() const { return m_bones; }
    int32_t GetRootBone() const { return m_rootBone; }
    // The bone tied to a joint slot, -1 when none.
    int32_t GetJointBone(int32_t joint) const
    {
        return joint >= 0 && joint < BVH_JOINT_SLOTS ? m_slots[joint] : -1;
    }
    bool IsHipsBelowChest() const { return m_hipsBelowChest; }

private:
    bool WriteAnimation(const std::string& fileName, int32_t animation);
    void WriteMotionLine(BvhText& out);

    // Hierarchy and motion of the standard skeleton (BvhStandardSkeleton.cpp).
    void WriteStandardJoint(BvhText& out, int32_t joint, int depth, bool motion);
    void WriteStandardChildren(BvhText& out, int32_t joint, int depth, bool motion);
    Vector3 StandardOffset(int32_t joint) const;
    void WriteHipsMotion(BvhText& out);

    // Hierarchy and motion of the bone tree (BvhBoneTree.cpp).
    void WriteTreeHierarchy(BvhText& out, int depth, int32_t bone, bool mappedOnly);
    void WriteTreeMotion(BvhText& out, int depth, int32_t bone, bool mappedOnly);
    int32_t TreeChildCount(int32_t bone, bool mappedOnly) const;
    bool IsTreeChildWritten(int32_t bone, size_t childIndex, bool mappedOnly) const;

    // Shared writers (BvhExporter.cpp).
    static void WriteJointHeader(BvhText& out, int depth, const std::string& name,
                                 const Vector3& offset, bool sixChannels, bool channels);
    // The brace, the offset line and a 3- or 6-channel line (none for 0).
    static void WriteJointBody(BvhText& out, int depth, const Vector3& offset, int channels);
    static void WriteEndSite(BvhText& out, int depth);
    // The bone's movement from its rest position, as the root's position channels.
    void WriteMovement(BvhText& out, int32_t bone) const;
    static void WriteRotation(BvhText& out, const Quaternion& q, bool turn);
    // The bone's rotation key at the current animation and frame; identity without a track.
    Quaternion CurrentRotation(int32_t bone) const;
    Vector3 CurrentPosition(int32_t bone) const;
    Vector3 OffsetFromNamedAncestor(int32_t bone) const;

    void ComputeSubtree(int32_t bone);
    void SortChildren(int32_t bone);
    void SetName(int32_t bone, const char* name) { m_bones[size_t(bone)].name = name; }
    // Names two limbs from their top bones down the first children, left or right by the
    // sign of z.
    void NameLimbPair(const int32_t tops[2], const BvhJoint* left, const BvhJoint* right,
                      int links);
    void WriteMarkerLines(BvhText& out, int32_t bone, int depth) const;
    void UpdateHipsBelowChest(int32_t hips);

    CVornXModel* m_model = nullptr;
    std::vector<BvhBone> m_bones;
    int32_t m_rootBone = 0;
    int32_t m_slots[BVH_JOINT_SLOTS];
    bool m_turnRoot = true;
    bool m_useStandardSkeleton = true;
    bool m_mappedOnly = true;
    bool m_positionsOnEveryJoint = false;
    bool m_hipsBelowChest = false;
};

} // namespace VornEngine
