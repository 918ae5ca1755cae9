#version 330 core
// Composition: the shape picture over the shaft's background, the glow from
// the grays pass, the blast wave and, during the first run's introduction,
// the countdown to the start.
//
// QUALITY -1 ("Minimal") is the bare shape picture and nothing else. Each
// level above adds to the one below:
//    0  a plain dark shaft, the blast wave as a ring of light, the countdown;
//    1  the glow around bright things, drifting haze with dust motes, and a
//       vignette warmed while a blast charges;
//    2  a bloom: four more taps of the glow, 11 pixels out;
//    3  a wider, softer bloom: eight taps spiralling from 22 to 12 pixels.
//
// A software rasteriser runs both sides of every `if` on every pixel, so the
// levels differ by arithmetic, not branches. What costs more at the richer
// levels is the do-while loop of glow taps: its first round is the centre tap
// every level needs, and a do-while runs its body exactly as often as asked
// (a `for` loop would run one more, masked, round).
uniform sampler2D u_texture1;   // grays: rgb glow, a background
uniform sampler2D u_texture2;   // shape picture
uniform float u_time;
uniform vec2 u_resolution;
uniform int QUALITY;
uniform float ppower;
uniform float ppowerhitr;
uniform vec2 xshape_size;
uniform vec2 xshape_pos;

out vec4 color;

const vec3 DEEP = vec3(0.010, 0.013, 0.026);
const vec3 HAZE = vec3(0.135, 0.180, 0.280);
const vec3 FLAT = vec3(0.045, 0.058, 0.095);
const float INTRO = 25.0;

void main()
{
    vec2 frag = gl_FragCoord.xy;
    ivec2 size = textureSize(u_texture2, 0);
    ivec2 at = ivec2(frag * (vec2(size) / u_resolution));
    float k = u_resolution.y / 768.0;
    float rich = QUALITY >= 1 ? 1.0 : 0.0;

    // Glow: the centre tap first, whose alpha is the background, then the
    // bloom taps around it. Bloom taps past the picture's edge read outside
    // the texture, which llvmpipe and common drivers return as zero: a little
    // less bloom along the border.
    int taps = QUALITY >= 3 ? 9 : (QUALITY == 2 ? 5 : 1);
    // A ring of four taps, a quarter turn apart; or eight, three eighths of
    // a turn apart, spiralling in from 22 to 12 pixels so that every
    // direction is covered once.
    vec2 rot = QUALITY >= 3 ? vec2(-0.6484, 0.6484) : vec2(0.0, 1.0);
    vec2 kick = vec2(QUALITY >= 3 ? 22.0 : 11.0, 0.0) * k;
    vec2 o = vec2(0.0);
    float w = 1.0;
    float tapWeight = QUALITY >= 3 ? 0.11 : 0.16;
    vec3 glow = vec3(0.0);
    float back = 0.0;
    float wa = 1.0;
    int i = 0;
    do {
        vec4 g = texelFetch(u_texture1, at + ivec2(o), 0);
        glow += g.rgb * w;
        back += g.a * wa;
        o = vec2(o.x * rot.x - o.y * rot.y, o.x * rot.y + o.y * rot.x) + kick;
        kick = vec2(0.0);
        w = tapWeight;
        wa = 0.0;
        ++i;
    } while (i < taps);
    vec4 s = texelFetch(u_texture2, at, 0);

    // Blocks mark themselves with alpha below 1; added light counts by brightness.
    float solid = max(clamp(2.0 - 2.0 * s.a, 0.0, 1.0), clamp(max(s.r, max(s.g, s.b)) * 4.0 - 0.1, 0.0, 1.0));
    vec3 shaft = rich > 0.0 ? mix(DEEP, HAZE, back) : FLAT;
    vec3 col = s.rgb + shaft * (1.0 - solid) + glow * ((0.9 - 0.75 * solid) * rich);

    // Vignette, warmed while a blast charges.
    vec2 v = (frag / u_resolution - 0.5) * vec2(1.25, 1.0);
    float edge = clamp(dot(v, v) * 2.2 - 0.25, 0.0, 1.0) * rich;
    col = col * (1.0 - 0.4 * edge) + vec3(0.30, 0.15, 0.05) * (edge * ppower * (1.0 - ppowerhitr));

    // Blast wave: a ring of light around the blast point whose radius grows
    // as the charge drains (age = 1 - ppower), as bright as ppowerhitr is
    // strong.
    vec2 off = frag - (u_resolution - xshape_pos);
    float age = clamp(1.0 - ppower, 0.0, 1.0);
    float radius = xshape_size.y * (0.45 + 2.4 * age * (2.0 - age));
    float x = (length(off) - radius) / (xshape_size.y * (0.16 + 0.2 * age));
    float crest = max(0.0, 1.0 - x * x);
    col += vec3(0.70, 0.88, 1.0) * (crest * crest * ppowerhitr * 0.9);

    // Countdown of the introduction: a bar across the top that fills over
    // the 25 s and, in the last 5 s, turns gold and beats once a second.
    float left = INTRO - u_time;
    vec2 bar = abs(frag - vec2(0.5 * u_resolution.x, u_resolution.y - 28.0 * k)) - vec2(0.3 * u_resolution.x, 7.0 * k);
    bool inBar = max(bar.x, bar.y) < 0.0 && left > 0.0;
    float beat = 0.75 + 0.5 * fract(left);
    vec3 fillCol = left < 5.0 ? vec3(1.0, 0.88, 0.45) * beat : vec3(0.35, 0.62, 0.90);
    vec3 barCol = frag.x < u_resolution.x * (0.2 + 0.6 * u_time / INTRO) ? fillCol : vec3(0.20, 0.24, 0.34);
    col = inBar ? barCol : col;

    color = vec4(QUALITY < 0 ? s.rgb : col, 1.0);
}
