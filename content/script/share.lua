-- Activated by the main loop's timer (and by VornGlobal's share activations) with a message.
KRT.this(function()
  local source = type(msg) == "table" and msg.source or "?"
  log("share: activated by " .. tostring(source) .. " after " ..
      tostring(VornGlobal.LoadObject("gameinterface.ticks")) .. " ticks\r\n")
end)
