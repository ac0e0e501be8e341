-- Every name the script namespaces must offer is there, in the main state and in a neuron
-- state, so the bindings cannot drift from the list.
local names = {
  KRT = {"activate", "call", "load", "DoString", "DoFile", "this", "GetFileName", "SetSourceName",
    "GetSourceName", "SetTimer", "KillTimer", "SetDefaultChannel", "GetDefaultChannel",
    "SetChannelProperty", "GetChannelProperty", "ResetChannelProperties", "CreateNeuronFile",
    "DeleteNeuronFile", "DoNeuronSCode", "ActivateNeuronFile", "RegisterWSCallBack",
    "UnregisterWSCallBack", "AsyncDownload", "CancelDownload", "Download", "AddDNSRecord",
    "EnableNetWork", "SerializeToSCode", "IsSCodePureData"},
  KRTPackage = {"PushObject", "PopObject", "HasObjects", "Clear", "ToSCode"},
  VornGlobal = {"WriteToLogFile", "WriteToConsole", "ExitApp", "SetGameStatus", "GetGameTime", "SetGameLoopInterval",
    "CreateProcess", "ShellExecute",
    "SetGameLoop", "GenerateUniqueID", "GetDateFormat", "GetTimeFormat", "timeGetTime", "random",
    "SaveObject", "LoadObject"},
  VornBootStrapper = {"LoadDefault", "SetMainLoopFile", "GetMainLoopFile", "SaveToFile", "LoadFromFile"},
  VornEngine = {"GetAttributeObject", "SetAppCommandLine", "GetAppCommandLine",
    "GetAppCommandLineByParam", "EnablePassiveRendering", "IsPassiveRenderingEnabled",
    "SetWindowedMode", "IsWindowedMode", "SetWindowText", "GetWindowText", "WriteConfigFile",
    "GetMouseInverse", "SetMouseInverse", "SetLocale", "GetLocale", "SetEditingMode", "IsEditing",
    "IsDebugging", "GetGameEffectSet", "LoadGameEffectSet", "GetClientSize", "SetCtorSpeed",
    "GetCtorSpeed", "SetCtorHeight", "GetCtorHeight", "Sleep", "ForceRender", "GetCopyright",
    "GetVersion", "SaveVornXMesh"},
  VornIO = {"open", "OpenFile", "OpenFileWrite", "CreateNewFile", "write", "WriteString", "readline",
    "CloseFile", "DoesFileExist", "GetFileSize", "CRC32", "BackupFile", "CopyFile", "MoveFile",
    "DeleteFile", "CreateDirectory", "ChangeFileExtension", "GetFileExtension", "GetFileName",
    "GetParentDirectoryFromPath", "GetAbsolutePath", "GetRelativePath", "ToCanonicalFilePath",
    "GetCurDirectory", "AutoFindVornEngineRootPath", "SearchFiles", "GetDiskFilePriority",
    "SetDiskFilePriority", "UpdateMirrorFiles", "CreateZip"},
  VornMisc = {"IsNumber", "IsLetter", "StrToInt", "StrToFloat", "RegularMatch", "GetUnicodeCharNum",
    "UniSubString", "SimpleEncode", "SimpleDecode"},
  VornAsset = {"LoadTexture", "LoadRenderTarget", "LoadStaticMesh", "LoadVornX", "LoadMultiAnimation",
    "LoadMultiAnimationEx", "LoadFont", "LoadSpriteFrame", "LoadDatabase", "LoadSound", "LoadImageFont",
    "Unload", "UnloadAll", "GarbageCollect", "Init", "OpenArchive", "CloseArchive"},
  VornScene = {"VornObject", "GetObject", "GetPlayer", "GetActor", "SetActor", "Attach", "Detach",
    "Delete", "CreateMeshObject", "CreateLightObject", "CreateFloor", "CreateManagedLoader",
    "CreateSkyBox", "DeleteSkyBox", "Reset", "SetFog", "EnableLighting", "IsLightingEnabled",
    "SetShadowMethod", "PauseScene", "IsScenePaused", "EnableScene", "IsSceneEnabled",
    "SetModified", "IsModified", "Execute", "GetAttributeObject", "GetAttributeObjectSky",
    "GetAttributeObjectPlayer", "Play3DSound", "CreateWorld", "CreateGlobalTerrain", "GetNextObject",
    "TogglePlayer", "GetObjectByViewBox", "GetActionMeshesBySphere", "MousePick", "SetTimeOfDay",
    "GetTimeOfDay", "SetTimeOfDaySTD", "GetTimeOfDaySTD", "SetDayLength", "GetDayLength",
    "SetMaximumAngle", "AdvanceTimeOfDay", "GetShadowMethod", "OnTerrainChanged", "RegisterEvent",
    "UnregisterEvent", "UnregisterAllEvent", "EnableMouseClick", "FireMissile", "SaveAllCharacters"},
  VornCamera = {"GetAttributeObject", "FollowObject", "FirstPerson", "ThirdPerson", "Default",
    "Fixed", "GetPosition", "GetLookAtPosition"},
  VornSelection = {"AddObject", "RemoveObject", "AddUIObject", "RemoveUIObject", "GetObject",
    "GetItemNumInGroup", "SelectGroup", "ClearGroup", "SetMaxItemNumberInGroup",
    "GetMaxItemNumberInGroup"},
  VornWorld = {"VornDataProvider", "GetAttributeProvider", "NewWorld", "SetNpcDB"},
}
local methods = {
  VornAttributeObject = {"IsValid", "equals", "GetClassID", "GetClassName", "GetClassDescription",
    "SetOrder", "GetOrder", "GetFieldNum", "GetFieldName", "GetFieldIndex", "GetFieldType",
    "GetFieldSchematics", "GetSchematicsType", "GetSchematicsMinMax", "IsFieldReadOnly", "GetField",
    "SetField", "CallField", "ResetField", "InvokeEditor", "PrintObject", "GetAttributeObject"},
}

local function missing(env)
  local absent = {}
  for namespace, list in pairs(names) do
    for _, name in ipairs(list) do
      local t = env[namespace]
      if type(t) ~= "table" or t[name] == nil then table.insert(absent, namespace .. "." .. name) end
    end
  end
  return absent
end

VornTest.case("the main state offers every name", function()
  local absent = missing(_G)
  VornTest.equal(table.concat(absent, " "), "", "missing names")
  local object = VornEngine.GetAttributeObject()
  for class, list in pairs(methods) do
    for _, name in ipairs(list) do
      VornTest.check(object[name] ~= nil, class .. ":" .. name)
    end
  end
  for _, class in ipairs({"VornFileObject", "VornSearchResult", "VornZipWriter"}) do
    VornTest.check(VornIO[class] ~= nil, "VornIO." .. class)
  end
end)

VornTest.case("a neuron state offers the same names", function()
  KRT.CreateNeuronFile("harness/names_neuron.lua")
  names_in_neuron = nil
  local list = {}
  for namespace, entries in pairs(names) do
    for _, name in ipairs(entries) do table.insert(list, namespace .. "." .. name) end
  end
  KRT.DoNeuronSCode("harness/names_neuron.lua", "absent_in_neuron = 0")
  for _, full in ipairs(list) do
    KRT.DoNeuronSCode("harness/names_neuron.lua",
      "if " .. full .. " == nil then absent_in_neuron = absent_in_neuron + 1 end")
  end
  KRT.DoNeuronSCode("harness/names_neuron.lua",
    "VornGlobal.SaveObject('absent_in_neuron', absent_in_neuron)")
  VornTest.equal(VornGlobal.LoadObject("absent_in_neuron"), 0, "names missing in the neuron state")
  KRT.DeleteNeuronFile("harness/names_neuron.lua")
end)
