#pragma once

namespace VornEngine
{

class CVornXModel;
class VornXEntity;

// Makes the asset manager's VornX entities load their models through CVornXSerializer: names
// ending in ".x" (case-sensitive) are read as VornX .X files; other names would be binary
// skeletal models, which are logged as not available. Safe to call more than once.
void RegisterVornXLoader();

// The entity's model, loaded on first use (VornXEntity::GetModel); null when it did not load.
CVornXModel* GetVornXModel(VornXEntity& entity);

} // namespace VornEngine
