#pragma once

// The GUI's event ids: input, control notifications and script bindings all speak them, and
// configuration and scripts name them by their EM_* names. The numbers are stored in saved
// bindings, so they never change.

namespace VornEngine
{

// Event bindings have room for ids 0 to 511; the table uses 0 to 284.
constexpr int EVENT_ID_COUNT = 512;

// Every EM_* name in id order: X(name) takes the next id, X_AT(name, id) starts at id. The
// enum and the name table are both made from this one list.
#define VORN_GUI_EVENT_IDS(X, X_AT)                                                                \
    X_AT(EM_NONE, 0)                                                                               \
    X(EM_PL_FORWARD)                                                                               \
    X(EM_PL_BACKWARD)                                                                              \
    X(EM_PL_LEFT)                                                                                  \
    X(EM_PL_RIGHT)                                                                                 \
    X(EM_PL_SHIFTLEFT)                                                                             \
    X(EM_PL_SHIFTRIGHT)                                                                            \
    X(EM_PL_JUMP)                                                                                  \
    X(EM_PL_CROUCH)                                                                                \
    X_AT(EM_CAM_LOCK, 20)                                                                          \
    X(EM_CAM_RESET)                                                                                \
    X_AT(EM_CAM_FORWARD, 26)                                                                       \
    X(EM_CAM_BACKWARD)                                                                             \
    X(EM_CAM_LEFT)                                                                                 \
    X(EM_CAM_RIGHT)                                                                                \
    X(EM_CAM_SHIFTLEFT)                                                                            \
    X(EM_CAM_SHIFTRIGHT)                                                                           \
    X_AT(EM_CTRL_CHANGE, 39)                                                                       \
    X(EM_CTRL_MODIFY)                                                                              \
    X(EM_CTRL_CHAR)                                                                                \
    X(EM_CTRL_KEYDOWN)                                                                             \
    X(EM_CTRL_KEYUP)                                                                               \
    X(EM_CTRL_HOLDKEY)                                                                             \
    X(EM_CTRL_SELECT)                                                                              \
    X(EM_CTRL_FOCUSIN)                                                                             \
    X(EM_CTRL_FOCUSOUT)                                                                            \
    X(EM_CTRL_FRAMEMOVE)                                                                           \
    X(EM_CTRL_UPDATEKEY)                                                                           \
    X(EM_CTRL_CAPTUREMOUSE)                                                                        \
    X(EM_CTRL_RELEASEMOUSE)                                                                        \
    X(EM_CTRL_NEXTKEYFOCUS)                                                                        \
    X_AT(EM_BTN_DOWN, 53)                                                                          \
    X(EM_BTN_UP)                                                                                   \
    X(EM_BTN_CLICK)                                                                                \
    X_AT(EM_SB_ACTIONEND, 56)                                                                      \
    X(EM_SB_ACTIONBEGIN)                                                                           \
    X(EM_SB_PAGEDOWN)                                                                              \
    X(EM_SB_PAGEUP)                                                                                \
    X(EM_SB_STEPDOWN)                                                                              \
    X(EM_SB_STEPUP)                                                                                \
    X(EM_SB_SCROLL)                                                                                \
    X_AT(EM_EB_SELECTSTART, 63)                                                                    \
    X(EM_EB_SELECTEND)                                                                             \
    X(EM_EB_SELECTALL)                                                                             \
    X(EM_IME_SELECT)                                                                               \
    X_AT(EM_LB_ACTIONEND, 67)                                                                      \
    X(EM_LB_ACTIONBEGIN)                                                                           \
    X_AT(EM_SL_ACTIONBEGIN, 69)                                                                    \
    X(EM_SL_ACTIONEND)                                                                             \
    X(EM_SL_CHANGEVALUE)                                                                           \
    X_AT(EM_CV_ROTATEBEGIN, 72)                                                                    \
    X(EM_CV_ROTATEEND)                                                                             \
    X(EM_CV_PANBEGIN)                                                                              \
    X(EM_CV_PANEND)                                                                                \
    X_AT(EM_KEY_BACKSPACE, 76)                                                                     \
    X(EM_KEY_TAB)                                                                                  \
    X(EM_KEY_RETURN)                                                                               \
    X(EM_KEY_SHIFT)                                                                                \
    X(EM_KEY_CONTROL)                                                                              \
    X(EM_KEY_ALT)                                                                                  \
    X(EM_KEY_PAUSE)                                                                                \
    X(EM_KEY_CAPSLOCK)                                                                             \
    X(EM_KEY_ESCAPE)                                                                               \
    X(EM_KEY_SPACE)                                                                                \
    X(EM_KEY_PAGE_DOWN)                                                                            \
    X(EM_KEY_PAGE_UP)                                                                              \
    X(EM_KEY_END)                                                                                  \
    X(EM_KEY_HOME)                                                                                 \
    X(EM_KEY_LEFT)                                                                                 \
    X(EM_KEY_UP)                                                                                   \
    X(EM_KEY_RIGHT)                                                                                \
    X(EM_KEY_DOWN)                                                                                 \
    X(EM_KEY_PRINT)                                                                                \
    X(EM_KEY_INSERT)                                                                               \
    X(EM_KEY_DELETE)                                                                               \
    X(EM_KEY_HELP)                                                                                 \
    X(EM_KEY_WIN_WINDOW)                                                                           \
    X(EM_KEY_WIN_LWINDOW)                                                                          \
    X(EM_KEY_WIN_RWINDOW)                                                                          \
    X(EM_KEY_WIN_APPS)                                                                             \
    X(EM_KEY_NUMPAD_BEGIN)                                                                         \
    X_AT(EM_KEY_NUMPAD0, 102)                                                                      \
    X(EM_KEY_UPNUMPAD0)                                                                            \
    X(EM_KEY_NUMPAD1)                                                                              \
    X(EM_KEY_UPNUMPAD1)                                                                            \
    X(EM_KEY_NUMPAD2)                                                                              \
    X(EM_KEY_UPNUMPAD2)                                                                            \
    X(EM_KEY_NUMPAD3)                                                                              \
    X(EM_KEY_UPNUMPAD3)                                                                            \
    X(EM_KEY_NUMPAD4)                                                                              \
    X(EM_KEY_UPNUMPAD4)                                                                            \
    X(EM_KEY_NUMPAD5)                                                                              \
    X(EM_KEY_UPNUMPAD5)                                                                            \
    X(EM_KEY_NUMPAD6)                                                                              \
    X(EM_KEY_UPNUMPAD6)                                                                            \
    X(EM_KEY_NUMPAD7)                                                                              \
    X(EM_KEY_UPNUMPAD7)                                                                            \
    X(EM_KEY_NUMPAD8)                                                                              \
    X(EM_KEY_UPNUMPAD8)                                                                            \
    X(EM_KEY_NUMPAD9)                                                                              \
    X(EM_KEY_UPNUMPAD9)                                                                            \
    X(EM_KEY_MULTIPLY)                                                                             \
    X(EM_KEY_ADD)                                                                                  \
    X(EM_KEY_SEPARATOR)                                                                            \
    X(EM_KEY_SUBTRACT)                                                                             \
    X(EM_KEY_DECIMAL)                                                                              \
    X(EM_KEY_UPDECIMAL)                                                                            \
    X(EM_KEY_DIVIDE)                                                                               \
    X(EM_KEY_NUMPADENTER)                                                                          \
    X(EM_KEY_NUMPADEQUALS)                                                                         \
    X_AT(EM_KEY_F1, 131)                                                                           \
    X(EM_KEY_F2)                                                                                   \
    X(EM_KEY_F3)                                                                                   \
    X(EM_KEY_F4)                                                                                   \
    X(EM_KEY_F5)                                                                                   \
    X(EM_KEY_F6)                                                                                   \
    X(EM_KEY_F7)                                                                                   \
    X(EM_KEY_F8)                                                                                   \
    X(EM_KEY_F9)                                                                                   \
    X(EM_KEY_F10)                                                                                  \
    X(EM_KEY_F11)                                                                                  \
    X(EM_KEY_F12)                                                                                  \
    X(EM_KEY_F13)                                                                                  \
    X(EM_KEY_F14)                                                                                  \
    X(EM_KEY_F15)                                                                                  \
    X(EM_KEY_NUMLOCK)                                                                              \
    X(EM_KEY_SCROLLLOCK)                                                                           \
    X(EM_KEY_LSHIFT)                                                                               \
    X(EM_KEY_RSHIFT)                                                                               \
    X(EM_KEY_LCONTROL)                                                                             \
    X(EM_KEY_RCONTROL)                                                                             \
    X(EM_KEY_LALT)                                                                                 \
    X(EM_KEY_RALT)                                                                                 \
    X_AT(EM_KEY_TILDE, 154)                                                                        \
    X(EM_KEY_UPTILDE)                                                                              \
    X(EM_KEY_MINUS)                                                                                \
    X(EM_KEY_UPMINUS)                                                                              \
    X(EM_KEY_EQUALS)                                                                               \
    X(EM_KEY_UPEQUALS)                                                                             \
    X(EM_KEY_LBRACKET)                                                                             \
    X(EM_KEY_UPLBRACKET)                                                                           \
    X(EM_KEY_RBRACKET)                                                                             \
    X(EM_KEY_UPRBRACKET)                                                                           \
    X(EM_KEY_BACKSLASH)                                                                            \
    X(EM_KEY_UPBACKSLASH)                                                                          \
    X(EM_KEY_SEMICOLON)                                                                            \
    X(EM_KEY_UPSEMICOLON)                                                                          \
    X(EM_KEY_APOSTROPHE)                                                                           \
    X(EM_KEY_UPAPOSTROPHE)                                                                         \
    X(EM_KEY_GRAVE)                                                                                \
    X(EM_KEY_UPGRAVE)                                                                              \
    X(EM_KEY_COMMA)                                                                                \
    X(EM_KEY_UPCOMMA)                                                                              \
    X(EM_KEY_PERIOD)                                                                               \
    X(EM_KEY_UPPERIOD)                                                                             \
    X(EM_KEY_SLASH)                                                                                \
    X(EM_KEY_UPSLASH)                                                                              \
    X(EM_KEY_0)                                                                                    \
    X(EM_KEY_UP0)                                                                                  \
    X(EM_KEY_1)                                                                                    \
    X(EM_KEY_UP1)                                                                                  \
    X(EM_KEY_2)                                                                                    \
    X(EM_KEY_UP2)                                                                                  \
    X(EM_KEY_3)                                                                                    \
    X(EM_KEY_UP3)                                                                                  \
    X(EM_KEY_4)                                                                                    \
    X(EM_KEY_UP4)                                                                                  \
    X(EM_KEY_5)                                                                                    \
    X(EM_KEY_UP5)                                                                                  \
    X(EM_KEY_6)                                                                                    \
    X(EM_KEY_UP6)                                                                                  \
    X(EM_KEY_7)                                                                                    \
    X(EM_KEY_UP7)                                                                                  \
    X(EM_KEY_8)                                                                                    \
    X(EM_KEY_UP8)                                                                                  \
    X(EM_KEY_9)                                                                                    \
    X(EM_KEY_UP9)                                                                                  \
    X(EM_KEY_Z)                                                                                    \
    X(EM_KEY_UPZ)                                                                                  \
    X(EM_KEY_Y)                                                                                    \
    X(EM_KEY_UPY)                                                                                  \
    X(EM_KEY_X)                                                                                    \
    X(EM_KEY_UPX)                                                                                  \
    X(EM_KEY_W)                                                                                    \
    X(EM_KEY_UPW)                                                                                  \
    X(EM_KEY_V)                                                                                    \
    X(EM_KEY_UPV)                                                                                  \
    X(EM_KEY_U)                                                                                    \
    X(EM_KEY_UPU)                                                                                  \
    X(EM_KEY_T)                                                                                    \
    X(EM_KEY_UPT)                                                                                  \
    X(EM_KEY_S)                                                                                    \
    X(EM_KEY_UPS)                                                                                  \
    X(EM_KEY_R)                                                                                    \
    X(EM_KEY_UPR)                                                                                  \
    X(EM_KEY_Q)                                                                                    \
    X(EM_KEY_UPQ)                                                                                  \
    X(EM_KEY_P)                                                                                    \
    X(EM_KEY_UPP)                                                                                  \
    X(EM_KEY_O)                                                                                    \
    X(EM_KEY_UPO)                                                                                  \
    X(EM_KEY_N)                                                                                    \
    X(EM_KEY_UPN)                                                                                  \
    X(EM_KEY_M)                                                                                    \
    X(EM_KEY_UPM)                                                                                  \
    X(EM_KEY_L)                                                                                    \
    X(EM_KEY_UPL)                                                                                  \
    X(EM_KEY_K)                                                                                    \
    X(EM_KEY_UPK)                                                                                  \
    X(EM_KEY_J)                                                                                    \
    X(EM_KEY_UPJ)                                                                                  \
    X(EM_KEY_I)                                                                                    \
    X(EM_KEY_UPI)                                                                                  \
    X(EM_KEY_H)                                                                                    \
    X(EM_KEY_UPH)                                                                                  \
    X(EM_KEY_G)                                                                                    \
    X(EM_KEY_UPG)                                                                                  \
    X(EM_KEY_F)                                                                                    \
    X(EM_KEY_UPF)                                                                                  \
    X(EM_KEY_E)                                                                                    \
    X(EM_KEY_UPE)                                                                                  \
    X(EM_KEY_D)                                                                                    \
    X(EM_KEY_UPD)                                                                                  \
    X(EM_KEY_C)                                                                                    \
    X(EM_KEY_UPC)                                                                                  \
    X(EM_KEY_B)                                                                                    \
    X(EM_KEY_UPB)                                                                                  \
    X(EM_KEY_A)                                                                                    \
    X(EM_KEY_UPA)                                                                                  \
    X_AT(EM_KEY, 250)                                                                              \
    X_AT(EM_MOUSE_LEFTDOWN, 251)                                                                   \
    X(EM_MOUSE_LEFTUP)                                                                             \
    X(EM_MOUSE_LEFTCLICK)                                                                          \
    X(EM_MOUSE_LEFTDBCLICK)                                                                        \
    X(EM_MOUSE_RIGHTDOWN)                                                                          \
    X(EM_MOUSE_RIGHTUP)                                                                            \
    X(EM_MOUSE_RIGHTCLICK)                                                                         \
    X(EM_MOUSE_RIGHTDBCLICK)                                                                       \
    X(EM_MOUSE_MIDDLEDOWN)                                                                         \
    X(EM_MOUSE_MIDDLEUP)                                                                           \
    X(EM_MOUSE_MIDDLECLICK)                                                                        \
    X(EM_MOUSE_MIDDLEDBCLICK)                                                                      \
    X(EM_MOUSE_LEFTDRAGBEGIN)                                                                      \
    X(EM_MOUSE_LEFTDRAGEND)                                                                        \
    X(EM_MOUSE_RIGHTDRAGBEGIN)                                                                     \
    X(EM_MOUSE_RIGHTDRAGEND)                                                                       \
    X(EM_MOUSE_MIDDLEDRAGBEGIN)                                                                    \
    X(EM_MOUSE_MIDDLEDRAGEND)                                                                      \
    X(EM_MOUSE_DRAGBEGIN)                                                                          \
    X(EM_MOUSE_DRAGOVER)                                                                           \
    X(EM_MOUSE_DRAGEND)                                                                            \
    X(EM_MOUSE_MOVE)                                                                               \
    X(EM_MOUSE_HOVER)                                                                              \
    X(EM_MOUSE_WHEEL)                                                                              \
    X(EM_MOUSE_ENTER)                                                                              \
    X(EM_MOUSE_LEAVE)                                                                              \
    X(EM_MOUSE_DOWN)                                                                               \
    X(EM_MOUSE_UP)                                                                                 \
    X(EM_MOUSE_CLICK)                                                                              \
    X(EM_MOUSE_DBCLICK)                                                                            \
    X(EM_MOUSE_LEFT)                                                                               \
    X(EM_MOUSE_RIGHT)                                                                              \
    X(EM_MOUSE_MIDDLE)                                                                             \
    X(EM_MOUSE)

enum EventId : int
{
#define VORN_EVENT_ID(name) name,
#define VORN_EVENT_ID_AT(name, id) name = id,
    VORN_GUI_EVENT_IDS(VORN_EVENT_ID, VORN_EVENT_ID_AT)
#undef VORN_EVENT_ID
#undef VORN_EVENT_ID_AT
};

static_assert(EM_KEY_UPA == 249 && EM_MOUSE == 284 && EM_KEY_RALT == 153 &&
                  EM_KEY_NUMPADEQUALS == 130 && EM_KEY_UPNUMPAD9 == 121,
              "the event ids are fixed numbers");

} // namespace VornEngine
