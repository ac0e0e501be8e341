#pragma once

// The standard joint names that a skeleton marker file ties to model bones.

#include <cstdint>
#include <string>

namespace VornEngine
{

// Joint slots, in the order of the marker table; the slots from BVH_NAMED_JOINTS on have no
// name and are never set.
enum BvhJoint : int32_t
{
    JOINT_HIPS,
    JOINT_LEFT_HIP,
    JOINT_LEFT_KNEE,
    JOINT_LEFT_ANKLE,
    JOINT_LEFT_TOE,
    JOINT_RIGHT_HIP,
    JOINT_RIGHT_KNEE,
    JOINT_RIGHT_ANKLE,
    JOINT_RIGHT_TOE,
    JOINT_CHEST,
    JOINT_CHEST2,
    JOINT_CHEST3,
    JOINT_CHEST4,
    JOINT_CHEST5,
    JOINT_CHEST6,
    JOINT_CHEST7,
    JOINT_LEFT_COLLAR,
    JOINT_LEFT_SHOULDER,
    JOINT_LEFT_ELBOW,
    JOINT_LEFT_WRIST,
    JOINT_LEFT_FINGER0,
    JOINT_LEFT_FINGER01,
    JOINT_LEFT_FINGER02,
    JOINT_RIGHT_COLLAR,
    JOINT_RIGHT_SHOULDER,
    JOINT_RIGHT_ELBOW,
    JOINT_RIGHT_WRIST,
    JOINT_RIGHT_FINGER0,
    JOINT_RIGHT_FINGER01,
    JOINT_RIGHT_FINGER02,
    JOINT_HEAD,
    JOINT_NECK,
    BVH_NAMED_JOINTS,
    BVH_JOINT_SLOTS = 44
};

// "Hips", "LeftHip" ... for a named slot; null for any other value.
const char* GetBvhJointName(int32_t joint);
// The slot of an exact (case-sensitive) joint name; -1 for a name outside the table.
int32_t FindBvhJoint(const std::string& name);

} // namespace VornEngine
