#version 330 core
// Positions arrive in normalised device coordinates already.
in vec3 position;

void main()
{
    gl_Position = vec4(position, 1.0);
}
