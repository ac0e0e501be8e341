#pragma once

// The edit-box rows of the control handle: the "PasswordChar", "readonly" and "ismodified"
// properties and the caret, measuring and word methods. Other kinds log a warning and give
// their neutral value.

#include "scripting/gui/VornUIObject.h"

namespace VornScripting
{

std::string GetPasswordChar(const VornUIObject& object);
void SetPasswordChar(const VornUIObject& object, const char* text);
bool GetReadOnly(const VornUIObject& object);
void SetReadOnly(const VornUIObject& object, bool on);
bool GetIsModified(const VornUIObject& object);
int GetFirstVisibleCharIndex(const VornUIObject& object);
int GetCaretPosition(const VornUIObject& object);
void SetCaretPosition(const VornUIObject& object, int index);
int GetTextSize(const VornUIObject& object);
void XYtoCP(const VornUIObject& object, int x, int y, int& index, int& trail);
void CPtoXY(const VornUIObject& object, int index, bool trail, int& x, int& y);
int GetNextWordPos(const VornUIObject& object, int index);
int GetPriorWordPos(const VornUIObject& object, int index);

} // namespace VornScripting
