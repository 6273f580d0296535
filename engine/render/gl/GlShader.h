#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

// A linked OpenGL program with its uniform locations looked up once.
class GlShader {
 public:
  // Nullptr and the compiler's log when a stage does not compile or link.
  static std::unique_ptr<GlShader> Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                         std::string& error);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  GLuint program() const { return program_; }

 private:
  GlShader() = default;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
