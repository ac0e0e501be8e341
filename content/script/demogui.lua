-- Demo 02: the GUI. Activated by a button of the demo with the clicked button's name in
-- sensor_name and the mouse in mouse_button, mouse_x and mouse_y.
KRT.this(function()
  log("demogui: " .. tostring(sensor_name) .. " clicked with the " .. tostring(mouse_button) ..
      " button at " .. tostring(mouse_x) .. ", " .. tostring(mouse_y) .. "\r\n")
  local status = VornUI.GetUIObject("demo.status")
  if status:IsValid() then
    local button = VornUI.GetUIObject(sensor_name)
    status.text = "Clicked " .. (button:IsValid() and button.text or tostring(sensor_name))
  end
end)
