// One simulation step of 500 walking characters of the generated humanoid, each running a
// looping two-key sequence through its AI module (the state manager's update, the waypoint
// step, then the module), against the same characters without AI modules, walking the same way
// on direct orders.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "characters/ai/AIModule.h"
#include "characters/ai/SequenceCtler.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "tests/characters/BipedTestSupport.h"

#include <memory>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kCharacters = 500;
constexpr float kStep = 0.05f;
constexpr float kLeg = 6.0f;

// Home of character i on a grid of 25 columns and 20 rows, 4 apart: i = 0 stands at (10, 0, 10)
// and i = 499 at (106, 0, 86).
Vector3 Start(int i)
{
    return Vector3(10 + (i % 25) * 4.0f, 0, 10 + (i / 25) * 4.0f);
}

// The characters of one run, with or without AI modules. Both kinds share the model, the start
// grid and the length of a leg, so that the modules are the difference being timed.
struct Crowd
{
    explicit Crowd(bool withAI) : model(AssetKey("humanoid.x"))
    {
        model.SetHeldByStore(true);
        for (int i = 0; i < kCharacters; ++i)
        {
            auto b = std::make_unique<CBipedObject>();
            b->InitObject(&model);
            b->SetPosition(Start(i));
            if (withAI)
            {
                CAIModule* ai = CAIModule::From(b->UseAIModule(""));
                ai->SetSequenceMode(true);
                // Keys are added between BeginAddKeys and EndAddKeys. The two legs, +6 and -6 in
                // x, cancel out, so the looping sequence does not drift away from the start.
                CSequenceCtler* s = ai->GetSequenceController();
                s->BeginAddKeys();
                s->WalkTo(Vector3(kLeg, 0, 0));
                s->WalkTo(Vector3(-kLeg, 0, 0));
                s->EndAddKeys();
                s->SetPlayMode(1);
            }
            bipeds.push_back(std::move(b));
        }
    }
    // Without AI: the same walk back and forth, ordered directly when a leg ends.
    void Order(CBipedObject& b, int i)
    {
        const Vector3 p = b.GetObjectPosition(), home = Start(i);
        // A character still walking keeps its order; only one that has stopped gets the next leg.
        if (b.GetSpeed() != 0)
            return;
        // The half-way point tells which end it stopped at: with home at 10, a stop below 13 sends
        // it to 16 and any other back to 10. The offset is taken from where it really stands, so a
        // stop at 15.9 gives -5.9 and errors do not add up.
        const bool out = p.x < home.x + kLeg / 2;
        b.MoveByOffset(Vector3((out ? home.x + kLeg : home.x) - p.x, 0, 0), false, true);
    }
    void Step(bool withAI)
    {
        for (int i = 0; i < kCharacters; ++i)
        {
            CBipedObject& b = *bipeds[i];
            if (!withAI)
                Order(b, i);
            b.TimeStep(kStep, 0);
            // The module runs after the character's own step. Characters without one skip this
            // call, which is part of the difference measured.
            if (IAIObject* ai = b.GetAIModule())
                ai->FrameMove(kStep);
        }
    }
    // The loader and the model come before the characters, so they are destroyed after the objects
    // that were initialised with the model.
    VornTest::HumanoidLoader loader;
    VornXEntity model;
    std::vector<std::unique_ptr<CBipedObject>> bipeds;
};

void BM_StepWithSequences(benchmark::State& state)
{
    // Static because the library calls this function several times while it looks for an iteration
    // count. The crowd is built once, outside the timed loop, and walks on from where the previous
    // call left it.
    static Crowd crowd(true);
    for (auto _ : state)
        crowd.Step(true);
    benchmark::DoNotOptimize(crowd.bipeds.front()->GetObjectPosition());
}

void BM_StepWithoutAI(benchmark::State& state)
{
    static Crowd crowd(false);
    for (auto _ : state)
        crowd.Step(false);
    benchmark::DoNotOptimize(crowd.bipeds.front()->GetObjectPosition());
}

BENCHMARK(BM_StepWithSequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithoutAI)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The names must stay those of the two functions registered above, with the measured one first
    // and its baseline second.
    VornBench::CRatioReporter reporter("BM_StepWithSequences", "BM_StepWithoutAI",
                                       "step with sequences", 3,
                                       "the same characters without AI modules (aim < 1.2)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
