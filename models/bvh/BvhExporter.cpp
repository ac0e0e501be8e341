/*
 * Turns a bound model into BVH text, one file per animation. Init must run first: it copies the
 * bones, measures their subtrees and sorts the children, and the naming and the tree writer depend
 * on that order. ExportBVH then takes the names from a marker file, or creates one and stops. For
 * each animation the hierarchy is written once, then the model is posed frame by frame and a
 * motion line added for each. Hierarchy and motion take the same branch, standard skeleton or bone
 * tree, since BVH ties values to joints by order alone.
 */
#include "models/bvh/BvhExporter.h"

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "models/bvh/BvhEuler.h"
#include "models/bvh/BvhText.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{
namespace
{

const float kDegreesPerRadian = 57.295776f;
// Text is handed to the file in pieces of about this size, so a long animation never sits
// whole in memory.
const size_t kFlushSize = 1 << 16;

// The output and marker names come from a model's file name, which a script may choose.
bool IsOutputNameAllowed(const std::string& name)
{
    if (name.find(':') != std::string::npos)
    {
        OutputLog("Security Alert: BVH export refused for %s: names holding ':' are not "
                  "written\r\n",
                  name.c_str());
        return false;
    }
    return DiskFiles::IsWritePathAllowed(DiskFiles::EngineName(name, true), "BVH export");
}

// Clears the text whether or not the write succeeded; empty text counts as success.
bool Flush(CVornFile& file, BvhText& text)
{
    const std::string& data = text.Text();
    const bool ok = data.empty() || file.write(data.data(), int(data.size())) == int(data.size());
    text.Clear();
    return ok;
}

// "(id)", "(id, speed)" or "(id, speed, nonloop)".
std::string AnimationSuffix(const ModelAnimation& animation)
{
    BvhText suffix;
    suffix.Add("(").Int(animation.animID);
    // A non-looping animation gets its speed even at 0, so nonloop stays the third item.
    if (animation.loopType == 1)
        suffix.Add(", ").Fixed(animation.moveSpeed).Add(", nonloop");
    else if (animation.moveSpeed != 0)
        suffix.Add(", ").Fixed(animation.moveSpeed);
    suffix.Add(")");
    return suffix.Text().substr(0, 255);
}

} // namespace

BvhExporter::BvhExporter()
{
    std::fill(m_slots, m_slots + BVH_JOINT_SLOTS, -1);
}

BvhExporter::~BvhExporter() = default;

bool BvhExporter::Init(CVornXModel* model)
{
    m_model = model;
    m_bones.clear();
    m_rootBone = 0;
    if (model == nullptr)
        return false;
    const int32_t count = int32_t(model->m_bones.size());
    m_bones.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        BvhBone& bone = m_bones[size_t(i)];
        const int32_t parent = model->m_bones[size_t(i)].parent;
        // A parent index outside the list makes the bone a top bone, so later code can index by
        // any parent that is not negative.
        bone.parent = parent >= 0 && parent < count ? parent : -1;
        bone.absPos = model->m_bones[size_t(i)].pivot;
    }
    // A second pass, because a parent may come after its child in the list and its absPos must
    // already be set.
    for (int32_t i = 0; i < count; ++i)
    {
        BvhBone& bone = m_bones[size_t(i)];
        // Children of bone 0 are measured from the origin.
        bone.offset =
            bone.parent > 0 ? bone.absPos - m_bones[size_t(bone.parent)].absPos : bone.absPos;
        const float squared = Vector3::Dot(bone.offset, bone.offset);
        // Tiny offsets keep the squared value: 0.002 gives 0.000004, while 0.01 gives 0.01. A zero
        // offset gives exactly 0, which MapLegs and MapTorso reject for the first limb.
        bone.length = squared > 0.00001f ? std::sqrt(squared) : squared;
        if (bone.parent >= 0)
            m_bones[size_t(bone.parent)].children.push_back(i);
    }
    int32_t best = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        if (m_bones[size_t(i)].parent >= 0)
            continue;
        ComputeSubtree(i);
        // Among top bones with equally many bones below them, the last one wins.
        if (best < 0 || m_bones[size_t(i)].subBones >= m_bones[size_t(best)].subBones)
            best = i;
    }
    m_rootBone = best >= 0 ? best : 0;
    // Sorting compares the levels from ComputeSubtree, so it comes after the loop above.
    for (int32_t i = 0; i < count; ++i)
        SortChildren(i);
    return true;
}

void BvhExporter::ComputeSubtree(int32_t top)
{
    // Breadth-first order from the top, then children before parents.
    std::vector<int32_t> order{top};
    for (size_t i = 0; i < order.size() && order.size() <= m_bones.size(); ++i)
    {
        for (int32_t child : m_bones[size_t(order[i])].children)
            order.push_back(child);
    }
    // Going backwards, a child's totals are final when its parent adds them: a chain of three
    // gives subBones 0, 1 and 2 from the leaf up.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        BvhBone& bone = m_bones[size_t(*it)];
        bone.subBones = 0;
        bone.subLevel = 0;
        for (int32_t child : bone.children)
        {
            const BvhBone& c = m_bones[size_t(child)];
            bone.subBones += c.subBones + 1;
            bone.subLevel = std::max(bone.subLevel, c.subLevel + 1);
        }
    }
}

void BvhExporter::SortChildren(int32_t index)
{
    std::vector<int32_t>& children = m_bones[size_t(index)].children;
    // Stable, so equal children stay in index order. MapLegs, MapTorso and IsTreeChildWritten all
    // give child 0 a special role.
    std::stable_sort(children.begin(), children.end(),
                     [this](int32_t a, int32_t b)
                     {
                         const BvhBone& x = m_bones[size_t(a)];
                         const BvhBone& y = m_bones[size_t(b)];
                         if (x.subLevel != y.subLevel)
                             return x.subLevel > y.subLevel;
                         return x.length > y.length;
                     });
}

bool BvhExporter::ExportBVH(const std::string& outputName, const std::string& markerFileName)
{
    if (m_model == nullptr || !IsOutputNameAllowed(outputName))
        return false;
    m_hipsBelowChest = false;
    if (!markerFileName.empty())
    {
        ReadMarkerFile(markerFileName);
    }
    else
    {
        const std::string marker = outputName + ".marker";
        if (!CVornFile::DoesFileExist(marker.c_str(), false))
        {
            NameBonesAutomatically();
            WriteMarkerFile(marker);
            return true;
        }
        ReadMarkerFile(marker);
    }
    // hasName must follow the names just read, since the mapped-only tree writer skips children by
    // it.
    if (!m_bones.empty())
        MarkNamedBones(m_rootBone);
    m_useStandardSkeleton = GetJointBone(JOINT_HIPS) >= 0;
    if (m_model->m_anims.empty())
        return false;
    // Cuts the last four characters: walk.bvh with id 4, speed 0 and a loopType other than 1 gives
    // walk(4).bvh.
    const std::string base =
        outputName.substr(0, outputName.size() >= 4 ? outputName.size() - 4 : 0);
    for (size_t i = 0; i < m_model->m_anims.size(); ++i)
        WriteAnimation(base + AnimationSuffix(m_model->m_anims[i]) + ".bvh", int32_t(i));
    return false;
}

bool BvhExporter::WriteAnimation(const std::string& fileName, int32_t index)
{
    CVornFile file;
    if (!file.CreateNewFile(fileName.c_str()))
        return false;
    const ModelAnimation& animation = m_model->m_anims[size_t(index)];
    // Sets the model to this animation alone, with no next or blended one, so an earlier state
    // does not mix into the poses.
    m_model->m_currentAnim = index;
    m_model->m_currentFrame = int32_t(animation.timeStart);
    m_model->m_nextAnim = -1;
    m_model->m_blendingAnim = -1;
    m_model->m_blendingFrame = 0;
    m_model->m_blendingFactor = 0;

    BvhText out;
    if (m_useStandardSkeleton)
        WriteStandardJoint(out, JOINT_HIPS, 0, false);
    else
        WriteTreeHierarchy(out, 0, m_rootBone, m_mappedOnly);

    // An end before the start has no frames (the unsigned difference would wrap).
    const int64_t duration = int64_t(animation.timeEnd) - int64_t(animation.timeStart);
    // Times are in milliseconds: 1000 to 2050 lasts 1050, and 31.5 frames are cut to 31. Frame 1
    // is then sampled at 1033, and the last, m = 30, at 2050 rather than 2000, so the file ends on
    // the animation's end pose.
    const int64_t frames = duration > 0 ? int64_t(double(kFramesPerSecond * duration) * 0.001) : 0;
    const float frameTime = 1.0f / float(kFramesPerSecond);
    out.Add("MOTION\r\nFrames: ").Int(frames).Add("\r\nFrame Time: ").Fixed(frameTime).Add("\r\n");
    bool ok = true;
    for (int64_t m = 0; m < frames && ok; ++m)
    {
        m_model->m_currentFrame =
            m == frames - 1 ? int32_t(animation.timeEnd)
                            : int32_t(float(m) * frameTime * 1000.0f + float(animation.timeStart));
        // Must stand between setting the frame and writing the line: CurrentPosition reads the
        // model's bone matrices, CurrentRotation the current frame.
        m_model->Animate(nullptr);
        WriteMotionLine(out);
        if (out.Text().size() >= kFlushSize)
            ok = Flush(file, out);
    }
    ok = ok && Flush(file, out);
    file.close();
    if (!ok)
        OutputLog("error: BVH export could not write %s\r\n", fileName.c_str());
    return ok;
}

void BvhExporter::WriteMotionLine(BvhText& out)
{
    if (m_useStandardSkeleton)
        WriteStandardJoint(out, JOINT_HIPS, 0, true);
    else
        WriteTreeMotion(out, 0, m_rootBone, m_mappedOnly);
}

// Opens a block and leaves its closing brace to the caller. Two names are special: End never gets
// channels, and Hips starts the file with the HIERARCHY line.
void BvhExporter::WriteJointHeader(BvhText& out, int depth, const std::string& name,
                                   const Vector3& offset, bool sixChannels, bool channels)
{
    out.Tabs(depth);
    const bool endSite = name == "End";
    if (endSite)
        out.Add("End Site\r\n");
    else if (name == "Hips")
        out.Add("HIERARCHY\r\nROOT Hips\r\n");
    else
        out.Add("JOINT ").Add(name).Add("\r\n");
    WriteJointBody(out, depth, offset, endSite || !channels ? 0 : sixChannels ? 6 : 3);
}

void BvhExporter::WriteJointBody(BvhText& out, int depth, const Vector3& offset, int channels)
{
    out.Tabs(depth).Add("{\r\n");
    // Offsets are written as z, y, x: (1, 2, 3) becomes 3 2 1.
    out.Tabs(depth + 1).Add("OFFSET \t\t").Fixed(offset.z).Add(" ").Fixed(offset.y).Add(" ");
    out.Fixed(offset.x).Add("\r\n");
    if (channels == 0)
        return;
    out.Tabs(depth + 1);
    // This order fixes what a motion line must hold: WriteMovement's three values first, then
    // WriteRotation's.
    out.Add(channels == 6 ? "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation "
                            "Yrotation\r\n"
                          : "CHANNELS 3 Zrotation Xrotation Yrotation\r\n");
}

void BvhExporter::WriteMovement(BvhText& out, int32_t bone) const
{
    // The movement turned a quarter about y: x, y and minus z of the difference.
    const Vector3 moved = CurrentPosition(bone) - m_bones[size_t(bone)].absPos;
    // Subtracting from 0.0f gives plain 0 for z = 0, where negation would give -0.
    out.Triple(moved.x, moved.y, 0.0f - moved.z);
}

void BvhExporter::WriteEndSite(BvhText& out, int depth)
{
    WriteJointHeader(out, depth, "End", Vector3(0, 0.1f, 0), false, false);
    out.Tabs(depth).Add("}\r\n");
}

void BvhExporter::WriteRotation(BvhText& out, const Quaternion& q, bool turn)
{
    const EulerAngles e = QuaternionToEuler(q);
    float heading = e.heading * kDegreesPerRadian;
    if (turn)
        heading += 90;
    // Bank, attitude and heading fill Zrotation, Xrotation and Yrotation in that order.
    out.Triple(e.bank * kDegreesPerRadian, e.attitude * kDegreesPerRadian, heading);
}

Quaternion BvhExporter::CurrentRotation(int32_t bone) const
{
    const KeyframeTrack<Quaternion>& track = m_model->m_bones[size_t(bone)].rotation;
    if (!track.IsUsed())
        return Quaternion(0, 0, 0, 1);
    return track.GetBlendedValue(m_model->m_currentAnim, m_model->m_currentFrame,
                                 m_model->m_blendingAnim, m_model->m_blendingFrame, 0);
}

Vector3 BvhExporter::CurrentPosition(int32_t bone) const
{
    // The bone matrix moves the rest pivot, so an identity matrix gives the rest position and
    // WriteMovement writes zeros.
    return ColumnTransformPoint(m_model->GetBoneMatrix(bone), m_bones[size_t(bone)].absPos);
}

int32_t BvhExporter::FindNamedAncestor(int32_t bone) const
{
    if (bone < 0 || size_t(bone) >= m_bones.size())
        return -1;
    int32_t parent = m_bones[size_t(bone)].parent;
    // Counting the steps ends the walk even if the parents form a loop.
    for (size_t steps = 0; parent >= 0 && steps < m_bones.size(); ++steps)
    {
        if (!m_bones[size_t(parent)].name.empty())
            return parent;
        parent = m_bones[size_t(parent)].parent;
    }
    return -1;
}

void BvhExporter::MarkNamedBones(int32_t index)
{
    BvhBone& bone = m_bones[size_t(index)];
    bone.hasName = !bone.name.empty();
    for (int32_t child : bone.children)
    {
        // Called apart from the || below, so every child gets its flag even when this bone already
        // has a name.
        MarkNamedBones(child);
        bone.hasName = bone.hasName || m_bones[size_t(child)].hasName;
    }
}

} // namespace VornEngine
