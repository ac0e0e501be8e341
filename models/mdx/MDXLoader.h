#pragma once

namespace VornEngine
{

// Makes the asset manager's MDX entities (LoadMultiAnimation) load their models as CMDXModel
// and give CMDXAnimInstance instances. Safe to call more than once.
void RegisterMdxLoader();

} // namespace VornEngine
