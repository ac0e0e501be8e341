// Without a scene nothing would own what a creation row makes: the rows refuse with a logged
// error and give invalid handles, which stay harmless.
#include "tests/scripting/SceneScriptTest.h"

#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

#include <string>

using VornTest::SceneScriptTest;

TEST_F(SceneScriptTest, CreationRowsRefuseWithoutAScene)
{
    VornScripting::SetScriptScene(nullptr);
    VornEngine::CloseLogFile();
    Run("lamp = VornScene.CreateLightObject('lamp', 1, 2, 3, '', '')\n"
        "walker = VornScene.CreateCharacter('walker', '', '', true, 0.4, 0, 1)\n"
        "assert(not lamp:IsValid() and not walker:IsValid())\n"
        "walker:SetPosition(1, 2, 3)\n"
        "VornScene.Attach(walker)\n");
    VornEngine::CloseLogFile();
    const std::string log = VornTest::ReadFile("log.txt");
    for (const char* row : {"CreateLightObject", "CreateCharacter"})
        EXPECT_NE(log.find(std::string("error: VornScene.") + row + ": no scene is loaded"),
                  std::string::npos)
            << row << "\n"
            << log;
    // With the scene back the same rows make objects.
    VornScripting::SetScriptScene(&scene);
    Run("lamp = VornScene.CreateLightObject('lamp', 1, 2, 3, '', '')\n"
        "walker = VornScene.CreateCharacter('walker', '', '', true, 0.4, 0, 1)\n"
        "assert(lamp:IsValid() and walker:IsValid())\n"
        "VornScene.Delete(lamp)\n"
        "VornScene.Delete(walker)\n");
}
