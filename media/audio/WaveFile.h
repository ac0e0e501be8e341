#pragma once

// RIFF WAVE files of PCM samples: a reader that checks every chunk against the file, and a
// writer that fills in the RIFF and data sizes when it closes.

#include "platform/audio/AudioDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace VornEngine
{

struct WaveData
{
    PcmFormat format;
    const uint8_t* samples = nullptr; // inside the parsed buffer
    size_t size = 0;
};

// 8- and 16-bit PCM, 1 to 8 channels. False for anything else or a damaged file.
bool ParseWaveFile(const uint8_t* data, size_t size, WaveData& out);

class CWaveWriter
{
public:
    CWaveWriter() = default;
    ~CWaveWriter() { Close(); }
    CWaveWriter(const CWaveWriter&) = delete;
    CWaveWriter& operator=(const CWaveWriter&) = delete;

    bool Open(const std::string& path, const PcmFormat& format);
    bool Write(const void* data, size_t size);
    // Sets the sizes and closes; true when everything reached the file.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
    uint64_t m_dataSize = 0;
    bool m_failed = false;
};

} // namespace VornEngine
