#include <gtest/gtest.h>

#include <vector>

#include "krt/messages/KRTNetMessage.h"

using namespace VornEngine;

namespace
{
std::vector<unsigned char> Pattern(uint32_t length)
{
    std::vector<unsigned char> bytes(length);
    for (uint32_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
}

std::vector<unsigned char> BodyOf(const KRTNetMessage& m)
{
    if (m.body == nullptr)
        return {};
    return std::vector<unsigned char>(m.body.get(), m.body.get() + m.bodyLength);
}
} // namespace

// Small bodies live inside the message, larger ones on the heap: both sides of the boundary
// keep their bytes through a move, a reuse of the message with another size, and a reset.
TEST(KrtMessageBody, KeepsItsBytesOnBothSidesOfTheInlineSize)
{
    const uint32_t inlineSize = KRTMessageBody::kInlineSize;
    for (uint32_t length : {1u, inlineSize, inlineSize + 1, kMaxWireBody - 1})
    {
        SCOPED_TRACE(length);
        const std::vector<unsigned char> bytes = Pattern(length);
        KRTNetMessage m;
        m.SetBody(bytes.data(), length);
        EXPECT_EQ(BodyOf(m), bytes);
        EXPECT_EQ(m.body[length - 1], bytes.back());

        KRTNetMessage moved(std::move(m));
        EXPECT_EQ(BodyOf(moved), bytes);
        EXPECT_TRUE(m.body == nullptr);

        // From heap to inline and back on the same message.
        const std::vector<unsigned char> other = Pattern(length > inlineSize ? 3 : inlineSize + 9);
        moved.SetBody(other.data(), static_cast<uint32_t>(other.size()));
        EXPECT_EQ(BodyOf(moved), other);
        moved.SetBody(bytes.data(), length);
        EXPECT_EQ(BodyOf(moved), bytes);

        moved.SetBody(nullptr, 0);
        EXPECT_TRUE(moved.body == nullptr);
        EXPECT_EQ(moved.bodyLength, 0u);
        EXPECT_EQ(moved.BodyText(), "");
    }
}

// Messages freed and made again (as the network does for every packet) start clean.
TEST(KrtMessageBody, ReusedMessagesStartEmpty)
{
    const std::vector<unsigned char> bytes = Pattern(40);
    for (int round = 0; round < 3; ++round)
    {
        std::vector<KRTNetMessagePtr> held;
        for (int i = 0; i < 300; ++i)
        {
            auto m = std::make_unique<KRTNetMessage>();
            EXPECT_TRUE(m->body == nullptr);
            EXPECT_EQ(m->source[0], '\0');
            EXPECT_FALSE(m->remote);
            m->SetSource("bob", true, "center");
            m->remote = true;
            m->SetBody(bytes.data(), static_cast<uint32_t>(bytes.size()));
            held.push_back(std::move(m));
        }
        for (const KRTNetMessagePtr& m : held)
            ASSERT_EQ(BodyOf(*m), bytes);
    }
}
