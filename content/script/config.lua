-- The configuration store (CICConfigManager) runs this file at start-up. The demo maps the
-- left button onto the scroll bar's, the list box's and the slider's own actions.
local function map(item, pairs)
  for _, pair in ipairs(pairs) do
    Config.AppendTextValue(item, pair[1])
    Config.AppendTextValue(item, pair[2])
  end
end
map("GUI_scrollbar_control_mapping", {{"EM_MOUSE_LEFTDOWN", "EM_SB_ACTIONBEGIN"},
  {"EM_MOUSE_LEFTUP", "EM_SB_ACTIONEND"}})
map("GUI_listbox_control_mapping", {{"EM_MOUSE_LEFTDOWN", "EM_LB_ACTIONBEGIN"},
  {"EM_MOUSE_LEFTUP", "EM_LB_ACTIONEND"}, {"EM_MOUSE_LEFTCLICK", "EM_LB_ACTIONEND"}})
map("GUI_slider_control_mapping", {{"EM_MOUSE_LEFTDOWN", "EM_SL_ACTIONBEGIN"},
  {"EM_MOUSE_LEFTUP", "EM_SL_ACTIONEND"}})
