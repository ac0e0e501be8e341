-- device: gl
-- The README's snippets (readme_setup.sh takes them from README.md) run in the demo's content
-- beside its GUI: they add a button whose click activates share.lua, a mesh and a character
-- that the characters' list offers.
KRT.load("(gl)script/demo_gui.lua")

VornTest.case("the README's snippets add a button, a mesh and a character", function()
  VornScene.EnableScene(true)
  DemoGui.Build({})
  local n = 1
  while VornIO.DoesFileExist("harness/readme_" .. n .. ".lua") do
    local file = VornIO.open("harness/readme_" .. n .. ".lua", "r")
    local chunk, err = load(file:GetText() or "", "README snippet " .. n)
    file:close()
    VornTest.check(chunk, err)
    local ok, failure = pcall(chunk)
    VornTest.check(ok, failure)
    n = n + 1
  end
  local hello = VornUI.GetUIObject("my.hello")
  VornTest.check(hello:IsValid() and hello.text == "Hello", "the button")
  VornTest.wait(2)
  local x, y, w, h = hello:GetAbsPosition()
  VornTest.click(x + w / 2, y + h / 2)
  VornTest.check(VornTest.waitlogged("share: activated by my button"), "its click ran share.lua")
  local rock = VornScene.GetObject("<NPC>my.rock") -- meshes are found in the tiles
  VornTest.check(rock:IsValid(), "the mesh")
  VornTest.check(not rock:IsCharacter(), "not a character")
  local rx, ry, rz = rock:GetPosition()
  VornTest.equal(string.format("%g %g %g", rx, ry, rz), "36 23 58", "placed")
  VornTest.check(VornScene.GetObject("my.friend"):IsCharacter(), "the character")
  VornTest.equal(DemoGui.characters[#DemoGui.characters], "my.friend", "listed")
  VornTest.check(not VornTest.logged("failed loading") and not VornTest.logged("cannot read"),
    "every file the snippets name is there")
end)
