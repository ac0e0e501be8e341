-- The "video", "painter" and "3dcanvas" kinds of VornUI.CreateUIObject, the video methods and
-- the "canvasindex" property of VornUIObject, in no-device mode.

VornTest.case("a video control loads, refuses empty names and ignores playback without a video", function()
  VornUI.ResetUI()
  local v = VornUI.CreateUIObject("video", "v", "_lt", 0, 0, 640, 480)
  VornTest.check(v:IsValid(), "made")
  VornTest.equal(v.type, "", "no type text")
  for _, name in ipairs({"PlayVideo", "StopVideo", "PauseVideo", "LoadFile", "SeekVideo",
      "GetVideoPos", "GetVideoDuration"}) do
    VornTest.check(type(v[name]) == "function", "VornUIObject:" .. name)
  end
  VornTest.equal(v:LoadFile(""), false, "an empty name fails")
  VornTest.equal(v:SeekVideo(10), false, "nothing to seek")
  -- A file that cannot be played still loads (stopped, with nothing to show).
  VornTest.equal(v:LoadFile("missing.avi"), true, "loaded")
  v:PlayVideo()
  v:PauseVideo()
  VornTest.equal(v:GetVideoPos(), 0, "no position")
  VornTest.equal(v:GetVideoDuration(), 0, "no duration")
  VornTest.equal(v:SeekVideo(10), false, "still nothing to seek")
  v:StopVideo()
  v:AttachToRoot()
  VornTest.check(string.find(VornUI.ToScript(),
    "VornUI.CreateUIObject(\"video\",\"v\", \"_lt\",0,0,640,480);", 1, true) ~= nil, "saved")

  local b = VornUI.CreateUIObject("button", "b", "_lt", 0, 0, 10, 10)
  VornTest.equal(b:LoadFile("missing.avi"), false, "a button plays no video")
  VornTest.equal(b:SeekVideo(10), false, "nor seeks")
  VornTest.equal(b:GetVideoDuration(), 0, "nor has a duration")
  b:PlayVideo()

  VornUI.ResetUI()
  VornTest.equal(v:LoadFile("missing.avi"), false, "a destroyed control")
  VornTest.equal(v:GetVideoPos(), 0, "neutral position")
  VornTest.check(VornTest.logged("warning: VornUIObject.LoadFile on an invalid handle"), "warned")
end)

VornTest.case("a painter holds children and writes them", function()
  local p = VornUI.CreateUIObject("painter", "pad", "_lt", 10, 10, 200, 100)
  VornTest.check(p:IsValid(), "made")
  local kid = VornUI.CreateUIObject("text", "kid", "_lt", 5, 5, 50, 20)
  p:AttachToRoot()
  p:AddChild(kid)
  VornTest.check(p:GetChild("kid"):equals(kid), "a child")
  local text = VornUI.ToScript()
  VornTest.check(string.find(text,
    "VornUI.CreateUIObject(\"painter\",\"pad\", \"_lt\",10,10,200,100);", 1, true) ~= nil,
    "the painter line")
  VornTest.check(string.find(text,
    "__parent=VornUI.GetUIObject(\"pad\");__parent:AddChild(__this);", 1, true) ~= nil,
    "its child's line")
end)

VornTest.case("a 3D canvas keeps the index of the scene canvas it shows", function()
  local c = VornUI.CreateUIObject("3dcanvas", "view", "_lt", 0, 0, 256, 128)
  VornTest.check(c:IsValid(), "made")
  VornTest.equal(c.type, "", "no type text")
  VornTest.equal(c.canvasindex, -1, "none at first")
  c.canvasindex = 2
  VornTest.equal(c.canvasindex, 2, "set")
  -- Its frame takes a background without a message.
  c.background = "Texture/frame.png;0 0 16 16"
  VornTest.check(not VornTest.logged("does not support background image"), "no message")
  c:AttachToRoot()
  VornTest.check(string.find(VornUI.ToScript(),
    "VornUI.CreateUIObject(\"3dcanvas\",\"view\", \"_lt\",0,0,256,128);", 1, true) ~= nil,
    "saved")
  local b = VornUI.CreateUIObject("button", "notcanvas", "_lt", 0, 0, 10, 10)
  b.canvasindex = 3
  VornTest.equal(b.canvasindex, -1, "other kinds read -1 and ignore writes")
  local v = VornUI.CreateUIObject("video", "nobackground", "_lt", 0, 0, 10, 10)
  v.background = "Texture/frame.png;0 0 16 16"
  VornTest.check(VornTest.logged("does not support background image"), "a video has none")
end)
