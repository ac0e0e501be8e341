#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/KRTNetAddress.h"

namespace VornEngine
{

// The center's login checks. A password check is an argon2id digest (tens of milliseconds),
// so it runs on a worker thread and its answer is taken in a later pump; each connection has
// at most one check under way and each address a few requests a second, so that a flood of
// login requests cannot stall the frame. Main thread only, but for the worker.
class CKRTLoginChecker
{
public:
    static constexpr int kRequestsPerSecond = 4;

    enum class Admission
    {
        Admitted,
        Busy,    // a check of this connection is still under way
        TooFast, // more than kRequestsPerSecond from this address within a second
    };

    struct Request
    {
        int connection = -1;
        KRTNetAddress address;
        std::string name;
        std::string password;             // wiped once checked
        std::vector<std::string> digests; // the stored digests of the name (none: unknown)
    };
    struct Answer
    {
        int connection = -1;
        KRTNetAddress address;
        std::string name;
        bool accepted = false;
    };

    CKRTLoginChecker() = default;
    ~CKRTLoginChecker();
    CKRTLoginChecker(const CKRTLoginChecker&) = delete;
    CKRTLoginChecker& operator=(const CKRTLoginChecker&) = delete;

    // Whether a request of this connection from this address may be checked now. `firstDrop`
    // is true for the first refused request of a burst from the address (to log it once).
    Admission Admit(int connection, const KRTNetAddress& address, uint64_t nowMs, bool& firstDrop);
    void Submit(Request request);
    // The answers finished since the last call, for connections still waiting for them.
    std::vector<Answer> TakeAnswers();
    // The connection closed: its answer is dropped.
    void Forget(int connection);
    void Clear();

    // True when the password matches one of the digests. An unknown name is checked against
    // a digest of its own, so that it takes as long as a known one.
    static bool Verify(const std::vector<std::string>& digests, const std::string& password);

private:
    struct Job
    {
        uint64_t id = 0;
        Request request;
    };
    struct Finished
    {
        uint64_t id = 0;
        Answer answer;
    };
    struct Rate
    {
        uint64_t windowStart = 0;
        int admitted = 0;
        // A burst of refusals ends after a second without one.
        bool inBurst = false;
        uint64_t lastDrop = 0;
    };
    void Run();

    // Main thread.
    std::map<int, uint64_t> m_pending; // connection -> id of its check
    std::map<uint32_t, Rate> m_rates;  // by IPv4 address
    uint64_t m_nextId = 1;
    // Shared with the worker.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Finished> m_finished;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace VornEngine
