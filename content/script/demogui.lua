-- Demo 02: the GUI. Activated by a control of the demo with its name in sensor_name: a button
-- with the mouse in mouse_button, mouse_x and mouse_y, the list box when a row is picked, the
-- slider when its value changes, an edit box on Enter; the Copy button shows the texts of the
-- edit box and the IME edit box.
KRT.this(function()
  local control = VornUI.GetUIObject(sensor_name)
  local status = VornUI.GetUIObject("demo.status")
  local text
  if control:IsValid() and control.type == "listbox" then
    text = "Picked " .. control.text
  elseif control:IsValid() and control.type == "slider" then
    text = "Value " .. control.value
  elseif control:IsValid() and (control.name == "demo.copy" or control.type == "editbox" or
      control.type == "imeeditbox") then
    text = "Typed " .. VornUI.GetUIObject("demo.edit").text .. " / " ..
      VornUI.GetUIObject("demo.ime").text
  else
    log("demogui: " .. tostring(sensor_name) .. " clicked with the " .. tostring(mouse_button) ..
        " button at " .. tostring(mouse_x) .. ", " .. tostring(mouse_y) .. "\r\n")
    text = "Clicked " .. (control:IsValid() and control.text or tostring(sensor_name))
  end
  log("demogui: " .. text .. "\r\n")
  if status:IsValid() then
    status.text = text
  end
end)
