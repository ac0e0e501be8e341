#pragma once

// Writes an AVI movie of BGR24 frames, every frame a key frame, at a fixed rate. One
// implementation over FFmpeg's libraries (OpenMovieWriter).

#include <cstdint>
#include <memory>
#include <string>

namespace VornEngine
{

enum class MovieCodec
{
    Mjpeg,
    // Uncompressed blue, green, red.
    RawBgr,
};

class IMovieWriter
{
public:
    virtual ~IMovieWriter() = default;
    // height rows of width x 3 bytes, stride apart; bottomUp when the first row is the
    // picture's last.
    virtual bool WriteFrame(const uint8_t* pixels, int stride, bool bottomUp) = 0;
    virtual int GetFrameCount() const = 0;
    // Writes the index and closes the file (the destructor does it too).
    virtual bool Close() = 0;
};

// quality 0 (smallest) to 100 (best), for MJPEG. Null with the reason in error.
std::unique_ptr<IMovieWriter> OpenMovieWriter(const std::string& path, int width, int height,
                                              int frameRate, MovieCodec codec, int quality,
                                              std::string& error);

} // namespace VornEngine
