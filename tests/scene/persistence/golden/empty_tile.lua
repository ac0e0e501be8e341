local sceneLoader = VornScene.GetObject("<managed_loader>worlds/demo/tile_1_1.onload.lua");
if (sceneLoader:IsValid() == true) then 
	VornScene.Attach(sceneLoader);
else 
	sceneLoader = VornScene.CreateManagedLoader("worlds/demo/tile_1_1.onload.lua");
	local player, asset;
	VornScene.Attach(sceneLoader);
end
