#version 330 core
// Composition: the shape picture over the shaft's background, the glow from
// the grays pass, and the blast wave. QUALITY -1 shows the bare shapes; 0 adds
// the glow on a plain dark shaft and the wave as a ring of light; 1 the wider
// glow, the drifting haze and the vignette; 2 the wave's refraction; 3 its
// colour fringes and a fine dither.
uniform sampler2D u_texture1;   // grays: r glow, g its warm share, b background
uniform sampler2D u_texture2;   // shape picture
uniform float u_time;
uniform vec2 u_resolution;
uniform int QUALITY;
uniform float ppower;
uniform float ppowerhitr;
uniform vec2 xshape_size;
uniform vec2 xshape_pos;

out vec4 color;

const vec3 COOL_GLOW = vec3(0.55, 0.68, 0.95);
const vec3 WARM_GLOW = vec3(1.00, 0.70, 0.30);
const vec3 DEEP = vec3(0.010, 0.013, 0.026);
const vec3 HAZE = vec3(0.125, 0.170, 0.260);
const vec3 WAVE = vec3(0.60, 0.85, 1.00);

float hash(vec2 p)
{
    return fract(52.98 * fract(dot(p, vec2(0.0671, 0.00584))));
}

// Blocks mark themselves with alpha below 1; added light counts by brightness.
float solidity(vec4 s)
{
    return max(clamp(2.0 - 2.0 * s.a, 0.0, 1.0), smoothstep(0.02, 0.35, max(s.r, max(s.g, s.b))));
}

void main()
{
    vec2 uv = gl_FragCoord.xy / u_resolution;
    if (QUALITY < 0) {
        color = vec4(texelFetch(u_texture2, ivec2(uv * vec2(textureSize(u_texture2, 0))), 0).rgb, 1.0);
        return;
    }
    float k = u_resolution.y / 768.0;

    // Blast wave. Its age follows the charge, which drains over the wave's
    // life; its strength rises and falls with ppowerhitr.
    vec2 off = gl_FragCoord.xy - (u_resolution - xshape_pos);
    float dist = length(off);
    float age = clamp(1.0 - ppower, 0.0, 1.0);
    float radius = xshape_size.y * (0.45 + 2.4 * (1.0 - (1.0 - age) * (1.0 - age)));
    float width = xshape_size.y * (0.22 + 0.25 * age);
    float x = (dist - radius) / width;
    float crest = exp(-x * x);

    vec2 suv = uv;
    if (QUALITY >= 2)
        suv -= off / max(dist, 1.0) * (ppowerhitr * x * crest * width * 0.45) / u_resolution;

    // Both pictures have the render size: single-texel fetches suffice.
    ivec2 size = textureSize(u_texture2, 0);
    ivec2 at = clamp(ivec2(suv * vec2(size)), ivec2(0), size - 1);
    vec4 shapes = texelFetch(u_texture2, at, 0);
    vec3 grays = texelFetch(u_texture1, at, 0).rgb;
    vec2 glow = grays.rg;
    if (QUALITY >= 1) {
        // A wider glow from the already softened grays.
        ivec2 a = ivec2(vec2(19.0, 8.0) * k + 0.5);
        ivec2 b = ivec2(-a.y, a.x);
        ivec2 top = size - 1;
        vec2 wide = texelFetch(u_texture1, clamp(at + a, ivec2(0), top), 0).rg
                  + texelFetch(u_texture1, clamp(at - a, ivec2(0), top), 0).rg
                  + texelFetch(u_texture1, clamp(at + b, ivec2(0), top), 0).rg
                  + texelFetch(u_texture1, clamp(at - b, ivec2(0), top), 0).rg;
        glow = glow * 0.55 + wide * 0.16;
    }

    float solid = solidity(shapes);
    vec3 col = shapes.rgb + mix(DEEP, HAZE, QUALITY >= 1 ? grays.b : 0.25) * (1.0 - solid);
    vec3 tint = mix(COOL_GLOW, WARM_GLOW, clamp(glow.g / max(glow.r, 1e-3), 0.0, 1.0));
    col += tint * glow.r * (0.55 - 0.25 * solid);

    // A bright front on a soft swell; colour fringes: gold behind the front,
    // cold ahead of it.
    vec3 wave = QUALITY >= 3 ? mix(vec3(1.0, 0.75, 0.4), vec3(0.45, 0.8, 1.0), smoothstep(-0.6, 0.6, x)) : WAVE;
    float front = crest * crest;
    front *= front;
    col += wave * ppowerhitr * (front * 0.55 + crest * 0.12);

    if (QUALITY >= 1) {
        // Vignette, warmed while a blast charges.
        vec2 v = (uv - 0.5) * vec2(1.25, 1.0);
        float edge = smoothstep(0.35, 0.95, length(v));
        col *= 1.0 - 0.38 * edge;
        col += vec3(1.0, 0.55, 0.2) * edge * ppower * (1.0 - ppowerhitr) * 0.12;
    }
    if (QUALITY >= 3)
        col += (hash(gl_FragCoord.xy + fract(u_time) * 61.0) - 0.5) / 255.0;

    color = vec4(col, 1.0);
}
