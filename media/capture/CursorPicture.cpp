/*
 * Blends a pointer image into a bottom-up picture of three bytes per pixel. The desktop's arrow is
 * first built from a character map into the same four-byte form as a given cursor, so one clipping
 * and blending loop serves both.
 */
#include "media/capture/CursorPicture.h"

#include <cstring>

namespace VornEngine
{
namespace
{
// The arrow, hot spot at its tip: 'X' black, '.' white, ' ' clear.
const char* const kArrow[] = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",     "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X", "XX  X..X",
    "X    X..X", "     X..X", "      X..X", "      X..X",  "       XX",
};
constexpr int kArrowHeight = int(sizeof kArrow / sizeof kArrow[0]);
// The length of the longest row of kArrow. A longer row would spill into the next row's pixels.
constexpr int kArrowWidth = 11;

CursorPicture ArrowPicture(int x, int y)
{
    CursorPicture arrow;
    arrow.x = x;
    arrow.y = y;
    arrow.width = kArrowWidth;
    arrow.height = kArrowHeight;
    // All bytes start at 0, so blanks and the cells after a short row's end keep alpha 0 and leave
    // the picture unchanged.
    arrow.pixels.assign(size_t(kArrowWidth) * kArrowHeight * 4, 0);
    for (int row = 0; row < kArrowHeight; ++row)
        for (int column = 0; kArrow[row][column]; ++column)
        {
            const char c = kArrow[row][column];
            if (c == ' ')
                continue;
            uint8_t* pixel = &arrow.pixels[(size_t(row) * kArrowWidth + column) * 4];
            std::memset(pixel, c == '.' ? 0xFF : 0x00, 3);
            pixel[3] = 0xFF;
        }
    return arrow;
}
} // namespace

void DrawCursorPicture(const CursorPicture& given, int width, int height, std::vector<uint8_t>& bgr)
{
    const CursorPicture cursor = given.arrow ? ArrowPicture(given.x, given.y) : given;
    // Both buffers are checked against their stated sizes up front, because the loops below index
    // them without further checks.
    if (cursor.width <= 0 || cursor.height <= 0 ||
        cursor.pixels.size() < size_t(cursor.width) * cursor.height * 4 ||
        bgr.size() < size_t(width) * height * 3)
        return;
    const int left = cursor.x - cursor.hotX, top = cursor.y - cursor.hotY;
    for (int row = 0; row < cursor.height; ++row)
    {
        const int y = top + row;
        if (y < 0 || y >= height)
            continue;
        // Cursor rows count from the top, picture rows from the bottom: in a picture 100 high, y 0
        // is stored row 99.
        uint8_t* line = bgr.data() + size_t(height - 1 - y) * width * 3;
        for (int column = 0; column < cursor.width; ++column)
        {
            const int x = left + column;
            if (x < 0 || x >= width)
                continue;
            const uint8_t* source = &cursor.pixels[(size_t(row) * cursor.width + column) * 4];
            // Alpha 255 replaces the target and 0 keeps it; adding 127 rounds to nearest. Source
            // 255 over target 100 with alpha 128 gives 45467 / 255, so 178.
            const unsigned alpha = source[3];
            uint8_t* target = line + size_t(x) * 3;
            for (int channel = 0; channel < 3; ++channel)
                target[channel] = uint8_t(
                    (source[channel] * alpha + target[channel] * (255 - alpha) + 127) / 255);
        }
    }
}

} // namespace VornEngine
