// A control written as script text that recreates it, and the base prototype built from the
// configuration store.

#include "gui/controls/GUIBase.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/ScriptString.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/types/TypeDescriptor.h"
#include "infocenter/config/ICConfigManager.h"

namespace VornEngine
{

using VornInfoCenter::CICConfigManager;

// The word goes between the quotes of the creation call that ToScript writes, so changing one here
// changes what saved scripts ask for. It is a string literal, so the caller frees nothing. An id
// that is not listed gives an empty string and not null, which keeps the append in ToScript valid.
const char* CGUIBase::ScriptTypeName(int typeId)
{
    switch (typeId)
    {
    case TYPE_GUITEXT:
        return "text";
    case TYPE_GUIVIDEO:
        return "video";
    case TYPE_GUIBUTTON:
        return "button";
    case TYPE_GUIEDITBOX:
        return "editbox";
    case TYPE_GUIIMEEDITBOX:
        return "imeeditbox";
    case TYPE_GUISCROLLBAR:
        return "scrollbar";
    case TYPE_GUILISTBOX:
        return "listbox";
    case TYPE_GUIPAINTER:
        return "painter";
    case TYPE_GUISLIDER:
        return "slider";
    case TYPE_GUICANVAS:
        return "3dcanvas";
    case TYPE_GUICONTAINER:
        return "container";
    default:
        return "";
    }
}

// Appends to the end of out and leaves what it already holds. The text ends with the new control
// in the script variable __this, which the overrides in derived controls go on to use, so they
// must call this one first.
void CGUIBase::ToScript(std::string& out, int) const
{
    const CTypeDescriptor* type = GetType();
    const RenderRect& r = m_position.rect;
    const int alignment = m_position.Is3D() ? 0 : m_position.GetAlignment();
    // Alignments from ALIGN_MT to ALIGN_FI write right and bottom as stored; the others write a
    // width and a height. A rect of 10, 20, 110, 50 gives "10,20,110,50" in the first case and
    // "10,20,100,30" in the second.
    const bool raw = alignment >= ALIGN_MT && alignment <= ALIGN_FI;
    const char* alignmentName = CGUIPosition::AlignmentName(alignment);
    out += "__this=VornUI.CreateUIObject(\"";
    out += ScriptTypeName(type ? type->GetTypeId() : -1);
    out += "\",";
    AppendScriptString(out, m_name);
    out += ", \"";
    out += alignmentName ? alignmentName : "";
    out += "\",";
    out += std::to_string(r.left) + "," + std::to_string(r.top) + ",";
    out += std::to_string(raw ? r.right : r.right - r.left) + ",";
    out += std::to_string(raw ? r.bottom : r.bottom - r.top) + ");\n";
    if (!m_parent)
        return;
    const bool parentIsRoot = m_parent->IsType(TYPE_GUIROOT);
    const bool internalParent =
        CGUIContext::Get().GetInternalNamesMode() && m_parent->GetName().compare(0, 2, "__") == 0;
    // While the internal names mode is on, a parent whose name starts with two underscores counts
    // as the root, so the script does not look that name up.
    if (parentIsRoot || internalParent)
    {
        out += "__this:AttachToRoot();\n";
        return;
    }
    out += "__parent=VornUI.GetUIObject(";
    AppendScriptString(out, m_parent->GetName());
    out += ");__parent:AddChild(__this);\n";
}

namespace
{

// Reads the item's texts in pairs while both reads succeed.
template <class F> void ForEachPair(CICConfigManager* config, const char* item, F apply)
{
    int count = 0;
    if ((config->GetSize(item, &count)) < 0)
        return;
    for (int i = 0; i < count; i += 2)
    {
        std::string first, second;
        // A failed read ends the whole walk, and pairs applied before it stay applied. With 5
        // texts the third pass asks for index 5, past the count; if that read fails, the lone text
        // at index 4 is dropped.
        if ((config->GetTextValue(item, first, i)) < 0 ||
            (config->GetTextValue(item, second, i + 1)) < 0)
            return;
        apply(first, second);
    }
}

} // namespace

// Kept out of the unnamed namespace because the other controls' prototype builders call it with
// their own items. In each pair the first text is the event mapped from and the second the event
// mapped to.
void ReadControlMappings(CICConfigManager* config, const char* item, CEventBinding& binding)
{
    ForEachPair(config, item,
                [&binding](const std::string& from, const std::string& to)
                {
                    binding.MapEvent(CEventBinding::StringToEventID(from.c_str()),
                                     CEventBinding::StringToEventID(to.c_str()));
                });
}

// An item's name is prefix plus suffix, so "GUI_button_control" reads
// "GUI_button_control_visible". A setting changes only when its item can be read, so a prototype
// copied from another keeps the copied value for the rest. prefix must not be null.
void CGUIBase::ReadControlSettings(const char* prefix)
{
    CICConfigManager* config = CICConfigManager::GetInstance();
    if (!config)
        return;
    const std::string base = prefix;
    int value = 0;
    auto read = [&](const char* item)
    { return config->GetIntValue((base + item).c_str(), &value) >= 0; };
    if (read("_visible"))
        m_visible = value != 0;
    if (read("_enable"))
        m_enabled = value != 0;
    if (read("_canhasfocus"))
        m_canHaveFocus = value != 0;
    if (read("_receivedrag"))
        m_receiveDrag = value != 0;
    if (read("_candrag"))
        SetCandrag(value != 0);
    if (read("_lifetime"))
        m_lifeTime = value;
}

void CGUIBase::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* control = new CGUIBase();
    control->m_event = new CGUIEvent();
    control->m_event->SetOwner(control);
    control->m_resource = new CGUIResource();
    // Works on a copy, so the mappings added below do not change the default binding itself.
    CEventBinding binding(*CEventBinding::GetDefault());
    if (CICConfigManager* config = CICConfigManager::GetInstance())
    {
        ReadControlMappings(config, "GUI_basic_control_mapping", binding);
        ForEachPair(config, "GUI_basic_control_script",
                    [&binding](const std::string& event, const std::string& text)
                    {
                        const ScriptReference script = ScriptReference::FromText(text);
                        binding.MapEventToScript(CEventBinding::StringToEventID(event.c_str()),
                                                 &script);
                    });
    }
    control->ReadControlSettings("GUI_basic_control");
    control->m_event->GetBindingRef().Assign(CEventBindingRef(binding));
    // The registry is given the control before this function drops the reference that came with
    // new.
    registry.SetObject(kDefaultName, control);
    control->Release();
}

} // namespace VornEngine
