/*
 * Steps particle emitters and ribbons by fixed times and checks what they hold and draw. Simulate
 * adds particles to a list that belongs to the scene's current object, and Update ages a list.
 * Drawing lists kept in render space is left to ModelParticleStep, a single shared object that
 * also drops the lists of deleted owners, so a system has to be joined to it and its list marked
 * as updated before a run. Ribbons keep their newest segment first and draw themselves directly.
 */
#include "core/assets/BufferEntity.h"
#include "core/globals/EngineRandom.h"
#include "models/vornx/ModelParticleStep.h"
#include "scene/objects/BaseObject.h"
#include "tests/models/vornx/ModelDrawFixture.h"
#include "tools/modelgen/VornXModelBuilder.h"

using namespace VornEngine;
using namespace VornFixtures;
using VornTest::DrawFixture;

namespace
{

// A plane emitter at (1, 2, 3) of a model without bones: area 2 by 4, speed 1, lifespan 10.
std::unique_ptr<CVornXModel> MakeEmitterModel(float rate)
{
    VornXModelBuilder b(0x8);
    b.AddAnimation(0, 0, 1000);
    b.AddTexture("spark.png");
    ParticleSystem& p = b.AddParticleSystem();
    p.emitterType = ParticleSystem::EMITTER_PLANE;
    p.pos = Vector3(1, 2, 3);
    SetConstant(p.params[ParticleSystem::PARAM_RATE], rate);
    SetConstant(p.params[ParticleSystem::PARAM_AREA_WIDTH], 2.0f);
    SetConstant(p.params[ParticleSystem::PARAM_AREA_LENGTH], 4.0f);
    SetConstant(p.params[ParticleSystem::PARAM_SPEED], 1.0f);
    SetConstant(p.params[ParticleSystem::PARAM_LIFESPAN], 10.0f);
    p.texture = 0;
    p.billboard = false;
    p.InitTiles(2, 2);
    auto model = b.Build();
    // The back pointer can only be set once Build has handed over the model. It stays valid after
    // the return, because moving the unique_ptr does not move the model.
    model->m_particleSystems[0]->model = model.get();
    return model;
}

} // namespace

TEST(ParticleSystemTest, RateCarriesTheRemainderAndTheCapHolds)
{
    auto model = MakeEmitterModel(2.5f);
    ParticleSystem& p = *model->m_particleSystems[0];
    SceneState state;
    std::vector<size_t> counts;
    for (int i = 0; i < 4; ++i)
    {
        p.Simulate(&state, 0.2f);
        counts.push_back(p.GetParticleList(&state, false)->particles.size());
    }
    // Each step adds 2.5 * 0.2 = 0.5 to the remainder: 0.5 emits none, 1.0 emits one and leaves 0,
    // and so on. The lifespan of 10 keeps particles from dying during these 0.8 seconds.
    EXPECT_EQ((std::vector<size_t>{0, 1, 1, 2}), counts);

    // A full list drops new particles but keeps the remainder arithmetic.
    ParticleList& list = *p.GetParticleList(&state, false);
    list.particles.resize(ParticleSystem::kMaxParticles);
    // Long lives keep the list full during the step; a particle that expired would make room for a
    // new one.
    for (Particle& particle : list.particles)
        particle.maxlife = 100;
    list.remainder = 0;
    p.Simulate(&state, 1.0f);
    EXPECT_EQ(ParticleSystem::kMaxParticles, list.particles.size());
    // 2.5 particles fall due in one second: the two whole ones are dropped for lack of room, and
    // the half is carried on.
    EXPECT_FLOAT_EQ(0.5f, list.remainder);

    // A negative rate emits nothing and carries nothing.
    SetConstant(p.params[ParticleSystem::PARAM_RATE], -3.0f);
    p.Simulate(&state, 1.0f);
    // The 0.5 left from before is gone too, so a later positive rate starts from zero and has no
    // debt to work off.
    EXPECT_EQ(0.0f, list.remainder);
}

TEST(ParticleSystemTest, SeededPlaneEmitterGivesKnownParticles)
{
    auto model = MakeEmitterModel(2.0f);
    ParticleSystem& p = *model->m_particleSystems[0];
    // The exact values hold only while each particle takes its draws in this order; one draw more
    // or fewer in the first would move the second.
    EngineRandom::Seed(7);
    // Draws 61, 17422 place the first, 15215 varies its speed, 7040 picks tile 0; then
    // 15521, 6516 place the second.
    const Particle a = p.NewParticle(0, 0);
    const Particle b = p.NewParticle(0, 0);
    // The area is centred on the emitter, so x starts at 1 - 2 / 2 and z at 3 - 4 / 2. That gives
    // x = 0.0037 and z = 1 + 2.1268 = 3.1268.
    EXPECT_NEAR(1 - 1 + 61 * 2 * 3.0518509e-05f, a.pos.x, 1e-5f);
    EXPECT_NEAR(2.0f, a.pos.y, 1e-6f);
    EXPECT_NEAR(3 - 2 + 17422 * 4 * 3.0518509e-05f, a.pos.z, 1e-5f);
    // The speed draw is taken but the size of the speed stays 1, and the particle heads down the y
    // axis.
    EXPECT_NEAR(-1.0f, a.speed.y, 1e-6f);
    EXPECT_EQ(0, a.tile);
    EXPECT_EQ(0.0f, a.size);
    EXPECT_EQ(10.0f, a.maxlife);
    EXPECT_NEAR(0.94735557f, b.pos.x, 1e-5f);
    EXPECT_NEAR(1.7954344f, b.pos.z, 1e-5f);
}

TEST(ParticleSystemTest, HalfLifeHasTheMiddleValues)
{
    auto model = MakeEmitterModel(0);
    ParticleSystem& p = *model->m_particleSystems[0];
    p.mid = 0.5f;
    p.sizes[0] = 1, p.sizes[1] = 3, p.sizes[2] = 7;
    p.colors[0] = Vector4(0, 0, 0, 0);
    p.colors[1] = Vector4(0.5f, 0.25f, 1, 1);
    p.colors[2] = Vector4(1, 1, 1, 0);
    ParticleList list;
    Particle particle;
    particle.maxlife = 2;
    list.particles.push_back(particle);
    // One second of a life of 2 is exactly the middle point, so the middle size and colour come
    // out unblended.
    EXPECT_TRUE(p.Update(1.0f, Vector3(0, 0, 0), list));
    EXPECT_FLOAT_EQ(3.0f, list.particles[0].size);
    EXPECT_FLOAT_EQ(0.25f, list.particles[0].color.y);
    EXPECT_TRUE(p.Update(0.5f, Vector3(0, 0, 0), list));
    // At 1.5 / 2 = 0.75 the particle is halfway from the middle to the end: 3 + (7 - 3) * 0.5 = 5.
    EXPECT_FLOAT_EQ(5.0f, list.particles[0].size);
    EXPECT_FALSE(p.Update(0.5f, Vector3(0, 0, 0), list)) << "gone at the end of its life";
}

TEST_F(DrawFixture, ParticlesDrawInTheStepSplitAcrossRuns)
{
    auto model = MakeEmitterModel(0);
    ParticleSystem& p = *model->m_particleSystems[0];
    p.tiles.clear(); // no tiles: the whole texture
    // Passing true creates the list when there is none yet.
    ParticleList& list = *p.GetParticleList(&state, true);
    for (int i = 0; i < 2; ++i)
    {
        Particle particle;
        particle.pos = Vector3(float(i), 0, 0);
        particle.size = 1;
        particle.maxlife = 10;
        particle.color = Vector4(1, 0, 0, 1);
        list.particles.push_back(particle);
    }
    BufferEntity* buffer = assets.GetDynamicBuffer(BufferEntity::KIND_POSITION_COLOR_TEX);
    buffer->InvalidateDeviceObjects();
    // Two particles need 2 * 2 * 3 = 12 vertices. Nine fit, which is three triangles, so the split
    // falls inside the second particle.
    buffer->Setup(BufferEntity::KIND_POSITION_COLOR_TEX, 24, 9);

    // The list lives in render space: the model's draw leaves it to the particle step.
    p.DrawCurrent(&state);
    EXPECT_TRUE(scope.recorder->CallsStartingWith("Draw").empty());
    // The mark and the Join both come before the run. The run resets the state to 0, so the mark
    // has to be set again for another one.
    list.state |= ParticleList::STATE_UPDATED;
    ModelParticleStep::Join(&p);
    ModelParticleStep::Get().RunParticleStep(&state);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(TriangleList, 0, 3)",
                                        "DrawPrimitive(TriangleList, 0, 1)"}),
              scope.recorder->CallsStartingWith("Draw"));
    // The second particle's second triangle (corners 0, 2, 3) is the second run.
    const auto run = Drawn<ParticleVertex>(1);
    ASSERT_EQ(3u, run.size());
    // The corners lie at plus and minus 0.7071 along x and z, so a size of 1 is the distance from
    // the centre to a corner, not the length of an edge.
    const float s = 0.70710677f;
    EXPECT_FLOAT_EQ(1 - s, run[0].pos.x);
    EXPECT_FLOAT_EQ(s, run[0].pos.z);
    EXPECT_FLOAT_EQ(-s, run[2].pos.z);
    EXPECT_EQ(0.0f, run[2].u);
    EXPECT_EQ(1.0f, run[2].v);
    // The colour is packed with alpha in the top byte, then red, green and blue.
    EXPECT_EQ(0xffff0000u, run[0].color);
    EXPECT_EQ(0, list.state);
}

TEST_F(DrawFixture, ListsFollowTheirOwnersAndSystemsLeaveTheStep)
{
    auto model = MakeEmitterModel(10);
    ParticleSystem& p = *model->m_particleSystems[0];
    auto first = std::make_unique<CBaseObject>();
    state.currentObject = first.get();
    p.Simulate(&state, 0.5f);
    // A rate of 10 over 0.5 seconds gives 5 particles.
    EXPECT_EQ(5u, p.GetParticleList(&state, false)->particles.size());
    EXPECT_EQ(1u, p.lists.size());

    // A deleted owner's list goes at the next step; an object made after it starts empty.
    first.reset();
    ModelParticleStep::Get().RunParticleStep(&state);
    EXPECT_TRUE(p.lists.empty());
    // The allocator may place this object where the deleted one was, so an old list still found by
    // address would pass to it.
    auto second = std::make_unique<CBaseObject>();
    state.currentObject = second.get();
    // Passing false only looks the list up, so null is a normal answer for an object that has not
    // emitted yet.
    EXPECT_EQ(nullptr, p.GetParticleList(&state, false));

    // The step is shared and may hold systems from elsewhere, so the test compares the count with
    // its earlier value and not with a fixed number.
    const size_t joined = ModelParticleStep::Get().GetSystemCount();
    model.reset();
    EXPECT_EQ(joined - 1, ModelParticleStep::Get().GetSystemCount());
    // The system was destroyed with its model and p no longer refers to anything, so this run must
    // not reach it.
    ModelParticleStep::Get().RunParticleStep(&state);
}

TEST(RibbonEmitterTest, TrailGrowsAndTrimsToItsLength)
{
    RibbonEmitter r;
    r.length = 1;
    r.seglen = 1;
    r.Setup(0, 0);
    ASSERT_EQ(1u, r.segments.size()) << "the first pose starts one segment";
    EXPECT_EQ(0.0f, r.segments[0].len);

    r.segments.assign(3, RibbonEmitter::Segment());
    for (auto& s : r.segments)
        s.len = 0.6f;
    r.Setup(0, 0);
    // The first two segments already reach 1.2 of an allowed 1, so the third is removed whole.
    ASSERT_EQ(2u, r.segments.size());
    EXPECT_FLOAT_EQ(0.6f, r.segments[0].len);
    EXPECT_NEAR(0.2f, r.segments[1].len, 1e-6f);

    // Moving past the segment length closes the newest and starts another.
    r.seglen = 0.5f;
    r.pos = Vector3(0, 0.25f, 0);
    r.Setup(0, 0);
    ASSERT_EQ(3u, r.segments.size());
    // The newest segment was 0.6 long, past the limit of 0.5, so it closes and keeps 0.6 in len0.
    // The new one takes the move of 0.25, and back points down from the new position to the old.
    EXPECT_FLOAT_EQ(0.25f, r.segments[0].len);
    EXPECT_FLOAT_EQ(0.6f, r.segments[1].len0);
    EXPECT_FLOAT_EQ(-1.0f, r.segments[1].back.y);
}

TEST_F(DrawFixture, RibbonDrawsAStripOfItsSegmentsInRuns)
{
    RibbonEmitter r;
    r.length = 3;
    r.segments.resize(3);
    for (size_t i = 0; i < 3; ++i)
    {
        r.segments[i].pos = Vector3(float(i), 0, 0);
        r.segments[i].up = Vector3(0, 1, 0);
        r.segments[i].back = Vector3(1, 0, 0);
        r.segments[i].len = 1;
        r.segments[i].len0 = 2;
    }
    r.currentAbove = 0.5f;
    r.currentBelow = 0.25f;
    r.currentColor = Vector4(1, 1, 1, 0.5f);
    r.Draw(&state);
    // Three segments give three pairs and the closing pair makes four: 8 vertices, and a strip has
    // two triangles fewer than vertices.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(TriangleStrip, 0, 6)"}),
              scope.recorder->CallsStartingWith("Draw"));
    const auto v = Drawn<ParticleVertex>(0);
    ASSERT_EQ(8u, v.size());
    EXPECT_EQ(0.5f, v[0].pos.y);
    EXPECT_EQ(-0.25f, v[1].pos.y);
    // u is the length covered so far over the whole ribbon length: 1 of 3 after the first segment,
    // 3 of 3 at the closing pair.
    EXPECT_FLOAT_EQ(1.0f / 3, v[2].u);
    // The oldest segment is at x = 2 with len 1 and len0 2, so the end lies at 2 + 1 / 2 = 2.5.
    EXPECT_FLOAT_EQ(2.5f, v[6].pos.x) << "closing pair: oldest + len / len0 along back";
    EXPECT_EQ(1.0f, v[7].u);
    // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128, which is 0x80.
    EXPECT_EQ(0x80ffffffu, v[0].color);

    // Through a buffer of 6 the second run starts again from the pair the first ended with.
    BufferEntity* buffer = assets.GetDynamicBuffer(BufferEntity::KIND_POSITION_COLOR_TEX);
    buffer->InvalidateDeviceObjects();
    buffer->Setup(BufferEntity::KIND_POSITION_COLOR_TEX, 24, 6);
    scope.recorder->ClearCallLog();
    r.Draw(&state);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(TriangleStrip, 0, 4)",
                                        "DrawPrimitive(TriangleStrip, 0, 2)"}),
              scope.recorder->CallsStartingWith("Draw"));
    // The pair at x = 2 is sent twice, because a strip cannot join on to an earlier draw. The runs
    // then make 4 + 2 triangles, the same 6 as in one piece.
    EXPECT_EQ(2.0f, Drawn<ParticleVertex>(1)[0].pos.x);

    // A length of 0 or a single segment draws nothing.
    scope.recorder->ClearCallLog();
    r.length = 0;
    r.Draw(&state);
    // The length is restored first, so that the single segment alone is the reason nothing is
    // drawn.
    r.length = 3;
    r.segments.resize(1);
    r.Draw(&state);
    EXPECT_TRUE(scope.recorder->CallsStartingWith("Draw").empty());
}
