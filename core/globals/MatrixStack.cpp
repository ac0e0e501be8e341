/*
 * Reads or replaces the top matrix, with one shared identity standing in while the stack is empty.
 */
#include "core/globals/MatrixStack.h"

namespace VornEngine
{

const Matrix4& MatrixStack::Top() const
{
    static const Matrix4 identity = Matrix4::Identity();
    return m_stack.empty() ? identity : m_stack.back();
}

void MatrixStack::SetTop(const Matrix4& m)
{
    if (m_stack.empty())
        m_stack.push_back(m);
    else
        m_stack.back() = m;
}

} // namespace VornEngine
