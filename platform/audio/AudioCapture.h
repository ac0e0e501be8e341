#pragma once

// Sound capture (microphones) as a ring buffer of whole blocks: the source writes into the
// ring and signals an event each time a block fills and once when it stops. Readers take the
// read position and lock a span, which comes in two parts when it wraps. The one
// implementation runs over SDL (CreateAudioCapture); tests use fakes.

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

struct CaptureDeviceInfo
{
    std::string name;
    std::string id; // empty for the default device
};

enum class CaptureEvent
{
    Block,
    Stopped,
};

class ICaptureStream
{
public:
    virtual ~ICaptureStream() = default;
    // The exact format asked for (the source converts to it).
    virtual const PcmFormat& Format() const = 0;
    virtual uint32_t BufferSize() const = 0;
    virtual bool Start() = 0;
    // Stops capturing and signals the stop event.
    virtual bool Stop() = 0;
    // Waits for the next event (a filled block comes before a stop).
    virtual CaptureEvent Wait() = 0;
    // Offset up to which the ring holds captured data.
    virtual bool GetReadPosition(uint32_t& position) = 0;
    // A span of the ring; second is empty unless the span wraps.
    virtual bool Lock(uint32_t offset, uint32_t length, const uint8_t*& first, uint32_t& firstSize,
                      const uint8_t*& second, uint32_t& secondSize) = 0;
    virtual void Unlock() = 0;
};

class IAudioCapture
{
public:
    virtual ~IAudioCapture() = default;
    // The default device first, without an id, then the named ones.
    virtual std::vector<CaptureDeviceInfo> ListDevices() = 0;
    // Opens the device (empty id: the default) at the exact format with a ring of
    // blockCount blocks of blockSize bytes; null when it cannot.
    virtual std::unique_ptr<ICaptureStream> Open(const std::string& id, const PcmFormat& format,
                                                 uint32_t blockSize, uint32_t blockCount) = 0;
};

std::unique_ptr<IAudioCapture> CreateAudioCapture();

} // namespace VornEngine
