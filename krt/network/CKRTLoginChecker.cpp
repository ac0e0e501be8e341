/*
 * Checks login passwords on a worker thread, so that the slow hashing doesn't hold up the caller.
 * A request is put to Admit, queued by Submit, verified in Run and collected through TakeAnswers.
 * m_lock guards the job queue, the finished list and m_stop. m_pending and m_rates are used
 * without it, so the methods that touch them must not run at the same time as one another.
 */
#include "krt/network/CKRTLoginChecker.h"

#include <sodium.h>

namespace VornEngine
{
namespace
{
constexpr uint64_t kWindowMs = 1000;
// From this many addresses on, Admit first drops entries whose window began at least ten seconds
// ago.
constexpr size_t kMaxTrackedAddresses = 1024;

// A digest no password is known for, made once, for names that have none.
const std::string& UnknownNameDigest()
{
    static const std::string digest = []
    {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char text[crypto_pwhash_STRBYTES];
        // Uses the cost limits of AddAccount: verification takes its cost from the digest, so this
        // one takes as long as a stored one.
        if (crypto_pwhash_str(text, reinterpret_cast<const char*>(secret), sizeof secret,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return std::string();
        return std::string(text);
    }();
    return digest;
}
} // namespace

CKRTLoginChecker::~CKRTLoginChecker()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Set under the lock, so the worker can't miss it between testing its condition and going
        // to sleep.
        m_stop = true;
        for (Job& job : m_jobs)
            sodium_memzero(job.request.password.data(), job.request.password.size());
        m_jobs.clear();
    }
    m_wake.notify_all();
    // No thread exists if nothing was ever submitted. Otherwise this waits for a check in
    // progress.
    if (m_worker.joinable())
        m_worker.join();
}

// nowMs must not run backwards, or the unsigned differences wrap to huge values.
CKRTLoginChecker::Admission CKRTLoginChecker::Admit(int connection, const KRTNetAddress& address,
                                                    uint64_t nowMs, bool& firstDrop)
{
    firstDrop = false;
    if (m_rates.size() >= kMaxTrackedAddresses)
        for (auto it = m_rates.begin(); it != m_rates.end();)
            it = nowMs - it->second.windowStart >= 10 * kWindowMs ? m_rates.erase(it) : ++it;
    Rate& rate = m_rates[address.binaryAddress];
    // A window opened at 5000 still counts a request at 5999; one at 6000 opens a new window.
    if (nowMs - rate.windowStart >= kWindowMs)
    {
        rate.windowStart = nowMs;
        rate.admitted = 0;
    }
    Admission admission = Admission::Admitted;
    // One check at a time per connection. A refused request doesn't use up the address's
    // allowance.
    if (m_pending.count(connection) != 0)
        admission = Admission::Busy;
    else if (rate.admitted >= kRequestsPerSecond)
        admission = Admission::TooFast;
    if (admission == Admission::Admitted)
    {
        ++rate.admitted;
        return admission;
    }
    // Each refusal moves lastDrop, so a steady stream is reported once: after a first refusal at
    // 100, those at 900 and 1700 stay quiet and one at 2700 is reported again.
    firstDrop = !rate.inBurst || nowMs - rate.lastDrop >= kWindowMs;
    rate.inBurst = true;
    rate.lastDrop = nowMs;
    return admission;
}

void CKRTLoginChecker::Submit(Request request)
{
    Job job;
    job.id = m_nextId++;
    // Has to come before request is moved from. The job id tells this check from an older one for
    // the same connection number.
    m_pending[request.connection] = job.id;
    job.request = std::move(request);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(std::move(job));
        if (!m_worker.joinable())
            m_worker = std::thread(&CKRTLoginChecker::Run, this);
    }
    m_wake.notify_one();
}

std::vector<CKRTLoginChecker::Answer> CKRTLoginChecker::TakeAnswers()
{
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Swapping keeps the lock short; the matching below works on a private list.
        finished.swap(m_finished);
    }
    std::vector<Answer> answers;
    for (Finished& f : finished)
    {
        auto it = m_pending.find(f.answer.connection);
        // If connection 7 was forgotten during job 3 and then submitted job 4, the answer to job 3
        // is dropped here and job 4 stays pending.
        if (it == m_pending.end() || it->second != f.id)
            continue; // the connection closed while it was checked
        m_pending.erase(it);
        answers.push_back(std::move(f.answer));
    }
    return answers;
}

// The queued or running check still goes ahead; only its answer is discarded.
void CKRTLoginChecker::Forget(int connection)
{
    m_pending.erase(connection);
}

// The worker keeps running. A check in progress still finishes, but its id no longer matches a
// pending one, as m_nextId isn't reset.
void CKRTLoginChecker::Clear()
{
    m_pending.clear();
    m_rates.clear();
    std::lock_guard<std::mutex> guard(m_lock);
    for (Job& job : m_jobs)
        sodium_memzero(job.request.password.data(), job.request.password.size());
    m_jobs.clear();
    m_finished.clear();
}

// Uses no member state, so the worker and CKRTAccountStore can call it without the lock. A match
// with one digest is enough.
bool CKRTLoginChecker::Verify(const std::vector<std::string>& digests, const std::string& password)
{
    if (digests.empty())
    {
        const std::string& dummy = UnknownNameDigest();
        // Only takes the time a real check takes: no password is known for this digest.
        if (!dummy.empty() &&
            crypto_pwhash_str_verify(dummy.c_str(), password.data(), password.size()) == 0)
            return false;
        return false;
    }
    for (const std::string& digest : digests)
        if (crypto_pwhash_str_verify(digest.c_str(), password.data(), password.size()) == 0)
            return true;
    return false;
}

void CKRTLoginChecker::Run()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;)
    {
        // The condition is tested again after each wake-up, which covers spurious ones. m_stop
        // wins over jobs still queued.
        m_wake.wait(guard, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Hashing runs unlocked on a job that this thread alone owns, so Submit and TakeAnswers
        // don't wait for it.
        guard.unlock();
        Finished finished;
        finished.id = job.id;
        finished.answer.connection = job.request.connection;
        finished.answer.address = job.request.address;
        finished.answer.name = std::move(job.request.name);
        finished.answer.accepted = Verify(job.request.digests, job.request.password);
        // Clears the password as soon as the check is done, as freeing a string doesn't erase its
        // bytes.
        sodium_memzero(job.request.password.data(), job.request.password.size());
        guard.lock();
        m_finished.push_back(std::move(finished));
    }
}

} // namespace VornEngine
