-- VornMisc on ASCII, UTF-8 and Chinese text.

VornTest.case("number and letter tests and conversions", function()
  local rows = {
    {VornMisc.IsNumber(""), true, "IsNumber empty"},
    {VornMisc.IsNumber("0123"), true, "IsNumber digits"},
    {VornMisc.IsNumber("-1"), false, "IsNumber sign"},
    {VornMisc.IsNumber("1.5"), false, "IsNumber point"},
    {VornMisc.IsLetter(""), true, "IsLetter empty"},
    {VornMisc.IsLetter("abcXYZ"), true, "IsLetter ASCII"},
    {VornMisc.IsLetter("abc中"), false, "IsLetter Chinese"},
    {VornMisc.StrToInt("42abc"), 42, "StrToInt"},
    {VornMisc.StrToInt(nil), 0, "StrToInt nil"},
    {VornMisc.StrToFloat("2.5x"), 2.5, "StrToFloat"},
    {VornMisc.RegularMatch("a", "a"), false, "RegularMatch"},
  }
  for _, row in ipairs(rows) do VornTest.equal(row[1], row[2], row[3]) end
end)

VornTest.case("characters of Chinese text", function()
  local text = "中文字"
  VornTest.equal(VornMisc.GetUnicodeCharNum(text), 3, "count")
  VornTest.equal(VornMisc.GetUnicodeCharNum("héllo"), 5, "UTF-8 count")
  local rows = {
    {1, -1, "中文字"}, {2, 2, "文"}, {3, 3, "字"}, {1, 2, "中文"},
    {0, 2, ""}, {3, 1, ""}, {2, 1, ""}, {1, 0, ""}, {2, 5, ""},
  }
  for _, row in ipairs(rows) do
    VornTest.equal(VornMisc.UniSubString(text, row[1], row[2]), row[3],
      "UniSubString " .. row[1] .. "," .. row[2])
  end
end)

VornTest.case("the text scrambler round-trips and reports bad input", function()
  VornTest.equal(VornMisc.SimpleEncode(""), "", "empty")
  for _, t in ipairs({"a", "hello world", "中文 and ASCII", string.rep("xyz", 40)}) do
    local encoded = VornMisc.SimpleEncode(t)
    VornTest.check(encoded ~= t, "scrambled")
    VornTest.equal(VornMisc.SimpleDecode(encoded), t, "round trip")
  end
  -- The key is the configuration store's setting, with the built-in default.
  local default = VornMisc.SimpleEncode("secret")
  Config.SetTextValue("VornMisc_SimpleEncode_key", "another key of this game")
  local other = VornMisc.SimpleEncode("secret")
  VornTest.check(other ~= default, "another key scrambles otherwise")
  VornTest.equal(VornMisc.SimpleDecode(other), "secret", "round trip with the set key")
  Config.SetTextValue("VornMisc_SimpleEncode_key", "VornEngine.SimpleText.Key.v01")
  VornTest.equal(VornMisc.SimpleEncode("secret"), default, "the default value")
  VornTest.equal(VornMisc.SimpleDecode("abcde"), "", "length 5")
  VornTest.check(VornTest.logged("invalid source length when calling VornMisc.SimpleDecode()"), "logged")
  VornTest.equal(VornMisc.SimpleDecode("ab*="), "", "bad character")
  VornTest.check(VornTest.logged("unable to decode when calling VornMisc.SimpleDecode()"), "logged")
end)
