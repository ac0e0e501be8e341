// Capture over SDL2's audio capture devices. SDL converts to the format asked for, so a device
// that opens takes every PCM format. Its callback runs on SDL's audio thread and fills the
// ring under the stream's mutex.
#include "platform/audio/AudioCapture.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace VornEngine
{
namespace
{

// Records sound into a ring of bytes and wakes a reader as blocks fill. Open makes a stream with a
// paused device, Start lets SDL's callback write through Append, and the reader loops over Wait,
// GetReadPosition and Lock until Wait reports the stop. SDL counts its subsystem starts, so each
// stream and each device listing holds its own reference, and ending one leaves the others
// running.
class AudioSubsystem
{
public:
    AudioSubsystem() { m_ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
    ~AudioSubsystem()
    {
        if (m_ok)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

class SdlCaptureStream final : public ICaptureStream
{
public:
    SdlCaptureStream(const PcmFormat& format, uint32_t blockSize, uint32_t blockCount)
        : m_format(format), m_blockSize(blockSize),
          m_ring(static_cast<size_t>(blockSize) * blockCount)
    {
    }
    // Closing the device ends the callbacks before the ring and the mutex they use are destroyed.
    ~SdlCaptureStream() override
    {
        if (m_device)
            SDL_CloseAudioDevice(m_device);
    }

    bool OpenDevice(const std::string& id)
    {
        if (!m_subsystem.Ok())
            return false;
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = m_format.rate;
        want.format = m_format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        want.channels = static_cast<Uint8>(m_format.channels);
        // Callbacks of about 25 ms or less, so that the ring fills smoothly.
        want.samples = 128;
        // Doubles up to the largest power of two within a fortieth of a second: at 44100 the limit
        // is 1102, so 128 grows to 1024, about 23 ms; at 8000 the limit is 200 and it stays 128.
        while (want.samples * 2 <= m_format.rate / 40)
            want.samples = static_cast<Uint16>(want.samples * 2);
        want.callback = &SdlCaptureStream::Callback;
        want.userdata = this;
        SDL_AudioSpec have;
        // An empty id asks SDL for its default device. The device opens paused, so no sound
        // arrives before Start.
        m_device = SDL_OpenAudioDevice(id.empty() ? nullptr : id.c_str(), 1, &want, &have, 0);
        return m_device != 0;
    }

    const PcmFormat& Format() const override { return m_format; }
    uint32_t BufferSize() const override { return static_cast<uint32_t>(m_ring.size()); }

    bool Start() override
    {
        {
            // Cleared before the device runs, because Append throws data away while m_stopped is
            // set. m_write is kept, so a restarted stream goes on from its old offset.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = false;
            m_stopSignal = false;
        }
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    bool Stop() override
    {
        SDL_PauseAudioDevice(m_device, 1);
        // Pausing waits for a running callback; after it nothing more is written.
        SDL_LockAudioDevice(m_device);
        SDL_UnlockAudioDevice(m_device);
        // Taken after SDL's device lock is given back: the callback holds that lock while Append
        // waits for m_mutex, so nesting them the other way round could deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_stopSignal = true;
        m_signal.notify_all();
        return true;
    }

    CaptureEvent Wait() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_signal.wait(lock, [this] { return m_blockSignals > 0 || m_stopSignal; });
        // Blocks are reported ahead of a stop, so the reader can fetch the last data first and
        // gets Stopped from its next call.
        if (m_blockSignals > 0)
        {
            m_blockSignals = 0; // an event, not a count
            return CaptureEvent::Block;
        }
        m_stopSignal = false;
        return CaptureEvent::Stopped;
    }

    bool GetReadPosition(uint32_t& position) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The offset at which the next captured byte will go; the bytes just before it are
        // complete.
        position = m_write;
        return true;
    }

    bool Lock(uint32_t offset, uint32_t length, const uint8_t*& first, uint32_t& firstSize,
              const uint8_t*& second, uint32_t& secondSize) override
    {
        const uint32_t size = BufferSize();
        if (offset >= size || length > size)
            return false;
        // Splits a range that passes the end: in a ring of 1000, offset 900 with length 300 gives
        // 100 bytes at 900 and 200 from the start. No mutex is held while the caller reads, so it
        // must keep to bytes already written and finish before the writer comes round again.
        first = m_ring.data() + offset;
        firstSize = std::min(length, size - offset);
        second = firstSize < length ? m_ring.data() : nullptr;
        secondSize = length - firstSize;
        return true;
    }

    void Unlock() override {}

private:
    static void SDLCALL Callback(void* user, Uint8* data, int length)
    {
        static_cast<SdlCaptureStream*>(user)->Append(data, static_cast<uint32_t>(length));
    }

    void Append(const uint8_t* data, uint32_t length)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
        const uint32_t size = BufferSize();
        while (length > 0)
        {
            // Cuts the copy at the end of the ring; the loop then carries on from offset 0.
            const uint32_t part = std::min(length, size - m_write);
            std::memcpy(m_ring.data() + m_write, data, part);
            const uint32_t before = m_write / m_blockSize;
            m_write = (m_write + part) % size;
            const uint32_t after = m_write / m_blockSize;
            // With blocks of 100, going from 90 to 110 enters block 1 and signals. The second test
            // catches a write that lands in the same block index again, as a full block does in a
            // ring of one.
            if (after != before || part >= m_blockSize)
                ++m_blockSignals;
            data += part;
            length -= part;
        }
        if (m_blockSignals > 0)
            m_signal.notify_all();
    }

    AudioSubsystem m_subsystem;
    PcmFormat m_format;
    uint32_t m_blockSize;
    // A whole number of blocks long, so the wrap falls on a block edge.
    std::vector<uint8_t> m_ring;
    SDL_AudioDeviceID m_device = 0;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    uint32_t m_write = 0;
    int m_blockSignals = 0;
    bool m_stopSignal = false;
    bool m_stopped = true;
};

class SdlAudioCapture final : public IAudioCapture
{
public:
    std::vector<CaptureDeviceInfo> ListDevices() override
    {
        std::vector<CaptureDeviceInfo> devices;
        AudioSubsystem subsystem;
        if (!subsystem.Ok())
            return devices;
        const int count = SDL_GetNumAudioDevices(1);
        // SDL may return a negative count when it can't list the devices; that too gives an empty
        // list.
        if (count <= 0)
            return devices;
        devices.push_back({"Primary Sound Capture Driver", ""});
        for (int i = 0; i < count; ++i)
        {
            const char* name = SDL_GetAudioDeviceName(i, 1);
            if (name)
                devices.push_back({name, name});
        }
        return devices;
    }

    std::unique_ptr<ICaptureStream> Open(const std::string& id, const PcmFormat& format,
                                         uint32_t blockSize, uint32_t blockCount) override
    {
        // Append divides by the block size and takes offsets modulo the ring size, so neither may
        // be zero.
        if (blockSize == 0 || blockCount == 0 || format.BlockAlign() <= 0)
            return nullptr;
        auto stream = std::make_unique<SdlCaptureStream>(format, blockSize, blockCount);
        if (!stream->OpenDevice(id))
            return nullptr;
        return stream;
    }
};

} // namespace

std::unique_ptr<IAudioCapture> CreateAudioCapture()
{
    return std::make_unique<SdlAudioCapture>();
}

} // namespace VornEngine
