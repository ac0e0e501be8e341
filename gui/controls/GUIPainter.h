#pragma once

// A container that draws nothing: its children keep their layout, input and script output, but
// neither it nor its children are drawn by it.

#include "gui/controls/GUIContainer.h"

namespace VornEngine
{

class CGUIPainter : public CGUIContainer
{
public:
    CTypedObject* Clone() const override;
    const CTypeDescriptor* GetType() const override;
    int Render(GUIRenderState&, float) override { return 0; }
    int RestoreDeviceObjects(IRenderDevice*) override { return 0; }
};

} // namespace VornEngine
