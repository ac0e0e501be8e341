#include "scripting/gui/VornUIObjectEdit.h"

#include "gui/edit/GUIEditBox.h"
#include "platform/log/OutputLog.h"

namespace VornScripting
{

using namespace VornEngine;

namespace
{

bool IsEditKind(const CGUIBase* control)
{
    return control->IsType(TYPE_GUIEDITBOX) || control->IsType(TYPE_GUIIMEEDITBOX);
}

// The edit box behind the handle; null (with the warning for another kind) otherwise.
CGUIEditBox* EditBox(const VornUIObject& object, const char* method)
{
    CGUIBase* control = object.Get();
    if (!control)
        return nullptr;
    if (IsEditKind(control))
        return dynamic_cast<CGUIEditBox*>(control);
    WriteLogText(
        (std::string("warning: method ") + method + "() is only valid on edit box control.\r\n")
            .c_str());
    return nullptr;
}

// The edit box for the "readonly" row; null with its kind message otherwise.
CGUIEditBox* ReadOnlyTarget(const VornUIObject& object)
{
    CGUIBase* control = object.Get();
    if (!control)
        return nullptr;
    if (IsEditKind(control))
        return dynamic_cast<CGUIEditBox*>(control);
    LogKindMessage(control, " does not support property readonly.");
    return nullptr;
}

} // namespace

std::string GetPasswordChar(const VornUIObject& object)
{
    CGUIBase* control = object.Get();
    auto* box =
        control && control->IsType(TYPE_GUIEDITBOX) ? dynamic_cast<CGUIEditBox*>(control) : nullptr;
    if (!box || !box->GetPasswordChar())
        return std::string();
    return std::string(1, box->GetPasswordChar());
}

void SetPasswordChar(const VornUIObject& object, const char* text)
{
    CGUIBase* control = object.Get();
    if (auto* box = control && control->IsType(TYPE_GUIEDITBOX)
                        ? dynamic_cast<CGUIEditBox*>(control)
                        : nullptr)
        box->SetPasswordChar(text ? text[0] : 0);
}

bool GetReadOnly(const VornUIObject& object)
{
    CGUIEditBox* box = ReadOnlyTarget(object);
    return box && box->GetReadOnly();
}

void SetReadOnly(const VornUIObject& object, bool on)
{
    if (CGUIEditBox* box = ReadOnlyTarget(object))
        box->SetReadOnly(on);
}

bool GetIsModified(const VornUIObject& object)
{
    CGUIBase* control = object.Get();
    auto* box = control && IsEditKind(control) ? dynamic_cast<CGUIEditBox*>(control) : nullptr;
    return box && box->IsModified();
}

int GetFirstVisibleCharIndex(const VornUIObject& object)
{
    CGUIEditBox* box = EditBox(object, "GetFirstVisibleCharIndex");
    return box ? box->GetFirstVisibleCharIndex() : -1;
}

int GetCaretPosition(const VornUIObject& object)
{
    CGUIEditBox* box = EditBox(object, "GetCaretPosition");
    return box ? box->GetCaretPosition() : -1;
}

void SetCaretPosition(const VornUIObject& object, int index)
{
    if (CGUIEditBox* box = EditBox(object, "SetCaretPosition"))
        box->SetCaretPosition(index);
}

int GetTextSize(const VornUIObject& object)
{
    CGUIEditBox* box = EditBox(object, "GetTextSize");
    return box ? box->GetTextSize() : -1;
}

void XYtoCP(const VornUIObject& object, int x, int y, int& index, int& trail)
{
    index = 0;
    trail = 0;
    bool trailing = false;
    if (CGUIEditBox* box = EditBox(object, "XYtoCP"))
        box->XYtoCP(x, y, index, trailing);
    trail = trailing ? 1 : 0;
}

void CPtoXY(const VornUIObject& object, int index, bool trail, int& x, int& y)
{
    x = 0;
    y = 0;
    if (CGUIEditBox* box = EditBox(object, "CPtoXY"))
        box->CPtoXY(index, trail, x, y);
}

int GetNextWordPos(const VornUIObject& object, int index)
{
    CGUIEditBox* box = EditBox(object, "GetNextWordPos");
    return box ? box->GetNextWordPos(index) : index;
}

int GetPriorWordPos(const VornUIObject& object, int index)
{
    CGUIEditBox* box = EditBox(object, "GetPriorWordPos");
    return box ? box->GetPriorWordPos(index) : index;
}

} // namespace VornScripting
