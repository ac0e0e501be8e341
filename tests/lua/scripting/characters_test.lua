-- Characters made by scripts: VornScene.CreateCharacter, VornObject:ToCharacter and the
-- VornCharacter handle driving a character through the simulator's steps.

local humanoid = VornAsset.LoadVornX("humanoid", "model/humanoid.x")

VornTest.case("every character name is bound", function()
  VornTest.check(VornScene.CreateCharacter ~= nil, "VornScene.CreateCharacter")
  VornTest.check(VornScene.VornObject().ToCharacter ~= nil, "VornObject:ToCharacter")
  local c = VornScene.VornCharacter()
  for _, name in ipairs({"IsValid", "FallDown", "SetSpeedScale", "GetSpeedScale", "SetSizeScale",
      "GetSizeScale", "SetFocus", "ResetBaseModel", "LoadStoredModel", "SetSkin", "GetSkin",
      "PlayAnimation", "Stop", "MoveTo", "SetBodyParams", "GetBodyParams", "SetDisplayOptions",
      "GetDisplayOptions", "SetCharacterSlot", "GetCharacterSlotItemID", "RefreshModel",
      "LoadFromFile", "SaveToFile", "MountOn", "HasMountPoint", "IsMounted", "AddAction",
      "WalkingOrRunning", "GetCartoonFaceComponent", "SetCartoonFaceComponent",
      "IsSupportCartoonFace", "IsCustomModel", "GetGender", "GetRaceID", "AddAttachment",
      "RemoveAttachment"}) do
    VornTest.check(c[name] ~= nil, "VornCharacter:" .. name)
  end
end)

local function position(o)
  local x, y, z = o:GetPosition()
  return x, y, z
end

VornTest.case("CreateCharacter makes RPG characters and renames a taken name", function()
  VornTest.check(humanoid:IsValid(), "the humanoid loads")
  local first = VornScene.CreateCharacter("hero", humanoid, "", true, 0.4, 0, 1)
  VornTest.check(first:IsValid(), "a character")
  VornTest.equal(first:GetMyType(), 65, "an RPG character")
  VornTest.check(first:IsCharacter(), "a character by its category")
  VornScene.Attach(first)
  local second = VornScene.CreateCharacter("hero", humanoid, "", true, 0.4, 0, 1)
  VornTest.check(second:GetName() ~= "hero", "renamed: " .. second:GetName())
  VornTest.equal(string.sub(second:GetName(), 1, 4), "hero", "the name and a number")
  local _, warnings = string.gsub(VornTest.log(), "global object with the name hero already exists", "")
  VornTest.equal(warnings, 1, "one warning")
  VornScene.Delete(second)
  local byKey = VornScene.CreateCharacter("keyed", "humanoid", "", true, 0.4, 0, 1)
  VornTest.check(byKey:ToCharacter():IsValid(), "the key form")
  VornScene.Delete(byKey)

  local guardModel = VornAsset.LoadVornX("", "model/guard_s.x")
  local guard = VornScene.CreateCharacter("guard", guardModel, "", true, 0.4, 0, 1)
  VornTest.check(not guard:IsGlobal(), "a _s.x model makes it local")
  VornScene.Delete(guard)
end)

VornTest.case("attachments hang models and meshes on a point and come off again", function()
  local bearer = VornScene.CreateCharacter("bearer", humanoid, "", true, 0.4, 0, 1)
  local c = bearer:ToCharacter()
  c:AddAttachment(VornAsset.LoadStaticMesh("quad", "quad.x"), 11)
  c:AddAttachment(humanoid, 12)
  c:AddAttachment(VornAsset.LoadStaticMesh("missing", "missing.x"), 13) -- invalid: nothing
  c:RemoveAttachment(11)
  c:RemoveAttachment(12)
  VornScene.VornCharacter():AddAttachment(humanoid, 11) -- an invalid character: nothing
  VornScene.VornCharacter():RemoveAttachment(11)
  VornTest.check(c:IsValid(), "the character stays")
  VornScene.Delete(bearer)
end)

VornTest.case("ToCharacter answers for characters only", function()
  local mesh = VornScene.CreateMeshObject("plain", VornAsset.LoadStaticMesh("quad", "quad.x"),
    1, 1, 1, 0, true, "")
  VornTest.check(not mesh:ToCharacter():IsValid(), "a mesh is no character")
  VornTest.check(not VornScene.VornCharacter():IsValid(), "a new handle is invalid")
  VornTest.check(VornScene.VornCharacter():WalkingOrRunning(), "invalid: true")
  VornTest.equal(VornScene.VornCharacter():GetSizeScale(), 0, "invalid: 0")
  VornScene.Delete(mesh)
  local hero = VornScene.GetObject("hero")
  local c = hero:ToCharacter()
  VornTest.check(c:IsValid(), "a character converts")
  -- VornObject's game-object rows answer for the character.
  hero:SetPerceptiveRadius(12)
  VornTest.equal(hero:GetPerceptiveRadius(), 12, "perceptive radius")
  hero:SetAlwaysSentient(true)
  VornTest.check(hero:IsAlwaysSentient(), "always sentient")
  hero.onclick = "script/click.lua;"
  VornTest.equal(hero.onclick, "script/click.lua;", "an event script")
end)

VornTest.case("MoveTo walks the character there; Stop stands", function()
  local hero = VornScene.GetObject("hero")
  local c = hero:ToCharacter()
  hero:SetPosition(100, 0, 100)
  hero:SetAlwaysSentient(true)
  hero:MakeSentient(true)
  VornScene.EnableScene(true)
  c:MoveTo(1, 0, 0)
  VornTest.check(VornTest.waitfor(function()
    local x = position(hero)
    return math.abs(x - 101) < 0.01
  end, 200), "arrived at x = 101")
  local _, _, z = position(hero)
  VornTest.check(math.abs(z - 100) < 0.01, "on the line")
  c:MoveTo(50, 0, 0)
  VornTest.wait(3)
  c:Stop()
  VornTest.wait(3)
  local x1 = position(hero)
  VornTest.wait(5)
  local x2 = position(hero)
  VornTest.check(x1 > 101 and x1 < 150, "moved before the stop: " .. x1)
  VornTest.check(math.abs(x2 - x1) < 0.01, "stands after the stop")
  VornTest.check(not c:WalkingOrRunning(), "running by default")
  c:AddAction(25, 0)
  VornTest.check(c:WalkingOrRunning(), "toggled to walking")
end)

VornTest.case("body, display and slot rows", function()
  local c = VornScene.GetObject("hero"):ToCharacter()
  c:SetBodyParams(-1, 3, -1, -1, -1)
  VornTest.equal(c:GetBodyParams(0), 0, "skin colour unchanged")
  VornTest.equal(c:GetBodyParams(1), 3, "face type")
  VornTest.equal(c:GetBodyParams(5), 0, "out of range")
  c:SetDisplayOptions(2, 1, 0)
  VornTest.check(not c:GetDisplayOptions(0), "option 0")
  VornTest.check(c:GetDisplayOptions(1), "option 1")
  VornTest.check(not c:GetDisplayOptions(2), "option 2")
  VornTest.check(c:GetDisplayOptions(3), "out of range: true")
  c:SetCharacterSlot(3, 42)
  c:SetCharacterSlot(14, 5)
  c:SetCharacterSlot(4, -1)
  VornTest.equal(c:GetCharacterSlotItemID(3), 42, "slot 3")
  VornTest.equal(c:GetCharacterSlotItemID(4), 0, "slot 4 unchanged")
  VornTest.equal(c:GetCharacterSlotItemID(14), -1, "slot 14")
  VornTest.check(not c:IsCustomModel(), "the humanoid is not customisable")
  c:SaveToFile("look.txt")
  VornTest.check(not VornIO.DoesFileExist("look.txt", false), "no file for a plain model")
  VornTest.check(c:HasMountPoint(0), "the humanoid has attachment 0")
  VornTest.check(not c:IsMounted(), "not mounted")
end)

VornTest.case("a handle on a deleted character is harmless", function()
  local o = VornScene.CreateCharacter("gone", humanoid, "", true, 0.4, 0, 1)
  VornScene.Attach(o)
  local c = o:ToCharacter()
  VornScene.Delete(o)
  VornTest.check(not c:IsValid(), "invalid after the delete")
  c:MoveTo(1, 0, 0)
  c:Stop()
  c:SetSizeScale(2)
  c:SaveToFile("gone.txt")
  VornTest.equal(c:GetRaceID(), -1, "no race")
  VornTest.check(not VornIO.DoesFileExist("gone.txt", false), "nothing written")
end)

VornTest.case("a customisable character's look goes to a file and back", function()
  -- The character database knows the race Human.
  local sqlite3 = luaopen_sqlite3()
  local _, db = sqlite3.open("database/characters.db")
  db:exec("CREATE TABLE CharRacesDB (RaceID INTEGER, Name TEXT);" ..
    "INSERT INTO CharRacesDB VALUES (3, 'Human');")
  db:close()
  local model = VornAsset.LoadVornX("", "model/Human/Male/HumanMale.x")
  local o = VornScene.CreateCharacter("custom", model, "", true, 0.4, 0, 1)
  local c = o:ToCharacter()
  VornTest.check(c:IsCustomModel(), "customisable")
  VornTest.equal(c:GetRaceID(), 3, "the race")
  c:SetBodyParams(1, 2, 3, 4, 5)
  c:SetDisplayOptions(0, 1, 0)
  for slot = 0, 13 do c:SetCharacterSlot(slot, 100 + slot) end
  c:SaveToFile("look.txt")
  VornTest.check(VornIO.DoesFileExist("look.txt", false), "written")
  c:SaveToFile("../look.txt")
  VornTest.check(VornTest.logged("security alert"), "a path out of the folder is refused")
  VornTest.check(not VornIO.DoesFileExist("../look.txt", false), "and makes nothing")

  local copy = VornScene.CreateCharacter("custom2", model, "", true, 0.4, 0, 1)
  local other = copy:ToCharacter()
  other:LoadFromFile("look.txt")
  for i = 0, 4 do VornTest.equal(other:GetBodyParams(i), i + 1, "body parameter " .. i) end
  VornTest.check(not other:GetDisplayOptions(0) and other:GetDisplayOptions(1) and
    not other:GetDisplayOptions(2), "display options")
  for slot = 0, 13 do
    VornTest.equal(other:GetCharacterSlotItemID(slot), 100 + slot, "slot " .. slot)
  end
  VornTest.equal(other:GetRaceID(), 3, "race kept")
  VornScene.Delete(o)
  VornScene.Delete(copy)
end)
