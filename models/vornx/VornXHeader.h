#pragma once

#include <cstdint>

namespace VornEngine
{

// The 44-byte header at the front of every VornX model, as the file stores it.
struct VornXHeader
{
    char id[4] = {'v', 'o', 'r', 'n'};
    uint8_t version[4] = {1, 0, 0, 0};
    uint32_t type = 0; // 0: a model to read; any other value: no model
    // Bit 0 skinned vertices, bit 1 texture animations, bit 2 animated bones, bit 3 other
    // animated parts; 0 for a static model.
    uint32_t AnimationBitwise = 0;
    float minExtent[3] = {0, 0, 0};
    float maxExtent[3] = {0, 0, 0};
    uint32_t nReserved = 0;
};

static_assert(sizeof(VornXHeader) == 44, "the header is stored byte for byte");

// Header types the opening step sets when the file cannot give a header.
const uint32_t kVornXHeaderMissing = 2;    // the first object is not a header
const uint32_t kVornXHeaderUnreadable = 3; // the header object's data is too short

} // namespace VornEngine
