#version 330 core
// Loaded with the others but never drawn with: a flat dark gradient.
uniform vec2 u_resolution;

out vec4 color;

void main()
{
    vec2 uv = gl_FragCoord.xy / u_resolution;
    color = vec4(vec3(0.02, 0.03, 0.05) * (0.5 + 0.5 * uv.y), 1.0);
}
