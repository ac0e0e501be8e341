local sceneLoader = VornScene.GetObject("<managed_loader>worlds/demo/tile_1_1.onload.lua");
if (sceneLoader:IsValid() == true) then 
	VornScene.Attach(sceneLoader);
else 
	sceneLoader = VornScene.CreateManagedLoader("worlds/demo/tile_1_1.onload.lua");
	local player, asset;
	asset = VornAsset.LoadStaticMesh("", "tree.x");
	player = VornScene.CreateMeshObject("on_upper_x", asset, 1.000000,2.000000,3.000000, 0.500000, false, "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
	player:SetPosition(512.000000,0.000000,300.000000);
	sceneLoader:AddChild(player);
	player = VornScene.CreateMeshObject("on_upper_z", asset, 1.000000,2.000000,3.000000, 0.500000, false, "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
	player:SetPosition(300.000000,0.000000,512.000000);
	sceneLoader:AddChild(player);
	VornScene.Attach(sceneLoader);
end
