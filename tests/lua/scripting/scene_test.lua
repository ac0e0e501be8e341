-- VornScene creates, attaches, finds and deletes scene objects through VornObject handles.

local function mesh(name)
  local asset = VornAsset.LoadStaticMesh("quad", "quad.x")
  return VornScene.CreateMeshObject(name, asset, 1, 2, 3, 0, true, "")
end

VornTest.case("every scene name is bound", function()
  for _, name in ipairs({"VornObject", "GetObject", "GetPlayer", "GetActor", "SetActor", "Attach",
      "Detach", "Delete", "CreateMeshObject", "CreateLightObject", "CreateFloor",
      "CreateManagedLoader", "CreateSkyBox", "DeleteSkyBox", "Reset", "SetFog", "EnableLighting",
      "IsLightingEnabled", "SetShadowMethod", "PauseScene", "IsScenePaused", "EnableScene",
      "IsSceneEnabled", "SetModified", "IsModified", "Execute", "GetAttributeObject",
      "GetAttributeObjectSky", "GetAttributeObjectPlayer", "Play3DSound", "CreateWorld",
      "CreateGlobalTerrain"}) do
    VornTest.check(VornScene[name] ~= nil, "VornScene." .. name)
  end
  local object = VornScene.VornObject()
  for _, name in ipairs({"IsValid", "IsAttached", "equals", "GetName", "SetName", "GetType",
      "GetMyType", "IsCharacter", "IsOPC", "IsGlobal", "GetPrimaryAsset", "GetAttributeObject",
      "ToString", "SetPosition", "GetPosition", "OffsetPosition", "GetViewCenter", "Rotate",
      "SetFacing", "GetFacing", "SetScale", "SetScaling", "GetScale", "IsStanding",
      "SnapToTerrainSurface", "SetVisible", "IsVisible", "SetAttribute", "CheckAttribute",
      "GetEffectHandle", "SetEffectHandle", "Reset", "AddChild", "DistanceTo", "AddEvent",
      "IsPersistent", "IsSentient", "GetSentientRadius", "GetPerceptiveRadius", "AddReference",
      "DeleteReference", "DeleteAllRefs", "GetRefObjNum", "GetRefObject",
      "GetNumReplaceableTextures", "GetDefaultReplaceableTexture", "GetReplaceableTexture",
      "SetReplaceableTexture", "GetXRefScriptCount", "GetXRefScript", "GetXRefScriptPosition",
      "GetXRefScriptScaling", "GetXRefScriptFacing", "GetXRefScriptLocalMatrix", "On_Click",
      "SetPerceptiveRadius", "GetNumOfPerceivedObject", "GetPerceivedObject", "IsAlwaysSentient",
      "SetAlwaysSentient", "MakeSentient", "UpdateTileContainer", "MakeGlobal", "SetGroupID",
      "SetSentientField", "IsSentientWith", "SetPersistent", "SetMovableRegion",
      "GetMovableRegion", "SaveToDB", "EnablePhysics", "CheckLoadPhysics"}) do
    VornTest.check(object[name] ~= nil, "VornObject:" .. name)
  end
end)

VornTest.case("GetObject reads the tag table", function()
  local box = mesh("box1")
  VornTest.check(box:IsValid(), "created")
  VornTest.equal(box.name, "box1", "the name given is applied")
  VornTest.equal(box:GetMyType(), 23, "mesh category")
  VornTest.check(not box:IsAttached(), "not attached by creation")
  VornScene.Attach(box)
  VornTest.check(box:IsAttached(), "attached")
  VornTest.check(VornScene.IsModified(), "attaching marks the scene modified")
  VornTest.check(VornScene.GetObject("<NPC>box1"):equals(box), "NPC searches the tiles")
  local loader = VornScene.CreateManagedLoader("loader1")
  VornTest.check(VornScene.GetObject("<managed_loader>loader1"):equals(loader), "managed loader")
  VornTest.check(VornScene.CreateManagedLoader("loader1"):equals(loader), "the loader is reused")
  VornTest.check(not VornScene.GetObject("<player>box1"):IsValid(), "no player yet")
  VornTest.check(not VornScene.GetObject("<OPC>box1"):IsValid(), "no network character")
  VornTest.check(not VornScene.GetObject("<npc>box1"):IsValid(), "tags are case-sensitive")
  VornTest.check(not VornScene.GetObject("<unknown>box1"):IsValid(), "an unknown tag")
  VornTest.check(not VornScene.GetObject("<" .. string.rep("N", 48) .. ">box1"):IsValid(),
    "a 48-character tag")
  VornTest.check(not VornScene.GetObject("<NPC"):IsValid(), "an unclosed tag")
  VornTest.check(not VornScene.GetObject(nil):IsValid(), "nil")
  VornScene.Attach(box)
  VornTest.check(box:IsAttached(), "attached twice stays attached")
  VornTest.check(VornScene.GetObject("<NPC>box1"):equals(box), "and found once more")
  VornScene.Detach(box)
  VornTest.check(not box:IsAttached(), "detached")
  VornTest.check(not VornScene.GetObject("<NPC>box1"):IsValid(), "not found once detached")
  VornScene.Attach(box)
  box:SetName("box2")
  VornTest.check(VornScene.GetObject("<NPC>box2"):equals(box), "renamed in the scene")
  VornScene.Delete(box)
end)

VornTest.case("invalid CreateMeshObject cases give invalid handles", function()
  VornTest.check(not VornScene.CreateMeshObject("a", VornAsset.VornAssetObject(), 1, 1, 1, 0,
    false, ""):IsValid(), "invalid asset")
  VornTest.check(not VornScene.CreateMeshObject("a", "no such key", 1, 1, 1, 0, false,
    ""):IsValid(), "unregistered key")
  local texture = VornAsset.LoadTexture("pixel", "pixel.tga", 1)
  VornTest.check(not VornScene.CreateMeshObject("a", texture, 1, 1, 1, 0, false, ""):IsValid(),
    "a texture is not a mesh")
  VornAsset.LoadStaticMesh("quad", "quad.x")
  local byKey = VornScene.CreateMeshObject("k", "quad", 1, 1, 1, 0, false, "1,2,3,4,5,6,7,8,9,10,11")
  VornTest.check(byKey:IsValid(), "a registered key, eleven numbers")
  VornScene.Delete(byKey)
  VornTest.check(not byKey:IsValid(), "deleted before attaching")
end)

VornTest.case("object edge cases", function()
  VornTest.check(VornScene.VornObject():equals(VornScene.VornObject()), "two invalid handles")
  local a, b = mesh("a"), mesh("b")
  VornTest.check(a:equals(a), "itself")
  VornTest.check(not a:equals(b), "two objects")
  a:SetScaling(2)
  a:SetScaling(2)
  VornTest.equal(a:GetScale(), 4, "SetScaling multiplies")
  b:SetScale(2)
  b:SetScale(2)
  VornTest.equal(b:GetScale(), 2, "SetScale sets")
  a:SetPosition(1, 2, 3)
  b:SetPosition(1.01, 2, 3)
  local x, y, z = a:GetPosition()
  VornTest.equal(x + y + z, 6, "position read back")
  VornTest.check(math.abs(a:DistanceTo(b) - 0.0001) < 1e-6, "0.01 apart gives the square")
  b:SetPosition(4, 6, 3)
  VornTest.check(math.abs(a:DistanceTo(b) - 5) < 1e-4, "far apart gives the distance")
  VornTest.check(a:IsPersistent(), "a mesh is persistent")
  VornTest.equal(a:GetSentientRadius(), 0, "and not sentient")
  VornTest.equal(a:GetType(), "", "GetType is empty")
  VornTest.equal(a:ToString("no such method"), "", "an unknown ToString method")
  a:SetVisible(false)
  VornTest.check(not a:IsVisible() and a:CheckAttribute(64), "hidden bit")
  VornTest.equal(a:AddReference(b, 3), 1, "reference added")
  VornTest.check(b:GetRefObject(0):equals(a), "two-way")
  VornTest.check(not a:GetRefObject(5):IsValid(), "out of range")
  local light = VornScene.CreateLightObject("lamp", 5, 6, 7, "", "")
  VornTest.equal(light:GetMyType(), 6, "light category")
  local lx, ly, lz = light:GetPosition()
  VornTest.equal(lx * 100 + ly * 10 + lz, 567, "a light gives its centre")
  VornScene.Attach(light)
  VornScene.Attach(a)
  VornScene.Delete(a)
  VornTest.equal(b:GetRefObjNum(), 0, "the deleted object's references went")
  VornScene.Delete(b)
  VornScene.Delete(light)
end)

VornTest.case("a handle used after Delete is invalid and harmless", function()
  local box = mesh("gone")
  VornScene.Attach(box)
  local copy = VornScene.GetObject("<NPC>gone")
  VornScene.Delete(box)
  VornTest.check(not box:IsValid() and not copy:IsValid(), "both handles invalid")
  local x, y, z = copy:GetPosition()
  VornTest.equal(x + y + z, 0, "neutral position")
  copy:SetName("again")
  copy:SetPosition(1, 2, 3)
  VornScene.Attach(copy)
  VornScene.Delete(copy)
  VornTest.equal(copy:GetName(), "", "neutral name")
  VornTest.equal(copy:GetScale(), 1, "neutral scale")
  VornTest.check(VornTest.logged("VornObject"), "the stale use is logged")
end)

VornTest.case("fog, skies and switches", function()
  VornScene.SetFog(true, "0.5 2 -1", 10, 100, 0.5)
  local colour = VornScene.GetAttributeObject():GetField("FogColor", {0, 0, 0})
  VornTest.equal(math.floor(colour[1] * 255 + 0.5), 128, "red")
  VornTest.equal(colour[2], 1, "green")
  VornTest.equal(colour[3], 0, "blue")
  VornTest.equal(VornScene.GetAttributeObject():GetField("FogEnd", 0), 100, "fog end")
  VornScene.SetFog(true, "", 10, 100, 0.5)
  colour = VornScene.GetAttributeObject():GetField("FogColor", {0, 0, 0})
  VornTest.equal(colour[1] + colour[2] + colour[3], 3, "an empty colour text is white")

  VornTest.check(not VornScene.CreateSkyBox("sky", VornAsset.VornAssetObject(), 1, 1, 1, 0),
    "an invalid sky asset")
  VornTest.check(not VornScene.GetAttributeObjectSky():IsValid(), "no sky yet")
  VornAsset.LoadStaticMesh("quad", "quad.x")
  VornTest.check(VornScene.CreateSkyBox("sky", "quad", 100, 100, 100, 0), "a sky by key")
  VornTest.check(VornScene.CreateSkyBox("sky", "quad", 100, 100, 100, 0), "the same sky again")
  VornTest.check(VornScene.GetAttributeObjectSky():IsValid(), "the current sky")
  VornScene.DeleteSkyBox("sky")
  VornTest.check(VornScene.GetAttributeObjectSky():IsValid(), "a name deletes no sky")
  VornScene.DeleteSkyBox("")
  VornTest.check(not VornScene.GetAttributeObjectSky():IsValid(), "the empty name deletes all")

  VornTest.check(not VornScene.GetPlayer():IsValid(), "no player")
  VornTest.check(not VornScene.GetAttributeObjectPlayer():IsValid(), "no player view")
  VornScene.EnableLighting(false)
  VornTest.check(not VornScene.IsLightingEnabled(), "lighting off")
  VornScene.EnableLighting(true)
  VornScene.PauseScene(true)
  VornTest.check(VornScene.IsScenePaused(), "paused")
  VornScene.PauseScene(false)
  VornScene.Execute("show OBB")
  VornTest.check(VornScene.GetAttributeObject():GetField("ShowBoundingBox", false), "OBB shown")
  VornScene.Execute("hide OBB")
  VornScene.Execute("no such command")
  VornScene.SetModified(false)
  VornTest.check(not VornScene.IsModified(), "modified cleared")
end)

VornTest.case("rotation and view box tables", function()
  local box = mesh("turned")
  box:SetPosition(1, 2, 3)
  local view = box:GetViewBox({})
  VornTest.check(type(view.pos_x) == "number" and type(view.pos_z) == "number", "position")
  VornTest.check(view.obb_x > 0 and view.obb_y > 0 and view.obb_z > 0, "sizes")
  local quat = box:GetRotation({})
  VornTest.equal(quat.w, 1, "no rotation yet")
  box:SetRotation({x = 0, y = 0.6, z = 0, w = 0.8})
  quat = box:GetRotation({})
  VornTest.check(math.abs(quat.y - 0.6) < 1e-5 and math.abs(quat.w - 0.8) < 1e-5, "read back")
  box:SetRotation(5)
  VornTest.check(not pcall(function() box:SetRotation({x = "a", y = 0, z = 0, w = 1}) end),
    "a field that is not a number is a script error")
  VornTest.equal(VornScene.VornObject():GetViewBox({keep = 1}).keep, 1, "invalid: unchanged")
  VornTest.check(not VornScene.GetNextObject(box):IsValid(), "a mesh has no next character")
  VornScene.Delete(box)
end)
