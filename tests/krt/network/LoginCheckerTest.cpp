// The admission of login requests: one check under way per connection, a few a second per
// address, and one log line per burst of refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <sodium.h>
#include <thread>

#include "krt/network/CKRTLoginChecker.h"

namespace
{
using VornEngine::CKRTLoginChecker;
using Admission = CKRTLoginChecker::Admission;

CKRTLoginChecker::Request RequestOf(int connection, const VornEngine::KRTNetAddress& address,
                                    const char* password, const std::string& digest)
{
    CKRTLoginChecker::Request request;
    request.connection = connection;
    request.address = address;
    request.name = "bob";
    request.password = password;
    if (!digest.empty())
        request.digests.push_back(digest);
    return request;
}
} // namespace

TEST(LoginChecker, AdmitsAFewRequestsASecondPerAddressAndTellsEachBurstOnce)
{
    CKRTLoginChecker checker;
    const VornEngine::KRTNetAddress a{0x0a000001, 1000}, b{0x0a000002, 1000};
    struct Step
    {
        uint64_t at;
        int connection;
        const VornEngine::KRTNetAddress* address;
        Admission expected;
        bool told;
    };
    // Connections 1..6 from a, 7 from b; none has a check under way.
    const Step steps[] = {
        {0, 1, &a, Admission::Admitted, false},    {10, 2, &a, Admission::Admitted, false},
        {20, 3, &a, Admission::Admitted, false},   {30, 4, &a, Admission::Admitted, false},
        {40, 5, &a, Admission::TooFast, true},   // the fifth within a second
        {50, 6, &a, Admission::TooFast, false},  // the same burst: said once
        {60, 7, &b, Admission::Admitted, false}, // another address has its own count
        {1100, 5, &a, Admission::Admitted, false}, {1110, 5, &a, Admission::Admitted, false},
        {1120, 5, &a, Admission::Admitted, false}, {1130, 5, &a, Admission::Admitted, false},
        {1140, 5, &a, Admission::TooFast, true},  // a second without refusals: a new burst
        {1150, 6, &a, Admission::TooFast, false}, // within the burst: said once
        {3000, 5, &a, Admission::Admitted, false}, {3100, 5, &a, Admission::Admitted, false},
        {3200, 5, &a, Admission::Admitted, false}, {3300, 5, &a, Admission::Admitted, false},
        {3400, 5, &a, Admission::TooFast, true},
    };
    for (const Step& s : steps)
    {
        bool told = false;
        EXPECT_EQ(checker.Admit(s.connection, *s.address, s.at, told), s.expected) << "at " << s.at;
        EXPECT_EQ(told, s.told) << "at " << s.at;
    }
}

TEST(LoginChecker, ChecksOffTheCallerAndDropsTheAnswersOfClosedConnections)
{
    ASSERT_GE(sodium_init(), 0);
    char digest[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(digest, "pw", 2, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    CKRTLoginChecker checker;
    const VornEngine::KRTNetAddress address{0x7f000001, 5000};
    bool told = false;
    for (int connection : {1, 2, 3, 4})
        ASSERT_EQ(checker.Admit(connection, address, 0, told), Admission::Admitted);
    checker.Submit(RequestOf(1, address, "pw", digest));
    checker.Submit(RequestOf(2, address, "wrong", digest));
    checker.Submit(RequestOf(3, address, "pw", "")); // an unknown name
    checker.Submit(RequestOf(4, address, "pw", digest));
    // A check under way keeps the connection's next request out.
    EXPECT_EQ(checker.Admit(1, address, 10, told), Admission::Busy);
    checker.Forget(4); // closed while it is checked
    std::vector<CKRTLoginChecker::Answer> answers;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         answers.size() < 3 && std::chrono::steady_clock::now() < end;)
    {
        for (auto& answer : checker.TakeAnswers())
            answers.push_back(answer);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the fourth is done as well
    for (auto& answer : checker.TakeAnswers())
        answers.push_back(answer);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].connection, 1);
    EXPECT_TRUE(answers[0].accepted);
    EXPECT_EQ(answers[1].connection, 2);
    EXPECT_FALSE(answers[1].accepted);
    EXPECT_EQ(answers[2].connection, 3);
    EXPECT_FALSE(answers[2].accepted);
    EXPECT_EQ(checker.Admit(1, address, 2000, told), Admission::Admitted);
}
