/*
 * Gives model code one named constant for each template id, so that objects in a .X file can be
 * told apart by GUID. The values have to agree with those in the template resource, since an id
 * that differs would no longer match its objects. Being inline, each constant is one object shared
 * by all sources that include the header.
 */
#pragma once

#include "platform/xfile/XGuid.h"

namespace VornEngine
{

// Ids of the VornX templates (the resource ":IDR_VORNXTEMPLATE") that model code looks for.
inline const XGuid kVornXHeaderId = XGuid::FromString("10000000-0000-0000-0000-123456789000");
// Differs from the header id in its second and third groups, not in the first.
inline const XGuid kVornXRefSectionId = XGuid::FromString("10000000-1234-0001-0000-123456789000");
inline const XGuid kVornXBodyId = XGuid::FromString("20000000-0000-0000-0000-123456789000");
// From here the first group counts up from 20000001 while the other groups stay as in the body id.
inline const XGuid kXVerticesId = XGuid::FromString("20000001-0000-0000-0000-123456789000");
inline const XGuid kXTexturesId = XGuid::FromString("20000002-0000-0000-0000-123456789000");
inline const XGuid kXAttachmentsId = XGuid::FromString("20000003-0000-0000-0000-123456789000");
inline const XGuid kXColorsId = XGuid::FromString("20000004-0000-0000-0000-123456789000");
inline const XGuid kXViewsId = XGuid::FromString("20000005-0000-0000-0000-123456789000");
inline const XGuid kXIndices0Id = XGuid::FromString("20000006-0000-0000-0000-123456789000");
inline const XGuid kXGeosetsId = XGuid::FromString("20000007-0000-0000-0000-123456789000");
inline const XGuid kXRenderPassId = XGuid::FromString("20000008-0000-0000-0000-123456789000");
inline const XGuid kXBonesId = XGuid::FromString("20000009-0000-0000-0000-123456789000");
inline const XGuid kXTexAnimsId = XGuid::FromString("2000000a-0000-0000-0000-123456789000");
inline const XGuid kXParticleEmittersId = XGuid::FromString("2000000b-0000-0000-0000-123456789000");
inline const XGuid kXRibbonEmittersId = XGuid::FromString("2000000c-0000-0000-0000-123456789000");
inline const XGuid kXCamerasId = XGuid::FromString("2000000d-0000-0000-0000-123456789000");
inline const XGuid kXLightsId = XGuid::FromString("2000000e-0000-0000-0000-123456789000");
inline const XGuid kXAnimationsId = XGuid::FromString("2000000f-0000-0000-0000-123456789000");
// The count is hexadecimal, so 20000010 follows 2000000f directly.
inline const XGuid kXDWORDArrayId = XGuid::FromString("20000010-0000-0000-0000-123456789000");
inline const XGuid kXTransparencyId = XGuid::FromString("20000011-0000-0000-0000-123456789000");

} // namespace VornEngine
