--[[  character event handlers
author: 
date:Thu Jan  1 00:00:00 1970
]]
if(not _character) then _character={}; end
if(not _character.) then _character.={}; end

function _character..On_Load()
	local player = VornScene.GetObject(sensor_name);
	if(player:IsValid() == true) then 
		-- TODO: do your work here
	end
end

function _character..On_EnterSentientArea()
end

function _character..On_LeaveSentientArea()
end

function _character..On_Click()
end

function _character..On_Perception()
end

function _character..On_FrameMove()
end

function _character..On_Event()
end