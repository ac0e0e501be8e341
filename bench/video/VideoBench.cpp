// A 640 x 480 video decoded into a texture (the stream's thread, the frame buffer and the
// texture conversion on the none device) against a plain loop decoding the same file and
// converting each frame to BGR24 with sws_scale. Both run free of the clock. The ratio is of
// the processor time of the whole process (every thread), as wall times swing with the load of
// a shared machine.
#include <benchmark/benchmark.h>

#include "media/video/CTextureRenderer.h"
#include "platform/render/IRenderSystem.h"

// The FFmpeg headers are plain C and declare no linkage for C++; without this block the linker
// would look for mangled names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace VornEngine;

namespace
{
const char* const kFile = "bench_video.avi";

// Writes 8 s at 25 frames a second, so 200 frames, into the working directory, replacing an older
// file. The name inside the command must stay equal to kFile. Without the clip there is nothing to
// measure, so a failing command ends the program.
void MakeContent()
{
    const int code = std::system("ffmpeg -nostdin -loglevel error -y -f lavfi -i "
                                 "testsrc2=size=640x480:rate=25 -t 8 -c:v mpeg4 -q:v 4 "
                                 "bench_video.avi");
    if (code != 0)
        std::exit(1);
}

// Decodes every frame and converts it, as a player with no engine would.
int PlainDecode()
{
    // Must be null, so that avformat_open_input allocates the context. If opening fails, the
    // function returns 0 frames.
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, kFile, nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(input, nullptr);
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, input->streams[index]->codecpar);
    // The thread count takes effect only when set before avcodec_open2.
    codec->thread_count = 2;
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    // Rounds the row of 3-byte pixels up to a multiple of 4. A width of 640 gives 1920, already a
    // multiple; 641 would give 1923, rounded to 1924.
    const int stride = (codec->width * 3 + 3) & ~3;
    std::vector<uint8_t> bgr(size_t(stride) * codec->height);
    int frames = 0;
    // Takes out every frame the decoder has ready. One packet may yield none or several, so the
    // loop runs until the decoder asks for more input or reports its end, both nonzero results.
    auto drain = [&]
    {
        while (avcodec_receive_frame(codec, frame) == 0)
        {
            // Returns the same context while size and format stay as they were, and replaces it
            // when they change, so the result must be stored back each time.
            scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                          AVPixelFormat(frame->format), frame->width, frame->height,
                                          AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
            // BGR24 is a packed format: only the first plane and stride are used, and the others
            // stay zero.
            uint8_t* planes[4] = {bgr.data()};
            int strides[4] = {stride};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            benchmark::DoNotOptimize(bgr.data());
            ++frames;
        }
    };
    while (av_read_frame(input, packet) >= 0)
    {
        if (packet->stream_index == index)
            avcodec_send_packet(codec, packet);
        // Each packet read holds a reference to its data, so it is released whether or not it
        // belonged to the video stream.
        av_packet_unref(packet);
        drain();
    }
    // A null packet tells the decoder that the input has ended. It then gives up the frames it
    // still holds for reordering or threading, which the last drain counts.
    avcodec_send_packet(codec, nullptr);
    drain();
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&input);
    return frames;
}

// The renderer fed on the stream's thread and each frame copied into the texture.
struct TextureSink final : IVideoFrameSink
{
    CTextureRenderer renderer;
    // Not owned: the RefPtr in the benchmark loop keeps the texture alive. It must be set before
    // the stream runs, as OnVideoFrame passes it on for every frame.
    IRenderTexture* texture = nullptr;
    int frames = 0;
    void OnVideoFormat(const VideoFormat& format) override { renderer.OnVideoFormat(format); }
    void OnVideoFrame(const uint8_t* bytes, size_t size) override
    {
        renderer.DoRenderSample(bytes, size);
        renderer.UpdateTexture(texture);
        ++frames;
    }
};

void BM_PlainDecodeAndScale(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDecode());
}

void BM_VideoIntoTexture(benchmark::State& state)
{
    // System and device are made once, outside the timed loop; the sink, stream and texture are
    // made anew for each iteration, so their setup counts.
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("none");
    PresentParameters params;
    params.backBufferWidth = 8;
    params.backBufferHeight = 8;
    RefPtr<IRenderDevice> device;
    system->CreateDevice(0, DeviceType::Hal, 0, params, device);
    for (auto _ : state)
    {
        // Declared before the stream, which is given its address, so that it is destroyed after
        // the stream.
        TextureSink sink;
        std::string error;
        std::unique_ptr<IVideoStream> stream = OpenVideoStream(kFile, &sink, error);
        RefPtr<IRenderTexture> texture;
        sink.renderer.CreateTexture(device.Get(), texture);
        sink.texture = texture.Get();
        stream->SetFreeRunning(true);
        stream->Run();
        // The sleep matters to the result: the processor time of every thread is measured, so a
        // busy wait here would be charged to the video.
        while (stream->PollEvent() != kVideoEventComplete)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        benchmark::DoNotOptimize(sink.frames);
    }
}

// By default the library counts only the main thread's processor time, which would leave out the
// decoder's threads and the stream's thread.
BENCHMARK(BM_PlainDecodeAndScale)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_VideoIntoTexture)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

class CpuRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            // Searched as a substring because the library adds suffixes such as "/process_time" to
            // the reported name.
            if (r.benchmark_name().find("BM_VideoIntoTexture") != std::string::npos)
                m_video = r.GetAdjustedCPUTime();
            if (r.benchmark_name().find("BM_PlainDecodeAndScale") != std::string::npos)
                m_plain = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Both times stay 0 until their benchmark has reported, so a run filtered down to one of
        // them prints no ratio and never divides by zero. For example, 520 ms over 400 ms prints
        // 1.30.
        if (m_video > 0 && m_plain > 0)
            std::printf("video into a texture / plain decode and scale (processor time): %.2f x "
                        "(aim below 1.3)\n",
                        m_video / m_plain);
    }

private:
    double m_video = 0, m_plain = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmarks, as both open the clip.
    MakeContent();
    benchmark::Initialize(&argc, argv);
    CpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
