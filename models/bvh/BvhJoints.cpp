/*
 * Translates between joint slots and marker names through one table indexed by slot, so the names
 * must stand in the order of BvhJoint.
 */
#include "models/bvh/BvhJoints.h"

#include <cstring>

namespace VornEngine
{
namespace
{

// Each index below BVH_NAMED_JOINTS needs a name: a missing one would be null, and FindBvhJoint
// compares the entries with a std::string, which a null pointer breaks.
const char* const kJointNames[BVH_NAMED_JOINTS] = {
    "Hips",          "LeftHip",    "LeftKnee",    "LeftAnkle",    "LeftToe",       "RightHip",
    "RightKnee",     "RightAnkle", "RightToe",    "Chest",        "Chest2",        "Chest3",
    "Chest4",        "Chest5",     "Chest6",      "Chest7",       "LeftCollar",    "LeftShoulder",
    "LeftElbow",     "LeftWrist",  "LeftFinger0", "LeftFinger01", "LeftFinger02",  "RightCollar",
    "RightShoulder", "RightElbow", "RightWrist",  "RightFinger0", "RightFinger01", "RightFinger02",
    "Head",          "Neck"};

} // namespace

const char* GetBvhJointName(int32_t joint)
{
    return joint >= 0 && joint < BVH_NAMED_JOINTS ? kJointNames[joint] : nullptr;
}

int32_t FindBvhJoint(const std::string& name)
{
    for (int32_t i = 0; i < BVH_NAMED_JOINTS; ++i)
    {
        if (name == kJointNames[i])
            return i;
    }
    return -1;
}

} // namespace VornEngine
