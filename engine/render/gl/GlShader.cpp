/*
 * Turns GLSL source into a linked program and answers uniform lookups from a cache. Build compiles
 * the vertex stage, then the fragment stage, then links, and stops at the first failure with the
 * driver's log in the caller's error string. The stage objects live only inside Build; the program
 * belongs to the returned object and goes with it, so the OpenGL context must still be current
 * when that is destroyed.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero, and 0 means no log; one zeroed byte at the least
  // keeps log.data() a valid, possibly empty, string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                          std::string& error) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vertex) {
    error = "the " + name + " vertex shader does not compile: " + log;
    return nullptr;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fragment) {
    glDeleteShader(vertex);
    error = "the " + name + " fragment shader does not compile: " + log;
    return nullptr;
  }
  std::unique_ptr<GlShader> shader(new GlShader());
  shader->program_ = glCreateProgram();
  glAttachShader(shader->program_, vertex);
  glAttachShader(shader->program_, fragment);
  glLinkProgram(shader->program_);
  // A shader still attached to a program is only marked for deletion, so the link result stays
  // usable and the stages go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(shader->program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "the " + name + " shader does not link: " + InfoLog(shader->program_, true);
    // The program is already held by the unique_ptr, so returning here deletes it too.
    return nullptr;
  }
  return shader;
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

GLint GlShader::Uniform(const char* name) {
  if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A name the program doesn't use gives -1, which is cached as well; glUniform calls ignore that
  // location.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
