#version 330 core
// Plain copy, stretched over u_resolution: the scaling comes from the sampler.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;

out vec4 color;

void main()
{
    color = vec4(texture(u_texture1, gl_FragCoord.xy / u_resolution).rgb, 1.0);
}
