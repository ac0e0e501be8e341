-- VornX models through the asset manager and VornEngine.SaveVornXMesh.

local function load(key, file)
  local asset = VornAsset.LoadVornX(key, file)
  asset:LoadAsset()
  return asset
end

VornTest.case("models save in text and binary and load back", function()
  local humanoid = load("humanoid", "model/humanoid.x")
  VornTest.check(humanoid:IsValid(), "the humanoid loads")
  VornTest.equal(humanoid:GetType(), 8, "a VornX asset")
  VornTest.check(VornEngine.SaveVornXMesh("humanoid_text.x", humanoid, false), "text")
  VornTest.check(VornEngine.SaveVornXMesh("humanoid_bin.x", humanoid, true), "binary")
  VornTest.check(VornTest.logged("humanoid_text.x is exported successfully from model/humanoid.x"),
    "logged with the asset's key")

  local text = load("humanoid_text", "humanoid_text.x")
  VornTest.check(text:IsValid(), "the text copy loads")
  VornTest.check(VornEngine.SaveVornXMesh("humanoid_text_again.x", text, false), "text again")
  local binary = load("humanoid_bin", "humanoid_bin.x")
  VornTest.check(binary:IsValid(), "the binary copy loads")
  VornTest.check(VornEngine.SaveVornXMesh("humanoid_bin_again.x", binary, true), "binary again")

  -- An empty name is the key (the file name) with ".x".
  local twobone = load("twobone", "model/twobone.x")
  VornTest.check(VornEngine.SaveVornXMesh("", twobone, false), "empty name")
  VornTest.check(VornIO.DoesFileExist("model/twobone.x.x", false), "written under the key")
end)

VornTest.case("refused paths and handles write nothing", function()
  local prop = load("prop", "model/prop.x")
  VornTest.check(prop:IsValid(), "the prop loads")
  VornTest.check(not VornEngine.SaveVornXMesh("../x.x", prop, false), "a path out of the folder")
  VornTest.check(VornTest.logged("security alert"), "the refusal is logged")
  VornTest.check(not VornEngine.SaveVornXMesh("none.x", VornAsset.VornAssetObject(), false),
    "an invalid handle")
  VornTest.check(not VornEngine.SaveVornXMesh(nil, prop, false), "no file name")
  local texture = VornAsset.LoadTexture("pixel", "pixel.tga", 1)
  VornTest.check(not VornEngine.SaveVornXMesh("texture.x", texture, false), "not a model")
  VornTest.check(not VornIO.DoesFileExist("none.x", false), "nothing written")
  VornTest.check(not VornIO.DoesFileExist("texture.x", false), "nothing written for a texture")
end)

VornTest.case("a damaged file gives an invalid asset", function()
  local damaged = load("damaged", "model/damaged.x")
  VornTest.check(not damaged:IsValid(), "invalid")
  VornTest.check(VornTest.logged("failed initialize VornX model"), "logged")
  VornTest.check(not VornEngine.SaveVornXMesh("damaged_out.x", damaged, false), "not saved")
  local binary = load("binary", "model/creature.m2")
  VornTest.check(not binary:IsValid(), "a binary model shorter than its header is invalid")
  VornTest.check(VornTest.logged("binary model model/creature.m2 refused"), "the refusal is logged")
end)

VornTest.case("binary skeletal models load by their .m2 name", function()
  local m2 = load("twobone_m2", "model/twobone.m2")
  VornTest.check(m2:IsValid(), "the .m2 loads")
  VornTest.equal(m2:GetType(), 8, "a VornX asset")
  VornTest.check(load("triangle_m2", "model/triangle.m2"):IsValid(), "a static model loads")
end)
