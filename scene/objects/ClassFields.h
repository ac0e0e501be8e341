#pragma once

// The read-only "ClassID" and "ClassName" fields that several kinds register first.

namespace VornEngine
{

class CAttributeClass;

void AddClassFields(CAttributeClass* attributeClass, bool override);

} // namespace VornEngine
