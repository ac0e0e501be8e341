/*
 * Records from a capture device into a wave file, through a ring buffer that a worker thread
 * empties. InitCapture picks the device and probes its formats; BeginRecording opens the stream
 * and the writer, then starts the thread and the stream. The thread copies whole blocks, and
 * StopRecording stops the stream, joins the thread and writes the remainder before it closes the
 * file. Both threads use m_stream, m_writer and m_nextOffset without a lock, so the caller may
 * replace them only while the thread is not running.
 */
#include "media/audio/CAudioRecorder.h"

#include "platform/log/OutputLog.h"

#include <cstdio>

namespace VornEngine
{
namespace
{
constexpr size_t kMaxFileName = 259;
constexpr int kRates[5] = {48000, 44100, 22050, 11025, 8000};
} // namespace

CAudioRecorder::CAudioRecorder() = default;

CAudioRecorder::~CAudioRecorder()
{
    ReleaseCapture();
}

void CAudioRecorder::SetCapture(std::unique_ptr<IAudioCapture> capture)
{
    // The stream is closed before the capture object that opened it is replaced. Setting m_allowed
    // gives the new one a chance even if the old one had failed.
    ReleaseCapture();
    m_capture = std::move(capture);
    m_allowed = true;
}

// Each rate has four formats: 8-bit mono, 16-bit mono, 8-bit stereo and 16-bit stereo. Index 7
// gives 7 / 4 = 1, so 44100 Hz, and 7 % 4 = 3, so 16-bit stereo. An index out of range counts as
// 0. With five rates, kFormatCount must not exceed 20.
PcmFormat CAudioRecorder::GetCaptureFormat(int index)
{
    if (index < 0 || index >= kFormatCount)
        index = 0;
    PcmFormat format;
    format.rate = kRates[index / 4];
    format.bits = (index % 4) & 1 ? 16 : 8;
    format.channels = (index % 4) >= 2 ? 2 : 1;
    return format;
}

// An eighth of a second, at least 1024 bytes, cut to whole sample frames. For 44100 Hz 16-bit
// stereo, 176400 / 8 = 22050, and the remainder of 2 by the 4-byte frame leaves 22048.
uint32_t CAudioRecorder::BlockSizeOf(const PcmFormat& format)
{
    uint32_t block = static_cast<uint32_t>(format.BytesPerSecond() / 8);
    if (block < 1024)
        block = 1024;
    return block - block % static_cast<uint32_t>(format.BlockAlign());
}

std::string CAudioRecorder::GetRecordingDeviceEnum()
{
    if (!m_capture)
        m_capture = CreateAudioCapture();
    // The list and the text are cut alike, so a name's place in the text is its index in
    // m_devices. Two devices A and B give "A;B;".
    m_devices = m_capture->ListDevices();
    if (m_devices.size() > 20)
        m_devices.resize(20);
    std::string text;
    for (const CaptureDeviceInfo& device : m_devices)
        text += device.name + ";";
    return text;
}

int CAudioRecorder::InitCapture()
{
    // A failure below clears m_allowed, so later calls fail at once instead of searching again,
    // until SetCapture sets it.
    if (!m_allowed)
        return kAudioFail;
    if (m_deviceReady)
        return 0;
    GetRecordingDeviceEnum();
    if (m_devices.empty())
    {
        OutputLog("warning: no audio capturing devices available in this machine.\r\n");
        m_allowed = false;
        return kAudioFail;
    }
    // A negative m_deviceIndex becomes a huge value here and so counts as out of range. The first
    // device with an id is taken then, or entry 0 if none has one.
    size_t index = static_cast<size_t>(m_deviceIndex);
    if (index >= m_devices.size())
    {
        index = 0;
        for (size_t i = 0; i < m_devices.size(); ++i)
            if (!m_devices[i].id.empty())
            {
                index = i;
                break;
            }
    }
    m_deviceId = m_devices[index].id;
    m_bufferSize = m_blockSize = 0;
    m_writer.reset();
    // A device that opens at all takes every format (the source converts).
    EnumCaptureFormats();
    bool opens = false;
    for (bool supported : m_supported)
        opens = opens || supported;
    if (!opens)
    {
        OutputLog("error: failed creating DirectSoundCaptureCreate\r\n");
        m_allowed = false;
        return kAudioFail;
    }
    m_deviceReady = true;
    return 0;
}

void CAudioRecorder::EnumCaptureFormats()
{
    m_formatText.clear();
    for (int i = 0; i < kFormatCount; ++i)
    {
        const PcmFormat format = GetCaptureFormat(i);
        // Each format is tried by really opening a stream of one second in one block. The result
        // is a temporary that is gone when the statement ends, so the device is free for the next
        // try.
        m_supported[i] =
            m_capture->Open(m_deviceId, format, static_cast<uint32_t>(format.BytesPerSecond()),
                            1) != nullptr;
        if (m_supported[i])
        {
            char field[256];
            std::snprintf(field, sizeof(field), "%u Hz, %u-bit %s", unsigned(format.rate),
                          unsigned(format.bits), format.channels == 1 ? "Mono" : "Stereo");
            m_formatText += field;
        }
        // Written for unsupported formats too, so a field's place in the text stays equal to its
        // format index.
        m_formatText += ";";
    }
}

const char* CAudioRecorder::GetRecordingFormatEnum()
{
    if (InitCapture() < 0)
        return nullptr;
    // Points into m_formatText, so it holds only until the formats are listed again.
    return m_formatText.c_str();
}

bool CAudioRecorder::SetRecordingOutput(const char* file, int device, int format)
{
    StopRecording();
    // A device of 0 or less keeps the current choice. A real change drops the ready state, so
    // InitCapture below selects and probes anew.
    if (device > 0 && device != m_deviceIndex)
    {
        ReleaseCapture();
        m_deviceIndex = device;
    }
    if (file)
        m_outputFile = file;
    if (InitCapture() < 0)
        return false;
    if (format >= 1 && format < kFormatCount)
        m_formatIndex = format;
    return true;
}

bool CAudioRecorder::BeginRecording()
{
    StopRecording();
    if (InitCapture() < 0)
        return false;
    const PcmFormat format = GetCaptureFormat(m_formatIndex);
    m_stream.reset();
    m_blockSize = BlockSizeOf(format);
    // This is the modulus for m_nextOffset, so it must match the block size and count passed to
    // Open.
    m_bufferSize = m_blockSize * kRingBlocks;
    m_stream = m_capture->Open(m_deviceId, format, m_blockSize, kRingBlocks);
    if (!m_stream)
    {
        OutputLog("error: failed creating sound capture buffer at InitNotifications.\r\n");
        return false;
    }
    m_nextOffset = 0;
    m_writer = std::make_unique<CWaveWriter>();
    if (m_outputFile.size() > kMaxFileName)
    {
        OutputLog("error: sound capture file name too long in %s\r\n", m_outputFile.c_str());
        m_stream.reset();
        return false;
    }
    if (!m_writer->Open(m_outputFile, m_stream->Format()))
    {
        OutputLog("error: failed opening wave file for capturing %s \r\n", m_outputFile.c_str());
        m_writer.reset();
        m_stream.reset();
        return false;
    }
    // The thread runs before the stream starts, so it can wait for the first block. If Start
    // fails, Stop must come before join: it is what ends the thread's Wait.
    m_thread = std::thread(&CAudioRecorder::CaptureThreadProc, this);
    if (!m_stream->Start())
    {
        OutputLog("error: failed starting capturing \r\n");
        m_stream->Stop();
        m_thread.join();
        m_writer.reset();
        m_stream.reset();
        return false;
    }
    m_recording = true;
    return true;
}

void CAudioRecorder::CaptureThreadProc()
{
    int blocks = 0;
    for (;;)
    {
        if (m_stream->Wait() == CaptureEvent::Stopped)
        {
            if (RecordCapturedData(false) < 0)
                OutputLog("Error occurred when RecordCapturedData() \r\n");
            return;
        }
        const bool failed = RecordCapturedData(false) < 0;
        if (failed)
            OutputLog("Error occurred when RecordCapturedData() \r\n");
        // Each wake-up counts as one block. Past the limit the thread ends, but the file stays
        // open until StopRecording closes it.
        if (++blocks > kMaxBlocks)
        {
            OutputLog("warning: RecordCapturedData() has recorded too much data. it is suspended "
                      "internally. \r\n");
            return;
        }
        if (failed)
            return;
    }
}

int CAudioRecorder::RecordCapturedData(bool rest)
{
    if (!m_stream || !m_writer)
        return 1;
    uint32_t position = 0;
    if (!m_stream->GetReadPosition(position))
    {
        OutputLog("error: error in m_pDSBCapture->GetCurrentPosition\r\n");
        return kAudioFail;
    }
    // The distance from the last offset to the device's position around the ring. With a buffer of
    // 16000, an offset of 14000 and a position of 3000, -11000 + 16000 gives 5000; blocks of 2000
    // cut that to 4000 while recording.
    int64_t length = int64_t(position) - int64_t(m_nextOffset);
    if (length < 0)
        length += m_bufferSize;
    // While recording whole blocks; at the stop the rest, in whole sample frames.
    length -= length % (rest ? m_stream->Format().BlockAlign() : m_blockSize);
    if (length == 0)
        return 1;
    const uint8_t* first = nullptr;
    const uint8_t* second = nullptr;
    uint32_t firstSize = 0, secondSize = 0;
    if (!m_stream->Lock(m_nextOffset, static_cast<uint32_t>(length), first, firstSize, second,
                        secondSize))
    {
        OutputLog("error: error in RecordCapturedData ..lock \r\n");
        return kAudioFail;
    }
    int result = 0;
    if (!m_writer->Write(first, firstSize))
    {
        OutputLog("error: error in RecordCapturedData .. write\r\n");
        result = kAudioFail;
    }
    else
    {
        // Data that runs past the end of the ring comes in two parts. In the same example 2000
        // bytes bring the offset to 0 and the second 2000 bring it to 2000. The offset moves only
        // after a successful write.
        m_nextOffset = (m_nextOffset + firstSize) % m_bufferSize;
        if (second && secondSize)
        {
            if (!m_writer->Write(second, secondSize))
            {
                OutputLog("error: error in RecordCapturedData ..write \r\n");
                result = kAudioFail;
            }
            else
                m_nextOffset = (m_nextOffset + secondSize) % m_bufferSize;
        }
    }
    // Reached after a failed write as well, so a successful Lock is always paired with an Unlock.
    m_stream->Unlock();
    return result;
}

bool CAudioRecorder::StopRecording()
{
    m_recording = false;
    if (!m_deviceReady || !m_stream)
        return true;
    if (!m_stream->Stop())
    {
        OutputLog("error: failed stopping capturing \r\n");
        return false;
    }
    // The thread must be finished before the last RecordCapturedData, which moves m_nextOffset and
    // writes to the same file.
    if (m_thread.joinable())
        m_thread.join();
    bool ok = true;
    if (RecordCapturedData(true) < 0)
    {
        OutputLog("error: failed RecordCapturedData \r\n");
        ok = false;
    }
    if (m_writer)
        m_writer->Close();
    m_writer.reset();
    m_stream.reset();
    return ok;
}

int CAudioRecorder::ReleaseCapture()
{
    StopRecording();
    m_writer.reset();
    m_stream.reset();
    // The next InitCapture lists the devices and probes the formats again; m_capture itself is
    // kept.
    m_deviceReady = false;
    return 0;
}

} // namespace VornEngine
