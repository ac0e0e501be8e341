/*
 * Writes each generated particle model to memory, compares it byte for byte with the committed
 * file, and reads it back to check its contents.
 */
#include "models/vornx/VornXSerializer.h"
#include "platform/xfile/XFileObject.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/VornXFixtures.h"

#include <gtest/gtest.h>

using namespace VornEngine;

// The default missiles' particle-only models under content/ are the generator's output.
TEST(ContentParticlesTest, CommittedModelsMatchTheGenerator)
{
    ASSERT_TRUE(CreateEngineXFileObject());
    for (const VornFixtures::ContentModel& content : VornFixtures::ContentModels())
    {
        std::string bytes;
        ASSERT_TRUE(CVornXSerializer::WriteToMemory(bytes, *content.make(), 0)) << content.path;
        // Any change to the generator or to the written format breaks this equality until the
        // content files are generated again.
        EXPECT_EQ(VornTest::ReadFile(VornTest::SourcePath("content/" + std::string(content.path))),
                  bytes)
            << content.path << ": run vorn_modelgen --content content";
        // Reads the generated bytes, not the file, so these checks still mean something when the
        // comparison above has failed.
        auto model = CVornXSerializer::Read(bytes.data(), bytes.size());
        ASSERT_NE(nullptr, model) << content.path;
        EXPECT_EQ(1u, model->m_particleSystems.size());
        EXPECT_TRUE(model->m_passes.empty()) << "particles only";
    }
    ReleaseXFileObject();
}
