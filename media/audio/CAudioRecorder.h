#pragma once

// Records from a capture device into a PCM WAV file: a ring of ten blocks, a thread that
// copies each filled block to the file, and the rest taken when recording stops.

#include "media/audio/WaveFile.h"
#include "platform/audio/AudioCapture.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace VornEngine
{

class CAudioRecorder
{
public:
    static constexpr int kFormatCount = 20;
    static constexpr int kRingBlocks = 10;
    static constexpr int kMaxBlocks = 8000;

    CAudioRecorder();
    ~CAudioRecorder();
    CAudioRecorder(const CAudioRecorder&) = delete;
    CAudioRecorder& operator=(const CAudioRecorder&) = delete;

    // Tests put a fake capture source in place of SDL's.
    void SetCapture(std::unique_ptr<IAudioCapture> capture);

    static PcmFormat GetCaptureFormat(int index);
    static uint32_t BlockSizeOf(const PcmFormat& format);

    std::string GetRecordingDeviceEnum();
    // Null when capture cannot start.
    const char* GetRecordingFormatEnum();
    bool SetRecordingOutput(const char* file, int device, int format);
    bool BeginRecording();
    bool StopRecording();
    bool IsRecording() const { return m_recording; }
    int InitCapture();
    int ReleaseCapture();

    const std::string& GetOutputFile() const { return m_outputFile; }
    int GetFormatIndex() const { return m_formatIndex; }
    int GetDeviceIndex() const { return m_deviceIndex; }

private:
    void EnumCaptureFormats();
    void CaptureThreadProc();
    int RecordCapturedData(bool rest);

    std::unique_ptr<IAudioCapture> m_capture;
    bool m_allowed = true;
    bool m_deviceReady = false;
    std::string m_deviceId;
    int m_deviceIndex = 0;
    int m_formatIndex = 0;
    std::string m_outputFile = "temp/capturedsound.wav";
    std::vector<CaptureDeviceInfo> m_devices;
    bool m_supported[kFormatCount] = {};
    std::string m_formatText;
    std::unique_ptr<ICaptureStream> m_stream;
    std::unique_ptr<CWaveWriter> m_writer;
    uint32_t m_bufferSize = 0;
    uint32_t m_blockSize = 0;
    uint32_t m_nextOffset = 0;
    std::thread m_thread;
    std::atomic<bool> m_recording{false};
};

} // namespace VornEngine
