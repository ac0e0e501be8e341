-- The main road's shared steps (loaded by mainroad_test.lua and mainroad_x11_test.lua; their
-- set-up copies this file to harness/road.lua): the scene and the button, the character's
-- projected box and the shots that mainroad_check.sh reads.
ROAD = {x = 20, y = 0, z = 20, scale = 6}

-- The screen point of a world point through the current camera (left-handed look-at and
-- perspective, as the scene builds them).
function ROAD.project(px, py, pz)
  local ex, ey, ez = VornCamera.GetPosition()
  local ax, ay, az = VornCamera.GetLookAtPosition()
  local function norm(x, y, z)
    local l = math.sqrt(x * x + y * y + z * z)
    return x / l, y / l, z / l
  end
  local zx, zy, zz = norm(ax - ex, ay - ey, az - ez)
  local xx, xy, xz = norm(zz, 0, -zx) -- up (0, 1, 0) cross z
  local yx, yy, yz = zy * xz - zz * xy, zz * xx - zx * xz, zx * xy - zy * xx
  local dx, dy, dz = px - ex, py - ey, pz - ez
  local vx = dx * xx + dy * xy + dz * xz
  local vy = dx * yx + dy * yy + dz * yz
  local vz = dx * zx + dy * zy + dz * zz
  local w, h = VornEngine.GetClientSize()
  local fov = VornCamera.GetAttributeObject():GetField("FieldOfView", 0)
  local ys = 1 / math.tan(fov / 2)
  local xs = ys * h / w
  return math.floor((xs * vx / vz + 1) / 2 * w), math.floor((1 - ys * vy / vz) / 2 * h)
end

-- The screen rectangle that the character's box projects to (x0, y0, x1, y1): the generated
-- humanoid's extent, (-0.3, 0, -0.6) to (0.3, 1.8, 0.6), scaled.
function ROAD.projectedBox(object)
  local x, y, z = object:GetPosition()
  local s = ROAD.scale
  local x0, y0, x1, y1 = math.huge, math.huge, -math.huge, -math.huge
  for _, cx in ipairs({-0.3, 0.3}) do
    for _, cy in ipairs({0, 1.8}) do
      for _, cz in ipairs({-0.6, 0.6}) do
        local sx, sy = ROAD.project(x + cx * s, y + cy * s, z + cz * s)
        x0, y0, x1, y1 = math.min(x0, sx), math.min(y0, sy), math.max(x1, sx), math.max(y1, sy)
      end
    end
  end
  return x0, y0, x1, y1
end

-- A shot of the frame and the rectangle the character must lie in, for mainroad_check.sh,
-- which counts the pixels that differ from the clear colour inside and outside it.
function ROAD.shoot(name, object)
  local x0, y0, x1, y1 = ROAD.projectedBox(object)
  VornTest.check(VornMovie.TakeScreenShot(name .. ".png"), "shot " .. name)
  log(string.format("road-shot %s %d %d %d %d\r\n", name, x0, y0, x1, y1))
end

-- An 800x600 view cleared to grey fog on the fixed-function path, and the button at (20, 200)
-- whose click script (script/road_click.lua) makes the character.
function ROAD.start()
  VornEngine.LoadGameEffectSet(1024)
  VornLuaTest.ResizeWindow(800, 600)
  VornScene.SetFog(true, "0.5 0.5 0.5", 150, 300, 1)
  VornScene.EnableScene(true)
  local make = VornUI.CreateUIObject("button", "road.make", "_lt", 20, 200, 120, 40)
  VornTest.check(make:IsValid(), "the button")
  make.onclick = "(gl)script/road_click.lua"
  make:AttachToRoot()
  VornTest.wait(2)
  VornTest.equal(string.format("%08X", VornLuaTest.ReadPixel(80, 220)), "FFC8C8C8", "drawn")
  VornTest.check(not VornScene.GetObject("road.walker"):IsValid(), "no character before the click")
end

-- After the click: the character the script made, the player, followed by the camera from
-- the side and above.
function ROAD.made()
  VornTest.check(VornTest.waitfor(function() return ROAD.walker ~= nil end, 20), "the click ran the script")
  local walker = VornScene.GetObject("road.walker")
  VornTest.check(walker:IsValid() and walker:IsCharacter(), "the character is in the scene")
  VornTest.check(VornTest.logged("road: made road.walker after a click at 80, 220"), "with the mouse")
  VornTest.check(VornScene.GetPlayer():equals(walker), "the first character is the player")
  VornCamera.FollowObject(walker)
  VornCamera.Fixed(0, 16, 6, 0)
  VornTest.wait(1)
  return walker
end
