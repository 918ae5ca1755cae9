#version 330 core
// Composition: the shape picture over the shaft's background from the grays
// pass, and the blast wave.
//
// QUALITY -1 ("Minimal") is the bare shape picture and nothing else. Each
// level above adds to the one below:
//    0  a plain dark shaft and the blast wave as a ring of light;
//    1  drifting haze with dust motes, and a vignette warmed while a blast
//       charges;
//    2  glare (bright things bloom into white) and slanting shafts of light
//       from above in the haze;
//    3  colour grading: cool shadows, warm lights.
//
// A software rasteriser runs both sides of every `if` on every pixel, and a
// loop costs far more than its body, so the levels differ by a few
// operations weighted by the level, which every level pays for: the richer
// levels add only what costs next to nothing. Each operation here costs
// about a tenth of a millisecond per frame on two cores; the program is kept
// to two single-texel taps and about fifty operations.
uniform sampler2D u_texture1;   // grays: the background's brightness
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

void main()
{
    vec2 frag = gl_FragCoord.xy;
    float rich = QUALITY >= 1 ? 1.0 : 0.0;
    float richer = QUALITY >= 2 ? 1.0 : 0.0;
    float best = QUALITY >= 3 ? 1.0 : 0.0;

    // Both pictures have the render size: single-texel fetches suffice.
    ivec2 at = ivec2(frag * (vec2(textureSize(u_texture2, 0)) / u_resolution));
    vec4 s = texelFetch(u_texture2, at, 0);
    float back = texelFetch(u_texture1, at, 0).r;

    // Blocks mark themselves with alpha below 1; added light counts by brightness.
    float solid = max(clamp(2.0 - 2.0 * s.a, 0.0, 1.0), clamp(max(s.r, max(s.g, s.b)) * 4.0 - 0.1, 0.0, 1.0));
    vec2 uv = frag / u_resolution;
    float shafts = richer * max(0.0, abs(fract(uv.x * 2.6 + uv.y * 0.9) - 0.5) * 1.6 - 0.4) * uv.y;
    vec3 shaft = rich > 0.0 ? mix(DEEP, HAZE, back + shafts) : FLAT;
    vec3 col = s.rgb + shaft * (1.0 - solid);
    col += richer * 0.6 * col * col * col;

    // Vignette, warmed while a blast charges.
    vec2 v = (uv - 0.5) * vec2(1.25, 1.0);
    float edge = clamp(dot(v, v) * 2.2 - 0.25, 0.0, 1.0) * rich;
    col = col * (1.0 - 0.4 * edge) + vec3(0.30, 0.15, 0.05) * (edge * ppower * (1.0 - ppowerhitr));

    // Blast wave: a ring of light around the blast point whose radius grows
    // as the charge drains (age = 1 - ppower), as bright as ppowerhitr is
    // strong.
    vec2 off = frag - (u_resolution - xshape_pos);
    float age = clamp(1.0 - ppower, 0.0, 1.0);
    float x = (length(off) - xshape_size.y * (0.45 + 2.4 * age * (2.0 - age))) / (xshape_size.y * (0.16 + 0.2 * age));
    float crest = max(0.0, 1.0 - x * x);
    col += vec3(0.70, 0.88, 1.0) * (crest * crest * ppowerhitr * 0.9);

    // Grading: shadows toward blue, lights toward amber.
    col += vec3(0.12, 0.03, -0.12) * (best * (dot(col, vec3(0.3, 0.55, 0.15)) - 0.1));

    color = vec4(QUALITY < 0 ? s.rgb : col, 1.0);
}
