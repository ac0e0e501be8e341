/*
 * Forwards a video's 16-bit sound to one device stream under one lock. OpenAudio must succeed
 * first: until then submits fail, the counts read 0, and run and flush do nothing. The device is
 * borrowed and has to outlive an open stream, which the destructor gives back to it.
 */
#include "media/video/CVideoAudio.h"

#include "media/audio/CAudioEngine.h"

namespace VornEngine
{

CVideoAudio::~CVideoAudio()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stream)
        m_device->DestroyStream(m_stream);
}

bool CVideoAudio::OpenAudio(int channels, int rate)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_device)
        m_device = CAudioEngine::GetInstance().GetDevice();
    // One stream per object: a second open fails and leaves the existing one alone.
    if (!m_device || m_stream)
        return false;
    PcmFormat format;
    format.channels = channels;
    format.rate = rate;
    format.bits = 16;
    if (m_device->CreateStream(format, &m_stream) != 0)
    {
        m_stream = nullptr;
        return false;
    }
    m_channels = channels;
    return true;
}

bool CVideoAudio::SubmitAudio(const int16_t* samples, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The device takes a byte count: 1024 stereo frames are 1024 x 2 x 2 = 4096.
    return m_stream && m_device->SubmitStream(m_stream, reinterpret_cast<const uint8_t*>(samples),
                                              frames * size_t(m_channels) * 2) == 0;
}

size_t CVideoAudio::GetQueuedBlocks()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stream ? m_device->GetStreamQueued(m_stream) : 0;
}

uint64_t CVideoAudio::GetPlayedFrames()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stream ? m_device->GetStreamPlayed(m_stream) : 0;
}

void CVideoAudio::RunAudio(bool run)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stream)
        m_device->RunStream(m_stream, run);
}

void CVideoAudio::FlushAudio()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stream)
        m_device->FlushStream(m_stream);
}

} // namespace VornEngine
