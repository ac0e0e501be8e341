#include <gtest/gtest.h>

#include "characters/network/NetworkCharacter.h"
#include "characters/simulator/EnvSim.h"
#include "infocenter/providers/NPCDBItem.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "scene/persistence/NpcStore.h"
#include "scene/root/SceneObject.h"

using namespace VornEngine;

namespace
{
class CStill : public CGameObject
{
public:
    CStill(const std::string& name, const Vector3& p) : position(p)
    {
        SetIdentifier(name);
        SetGroupID(15);
    }
    void GetPosition(Vector3& out) override { out = position; }
    Vector3 position;
};
} // namespace

TEST(NetworkCharacter, IsAlwaysSentientPerceivesWithin50MetresAndIsNeverSaved)
{
    CSceneObject scene;
    scene.EnableScene(true);
    CEnvSim simulator(scene);
    auto* remote = new CNetworkCharacter();
    remote->SetIdentifier("remote");
    remote->SetPosition(Vector3(100, 0, 100));
    scene.AttachObject(remote);
    scene.AttachObject(new CStill("near", Vector3(140, 0, 100)));
    scene.AttachObject(new CStill("far", Vector3(100, 0, 160)));
    EXPECT_EQ(remote->GetType(), CBaseObject::TYPE_NETWORK_CHARACTER);
    EXPECT_EQ(remote->GetMyType(), CBaseObject::CATEGORY_NETWORK_CHARACTER);

    remote->MakeSentient(true);
    simulator.Simulate(0.1);
    simulator.Simulate(0.1); // nobody near wakes it, and it stays
    EXPECT_TRUE(remote->IsSentient());
    EXPECT_EQ(remote->GetPerceivedNames(), std::vector<std::string>{"near"});

    VornInfoCenter::NpcDbProvider database;
    database.SetDBPath(":memory:");
    database.CreateNPCTable();
    NpcStore::SetProvider(&database);
    EXPECT_FALSE(remote->SaveToDB());
    std::vector<VornInfoCenter::NPCDBItem> rows;
    database.SelectNPCListByRegion(rows, 0, 0, 1000, 1000);
    EXPECT_TRUE(rows.empty());
    NpcStore::SetProvider(nullptr);

    NetStateMap* map = remote; // deleting through either base frees the whole character
    EXPECT_NE(map->GetRecord(nullptr), nullptr);
}
