#version 330 core
// Reads the shape picture and writes two layers for the composition:
// rgb = the coloured glow of bright things, a = the shaft's background
// brightness (haze and dust motes). Solid blocks (alpha 0) do not glow,
// glowing blocks (alpha 0.5) glow at half weight, everything else in full.
//
// Every operation here runs on every pixel of every frame on a software
// rasteriser, so the pass is kept to five single-texel taps and a handful of
// arithmetic for the background.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;
uniform float u_time;

out vec4 color;

void main()
{
    ivec2 size = textureSize(u_texture1, 0);
    float k = u_resolution.y / 768.0;
    // Taps reach 6 pixels (at 768 rows) out; the centre is kept that far from
    // the edges so that no tap leaves the picture.
    ivec2 a = ivec2(vec2(6.0, 2.0) * k + 0.5);
    ivec2 b = ivec2(-a.y, a.x);
    ivec2 at = clamp(ivec2(gl_FragCoord.xy * (vec2(size) / u_resolution)), a.xx, size - 1 - a.xx);

    vec4 c = texelFetch(u_texture1, at, 0);
    vec4 c1 = texelFetch(u_texture1, at + a, 0);
    vec4 c2 = texelFetch(u_texture1, at - a, 0);
    vec4 c3 = texelFetch(u_texture1, at + b, 0);
    vec4 c4 = texelFetch(u_texture1, at - b, 0);
    vec3 glow = c.rgb * (c.a * 0.36) + c1.rgb * (c1.a * 0.16) + c2.rgb * (c2.a * 0.16)
              + c3.rgb * (c3.a * 0.16) + c4.rgb * (c4.a * 0.16);

    // Background: two slow crossing ripples of haze brightening toward the top
    // of the shaft, and motes rising through it, one in some cells.
    vec2 p = gl_FragCoord.xy / u_resolution.y;
    float h1 = abs(fract(p.x * 0.9 + p.y * 0.6 + u_time * 0.011) - 0.5);
    float h2 = abs(fract(p.y * 1.3 - p.x * 0.5 - u_time * 0.017) - 0.5);
    float haze = (h1 + h2) * (0.55 + 0.5 * p.y);
    vec2 cell = p * 17.0 - vec2(0.0, u_time * 0.3);
    vec2 id = floor(cell);
    float h = fract(52.98 * fract(dot(id, vec2(0.0671, 0.00584))));
    vec2 m = cell - id - 0.25 - 0.5 * vec2(h, fract(h * 7.0));
    float mote = max(0.0, 0.9 - dot(m, m) * 60.0) * step(0.8, fract(h * 41.7));

    color = vec4(glow, haze + mote);
}
