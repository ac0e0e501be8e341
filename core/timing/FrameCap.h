#pragma once

// The frame cap of the main loop: elapsed times are summed, and a frame runs only once the sum
// reaches 1/30 s; that sum becomes the frame's elapsed time.
namespace VornEngine
{

class FrameCap
{
public:
    static constexpr float kFrameInterval = 0.033333335f;

    // Adds an elapsed time; true when a frame runs now, with its elapsed time in frameElapsed.
    bool Accumulate(float elapsed, float& frameElapsed)
    {
        m_sum += elapsed;
        if (m_sum < kFrameInterval)
            return false;
        frameElapsed = m_sum;
        m_sum = 0.0f;
        return true;
    }
    float Pending() const { return m_sum; }
    void Reset() { m_sum = 0.0f; }

private:
    float m_sum = 0.0f;
};

} // namespace VornEngine
