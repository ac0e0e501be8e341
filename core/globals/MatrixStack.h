#pragma once

#include <deque>

#include "platform/math/Matrix4.h"

namespace VornEngine
{

// A stack of matrices (world, view or projection). The top of an empty stack is the identity.
class MatrixStack
{
public:
    void Push(const Matrix4& m) { m_stack.push_back(m); }
    // Popping the last entry leaves the stack empty and usable; popping an empty one does nothing.
    void Pop()
    {
        if (!m_stack.empty())
            m_stack.pop_back();
    }
    const Matrix4& Top() const;
    // Replaces the top, or pushes when the stack is empty.
    void SetTop(const Matrix4& m);
    bool Empty() const { return m_stack.empty(); }
    size_t Size() const { return m_stack.size(); }
    void Clear() { m_stack.clear(); }

private:
    std::deque<Matrix4> m_stack;
};

} // namespace VornEngine
