#pragma once

// What the plain GL loops of the render benchmarks share: one linked program, a vertex array
// with the mesh's vertex and index buffers bound, and a texture as the draw target, as the
// layer's back buffer is. The loops set their attribute pointers themselves.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace VornBench
{

class CPlainGLMesh
{
public:
    CPlainGLMesh(const char* vertexSource, const char* fragmentSource, const void* vertices,
                 size_t vertexBytes, const uint16_t* indices, size_t indexCount, int targetSize)
    {
        m_program = glCreateProgram();
        m_shaders[0] = Compile(GL_VERTEX_SHADER, vertexSource);
        m_shaders[1] = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        glAttachShader(m_program, m_shaders[0]);
        glAttachShader(m_program, m_shaders[1]);
        glLinkProgram(m_program);
        glUseProgram(m_program);
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * 2), indices,
                     GL_STATIC_DRAW);
        glGenTextures(1, &m_target);
        glBindTexture(GL_TEXTURE_2D, m_target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetSize, targetSize, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target,
                               0);
        glViewport(0, 0, targetSize, targetSize);
        glBindTexture(GL_TEXTURE_2D, 0); // never sampled while drawn into
    }
    ~CPlainGLMesh()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_fbo);
        glDeleteTextures(1, &m_target);
        glDeleteBuffers(2, m_buffers);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteShader(m_shaders[0]);
        glDeleteShader(m_shaders[1]);
        glDeleteProgram(m_program);
    }
    CPlainGLMesh(const CPlainGLMesh&) = delete;
    CPlainGLMesh& operator=(const CPlainGLMesh&) = delete;

    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
    static GLuint Compile(GLenum type, const char* text)
    {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        return s;
    }

    GLuint m_program = 0, m_shaders[2] = {}, m_vao = 0, m_buffers[2] = {}, m_target = 0, m_fbo = 0;
};

} // namespace VornBench
