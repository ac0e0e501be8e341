// Reads message bodies of the environment simulator as a peer could send them: a normal
// update is read record by record as a client reads it, then once more as a server reads its
// first record; a terrain update is read whole.
#include <cstddef>
#include <cstdint>

#include "characters/network/EnvSimWire.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        CKRTBitReader reader(data, size);
        uint32_t type = 0;
        if (!reader.ReadUnalignedU32(type))
            return 0;
        if (type == kEnvSimTerrainUpdate)
        {
            EnvSimTerrainUpdate update;
            ReadEnvSimTerrainUpdate(reader, update);
            return 0;
        }
        CEnvSimBlockReader block;
        if (!block.Begin(reader))
            return 0;
        EnvSimRecord record;
        if (pass == 0)
            while (block.Next(record))
                IsPeerModelNameAllowed(record.looks.modelName);
        else if (block.Next(record))
            block.SkipToEnd();
    }
    return 0;
}
