-- VornFlashPlayer and VornUI.GetFlashPlayer with the engine's null Flash host: no control, so
-- a movie takes a slot and keeps its stage size but never plays.

VornTest.case("the Flash names join VornUI beside the GUI's own", function()
  VornTest.check(type(VornUI.GetFlashPlayer) == "function", "VornUI.GetFlashPlayer")
  VornTest.check(type(VornUI.CreateUIObject) == "function", "VornUI.CreateUIObject kept")
  VornTest.check(type(VornUI.VornFlashPlayer) ~= "nil", "VornUI.VornFlashPlayer")
  local p = VornUI.GetFlashPlayer(0)
  for _, name in ipairs({"GetFileName", "GetIndex", "IsFree", "LoadMovie", "UnloadMovie",
      "InvalidateDeviceObjects", "GetTextureInfo", "SendMessage", "IsValid"}) do
    VornTest.check(type(p[name]) == "function", "VornFlashPlayer:" .. name)
  end
end)

VornTest.case("handles on no player do nothing", function()
  local handles = {
    {VornUI.GetFlashPlayer("Texture/none.swf"), -1},
    {VornUI.GetFlashPlayer(5), 5},
    {VornUI.GetFlashPlayer(-1), -1},
    {VornUI.VornFlashPlayer(), -1},
  }
  for _, h in ipairs(handles) do
    local p, index = h[1], h[2]
    VornTest.equal(p:GetIndex(), index, "index")
    VornTest.equal(p:IsValid(), false, "invalid " .. index)
    VornTest.equal(p:GetFileName(), nil, "no file name")
    VornTest.equal(p:IsFree(), false, "not free")
    local w, hgt = p:GetTextureInfo()
    VornTest.equal(w, 0, "width")
    VornTest.equal(hgt, 0, "height")
    VornTest.equal(p:SendMessage(0, 10, 20), 0, "send message")
    p:LoadMovie("Texture/stage.swf")
    p:UnloadMovie()
    p:InvalidateDeviceObjects()
  end
  VornTest.equal(VornUI.GetFlashPlayer("Texture/stage.swf"):IsValid(), false, "nothing loaded")
end)

VornTest.case("a Flash texture takes a slot and the control failure is logged", function()
  local before = VornTest.log()
  local texture = VornAsset.LoadTexture("Texture/stage.swf", "Texture/stage.swf", 7)
  VornTest.equal(texture:GetWidth(), 320, "stage width")
  VornTest.equal(texture:GetHeight(), 240, "stage height")
  VornTest.check(string.find(VornTest.log(), "Failed loading flash player control. ",
      #before + 1, true) ~= nil, "control failure logged")
  local p = VornUI.GetFlashPlayer("Texture/stage.swf")
  VornTest.equal(p:GetIndex(), 0, "first slot")
  VornTest.equal(p:IsValid(), true, "valid")
  VornTest.equal(p:GetFileName(), "Texture/stage.swf", "file name")
  VornTest.equal(p:IsFree(), false, "busy")
  local w, h = p:GetTextureInfo()
  VornTest.equal(w, 320, "width")
  VornTest.equal(h, 240, "height")
  VornTest.equal(p:SendMessage(1, 10, 20), 0, "other messages")
  VornTest.equal(p:SendMessage(0, 10, 20), 0, "a click without window")
  p:UnloadMovie()
  VornTest.equal(p:IsFree(), true, "free after unloading")
  VornTest.equal(VornUI.GetFlashPlayer(0):GetFileName(), "Texture/stage.swf", "keeps its file")
end)
