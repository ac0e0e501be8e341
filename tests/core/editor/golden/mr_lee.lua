--[[ Mr__Lee character event handlers
author: 
date:Thu Jan  1 00:00:00 1970
]]
if(not _character) then _character={}; end
if(not _character.Mr__Lee) then _character.Mr__Lee={}; end

function _character.Mr__Lee.On_Load()
	local player = VornScene.GetObject(sensor_name);
	if(player:IsValid() == true) then 
		-- TODO: do your work here
	end
end

function _character.Mr__Lee.On_EnterSentientArea()
end

function _character.Mr__Lee.On_LeaveSentientArea()
end

function _character.Mr__Lee.On_Click()
end

function _character.Mr__Lee.On_Perception()
end

function _character.Mr__Lee.On_FrameMove()
end

function _character.Mr__Lee.On_Event()
end