#include <gtest/gtest.h>

#include "core/files/CFileManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"

using namespace VornEngine;

TEST(MatrixStack, PushPopAndTheEmptyTop)
{
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    ASSERT_NE(stack, EngineGlobals::GetViewMatrixStack());
    ASSERT_NE(stack, EngineGlobals::GetProjectionMatrixStack());
    stack->Clear();
    EXPECT_TRUE(stack->Top().IsIdentity());
    stack->Push(Matrix4::Translation(1, 0, 0));
    stack->Push(Matrix4::Translation(2, 0, 0));
    EXPECT_EQ(stack->Top(), Matrix4::Translation(2, 0, 0));
    stack->Pop();
    EXPECT_EQ(stack->Top(), Matrix4::Translation(1, 0, 0));
    stack->Pop();
    stack->Pop(); // popping an empty stack is harmless
    EXPECT_TRUE(stack->Empty());
    stack->SetTop(Matrix4::Scaling(2, 2, 2));
    EXPECT_EQ(stack->Size(), 1u);
    for (int i = 0; i < 1000; ++i)
        stack->Push(Matrix4::Identity());
    EXPECT_EQ(stack->Size(), 1001u);
    stack->Clear();
}

TEST(EngineGlobals, FlagsAndShared)
{
    EXPECT_TRUE(EngineGlobals::GetIdentityMatrix().IsIdentity());
    EXPECT_EQ(EngineGlobals::GetEmptyString(), "");
    EXPECT_EQ(EngineGlobals::GetFileManager(), CFileManager::GetInstance());
    EXPECT_FALSE(EngineGlobals::WillGenerateReport());
    EngineGlobals::SetGenerateReport(true);
    EXPECT_TRUE(EngineGlobals::WillGenerateReport());
    EngineGlobals::SetGenerateReport(false);
    EXPECT_FALSE(EngineGlobals::IsLoadingOnloadScript());
    EngineGlobals::SetLoadingOnloadScript(true);
    EXPECT_TRUE(EngineGlobals::IsLoadingOnloadScript());
    EngineGlobals::SetLoadingOnloadScript(false);
}
