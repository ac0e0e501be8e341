#pragma once

// Helpers of the video tests: fixtures made by the ffmpeg command, and waiting on a thread's
// work.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace VornTest
{

// A failing command fails the test.
inline void Ffmpeg(const std::string& arguments)
{
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments;
    ASSERT_EQ(0, std::system(command.c_str())) << command;
}

// True once done() is, false after the time-out.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace VornTest
