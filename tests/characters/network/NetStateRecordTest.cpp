#include <gtest/gtest.h>

#include "characters/network/NetStateRecord.h"

using namespace VornEngine;

TEST(NetStateRecord, RingsCompareOnlyTheirNewestStampedEntry)
{
    NetStateRecord r;
    EXPECT_FALSE(r.position.CurrentEquals(Vector3()));
    EXPECT_FALSE(r.modelName.CurrentEquals(""));
    EXPECT_FALSE(r.walking.CurrentEquals(false));
    for (int i = 1; i <= 7; ++i)
        r.position.Push(i, Vector3(float(i), 0, 0));
    EXPECT_TRUE(r.position.CurrentEquals(Vector3(7, 0, 0)));
    EXPECT_FALSE(r.position.CurrentEquals(Vector3(6, 0, 0)));
    EXPECT_EQ(r.position.CurrentStamp(), 7);
    r.appearance.Push(3, {1, 2});
    EXPECT_TRUE(r.appearance.CurrentEquals({1, 2}));
    EXPECT_FALSE(r.appearance.CurrentEquals({1, 2, 0}));
    r.Reset();
    EXPECT_FALSE(r.position.CurrentEquals(Vector3(7, 0, 0)));
    EXPECT_EQ(r.sentFrames[0], -1);

    NetStateRing<int> ring(2);
    ring.Push(1, 10);    // into slot 1
    ring.SetCapacity(1); // the index falls outside: back to the empty slot 0
    EXPECT_FALSE(ring.HasCurrent());
    ring.SetCapacity(3);
    ring.Push(4, 40);
    EXPECT_TRUE(ring.CurrentEquals(40));
}

TEST(NetStateRecord, MapsCreateResetAndPurgeRecords)
{
    NetStateMap map;
    EXPECT_EQ(map.GetRecord(nullptr), &map.DefaultRecord());
    EXPECT_EQ(map.GetRecord("bob"), nullptr);
    NetStateRecord& bob = map.CreateRecord("bob");
    bob.skin.Push(1, 4);
    bob.receivedFrames[0] = 5;
    EXPECT_EQ(&map.CreateRecord("bob"), &bob); // the same record, emptied
    EXPECT_FALSE(bob.skin.CurrentEquals(4));
    EXPECT_EQ(bob.receivedFrames[0], -1);

    map.CreateRecord("eve").receivedFrames[0] = 1;
    map.CreateRecord("ann").receivedFrames[0] = 2;
    for (int olderThan : {0, 1})
    {
        map.GetRecord("ann")->receivedFrames[0] = 2;
        map.GetRecord("eve")->receivedFrames[0] = 1;
        map.DefaultRecord().receivedFrames[0] = -1;
        EXPECT_EQ(map.Purge(olderThan), 3) << olderThan; // default (never), bob (never), eve
        EXPECT_EQ(map.GetRecord("ann")->receivedFrames[0], 2);
        EXPECT_EQ(map.GetRecord("eve")->receivedFrames[0], -1);
    }

    // A place remembers its record only while the same name comes there.
    EXPECT_EQ(&map.FindOrAddRecord(3, "ann"), map.GetRecord("ann"));
    EXPECT_EQ(&map.FindOrAddRecord(3, "eve"), map.GetRecord("eve"));
    EXPECT_EQ(&map.FindOrAddRecord(0, "eve"), map.GetRecord("eve"));
    NetStateRecord& zed = map.FindOrAddRecord(3, "zed");
    EXPECT_EQ(map.GetRecord("zed"), &zed);
    EXPECT_EQ(zed.receivedFrames[0], -1);
    EXPECT_EQ(&map.FindOrAddRecord(3, "zed"), &zed);
}
