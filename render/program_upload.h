#pragma once
// Geometry uploads into one program's own vertex array; bind the program first.
#include "render/core/geometry.h"
#include "render/shader_program.h"

inline void uploadIndices(ShaderProgram& program, const IndexList& indices) {
  program.uploadAttrib("indices", static_cast<uint32_t>(indices.size()), 3, sizeof(uint32_t),
                       GL_UNSIGNED_INT, true, indices.data(), -1);
}

inline void uploadPositions(ShaderProgram& program, const VertexList& vertices) {
  program.uploadAttrib("position", static_cast<uint32_t>(vertices.size()), 3, sizeof(float), GL_FLOAT,
                       false, vertices.data(), -1);
}
