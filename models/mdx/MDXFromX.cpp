#include "models/mdx/MDXModel.h"

namespace VornEngine
{

bool CMDXModel::LoadFromX(const std::string& /*file*/)
{
    return false;
}

} // namespace VornEngine
