#pragma once

// Reads and writes VornX models as .X files over the engine's templates: a VornXHeader, a
// VornXBody whose children hold the model's records, and the raw data every array lives in.

#include "models/vornx/VornXModel.h"

#include <memory>
#include <string>

namespace VornEngine
{

class CVornXFileReader;

class CVornXSerializer
{
public:
    // Format flags: bit 0 binary, bit 1 compressed; other bits are ignored.
    static const uint8_t kFormatBinary = 0x1;
    static const uint8_t kFormatCompressed = 0x2;
    static const uint8_t kDefaultFormat = 0x0C;

    // The model of a file's bytes (owned by the caller), checked; null when the bytes give
    // none (no .X file object, a damaged file, no header first, a header type other than 0,
    // no body). A body object that cannot be read is logged and skipped.
    static std::unique_ptr<CVornXModel> Read(const void* data, size_t size);
    // The same from a file of the engine's file system (disk, archives).
    static std::unique_ptr<CVornXModel> ReadFile(const std::string& fileName);
    static std::unique_ptr<CVornXModel> ReadBody(const CVornXFileReader& file);

    // Writes the model; formatFlags may be null (0x0C). Logs and returns false when the file
    // cannot be made.
    static bool Write(const std::string& fileName, const CVornXModel& model,
                      const uint8_t* formatFlags);
    // The file's bytes in memory.
    static bool WriteToMemory(std::string& out, const CVornXModel& model, uint8_t formatFlags);
};

} // namespace VornEngine
