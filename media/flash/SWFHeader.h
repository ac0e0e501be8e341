#pragma once

// The header of a Flash movie file: signature ("FWS", or "CWS" for a zlib-compressed body),
// version, file length, the stage rectangle in twips, frame rate and frame count.

#include <cstdint>

namespace VornEngine
{

class CVornFile;

struct SWFHeader
{
    char signature[3] = {0, 0, 0};
    uint8_t version = 0;
    uint32_t fileLength = 0;
    int fieldSize = -1;
    int xMin = 0;
    int yMin = 0;
    int xMax = 11000;
    int yMax = 8000;
    uint8_t frameRate = 0;
    uint16_t frameCount = 0;

    // Reads from the file's current position. False, with the default stage kept, when the
    // signature is neither "FWS" nor "CWS" or the header is cut short.
    bool Read(CVornFile& file);
    // The stage in pixels (twips / 20).
    int GetWidth() const { return xMax / 20; }
    int GetHeight() const { return yMax / 20; }
};

} // namespace VornEngine
