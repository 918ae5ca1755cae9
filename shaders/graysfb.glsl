#version 330 core
// The shaft's background for the composition: haze and dust motes, as a grey
// brightness from 0 to 1 (in every channel).
//
// Every operation here runs on every pixel of every frame on a software
// rasteriser, and the first texture tap of a pass costs more than the rest,
// so this pass reads no texture at all: the shape picture stays bound on
// unit 0, unread. Nothing blurs the picture either; loose objects, spawners
// and the ball paint their own soft rims.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;
uniform float u_time;

out vec4 color;

void main()
{
    // Background: two slow crossing ripples of haze brightening toward the top
    // of the shaft, and motes rising through it, one in some cells.
    vec2 p = gl_FragCoord.xy / u_resolution.y;
    float h1 = abs(fract(p.x * 0.9 + p.y * 0.6 + u_time * 0.011) - 0.5);
    float h2 = abs(fract(p.y * 1.3 - p.x * 0.5 - u_time * 0.017) - 0.5);
    float haze = (h1 + h2) * (0.55 + 0.5 * p.y);
    vec2 cell = p * 17.0 - vec2(0.0, u_time * 0.3);
    vec2 id = floor(cell);
    float h = fract(dot(id, vec2(0.618, 0.382)) * 7.3);
    vec2 m = cell - id - vec2(h, 1.0 - h) * 0.6 - 0.2;
    float mote = max(0.0, 0.9 - dot(m, m) * 60.0) * step(0.8, h);
    color = vec4(vec3(haze + mote), 1.0);
}
