#pragma once

// A decoding thread with its lock, wake-up and pending seek. StopThread sets the quit flag
// under the lock, wakes the thread and waits for it; the thread's loop ends when it sees the
// flag.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace VornEngine
{

class CWorkerThread
{
protected:
    CWorkerThread() = default;
    ~CWorkerThread() = default;
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    void StopThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // In the thread's loop, under the lock: a waiting seek runs outside the lock; true then.
    template <typename Seek> bool RunPendingSeek(std::unique_lock<std::mutex>& lock, Seek seek)
    {
        if (!m_seekPending)
            return false;
        m_seekPending = false;
        const double to = m_seekTo;
        lock.unlock();
        seek(to);
        lock.lock();
        return true;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_quit = false;
    bool m_seekPending = false;
    double m_seekTo = 0;
};

} // namespace VornEngine
