local sceneLoader = VornScene.GetObject("<managed_loader>worlds/demo/tile_1_1.onload.lua");
if (sceneLoader:IsValid() == true) then 
	VornScene.Attach(sceneLoader);
else 
	sceneLoader = VornScene.CreateManagedLoader("worlds/demo/tile_1_1.onload.lua");
	local player, asset;
	asset = VornAsset.LoadStaticMesh("", "model/tree.x");
	player = VornScene.CreateMeshObject("tree1", asset, 1.000000,2.000000,3.000000, 0.500000, false, "2.000000,0.000000,0.000000,0.000000,2.000000,0.000000,0.000000,0.000000,2.000000,0.000000,0.000000,0.000000");
	player:SetPosition(300.000000,1.000000,300.000000);
	sceneLoader:AddChild(player);
	player = VornScene.CreateMeshObject("say \"hi\"\\there", asset, 1.000000,2.000000,3.000000, 0.500000, false, "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
	player:SetPosition(310.000000,2.000000,300.000000);
	sceneLoader:AddChild(player);
	asset = VornAsset.LoadStaticMesh("", "model/rock.x");
	player = VornScene.CreateMeshObject("rock1", asset, 1.000000,2.000000,3.000000, 0.500000, false, "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
	player:SetPosition(340.000000,0.000000,300.000000);
	sceneLoader:AddChild(player);
player = VornScene.CreateLightObject("", 320.000000,5.000000,320.000000, "1 20.000000 (1.000000 0.500000 0.250000 1.000000) 0.300000 0.100000 0.000000","1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
VornScene.Attach(player);
	asset = VornAsset.LoadStaticMesh("", "model/tree.x");
	player = VornScene.CreateMeshObject("tree3", asset, 1.000000,2.000000,3.000000, 0.500000, false, "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000");
	player:SetPosition(330.000000,0.000000,300.000000);
	sceneLoader:AddChild(player);
	VornScene.Attach(sceneLoader);
end
