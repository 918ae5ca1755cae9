#version 330 core
// Reads the shape picture and writes three grey layers for the composition:
// r = glow of the bright objects, g = its warm share (gold, amber), b = the
// shaft's background. Plain blocks (alpha 0) do not glow; glowing blocks
// (alpha 0.5: goals, the conduit) glow the most.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;
uniform float u_time;

out vec4 color;

// sin(a) to about 0.1 %.
float wave(float a)
{
    float x = fract(a * 0.15915494 + 0.5) * 2.0 - 1.0;
    float y = 4.0 * x * (1.0 - abs(x));
    return y * (0.775 + 0.225 * abs(y));
}

float hash(vec2 cell)
{
    return fract(52.98 * fract(dot(cell, vec2(0.0671, 0.00584))));
}

vec2 emission(ivec2 texel, ivec2 size)
{
    vec4 c = texelFetch(u_texture1, clamp(texel, ivec2(0), size - 1), 0);
    float e = c.a < 0.75 ? 4.4 * c.a : 1.0;
    float l = dot(c.rgb, vec3(0.30, 0.55, 0.15));
    return vec2(l, max(0.0, c.r - c.b)) * e;
}

float background(vec2 frag)
{
    float k = u_resolution.y / 768.0;
    vec2 p = frag / u_resolution.y;
    float t = u_time;

    // Haze from slowly drifting, folded waves, sinking past the climber.
    float fold = wave(p.y * 2.3 + t * 0.04) * 0.9;
    float haze = 0.5 + 0.3 * wave(p.x * 3.1 + p.y * 1.4 + fold + t * 0.05)
                     * wave(p.y * 2.2 - p.x * 1.3 + t * 0.071)
               + 0.2 * wave(p.x * 7.3 - p.y * 5.1 + fold * 2.0 - t * 0.09);
    float x = frag.x / u_resolution.x;
    float walls = min(x, 1.0 - x) * 3.0;
    float light = mix(0.45, 1.0, frag.y / u_resolution.y);

    // Dust motes rising, one in some cells.
    vec2 cell = (frag + vec2(0.0, -t * 14.0 * k)) / (46.0 * k);
    float h = hash(floor(cell));
    vec2 spot = vec2(h, fract(h * 17.13)) * 0.8 + 0.1;
    vec2 m = fract(cell) - spot;
    float mote = max(0.0, 1.0 - dot(m, m) * 300.0) * step(0.75, fract(h * 41.7))
               * (0.5 + 0.5 * wave(t * 1.3 + h * 40.0));

    return clamp(haze * min(1.0, 0.4 + walls) * light + mote * 0.8, 0.0, 1.0);
}

void main()
{
    vec2 uv = gl_FragCoord.xy / u_resolution;
    ivec2 size = textureSize(u_texture1, 0);
    ivec2 at = ivec2(uv * vec2(size));
    float k = u_resolution.y / 768.0;

    // Two rings of four single-texel taps, the outer one turned by 45
    // degrees; the composition spreads the result wider.
    ivec2 a = ivec2(vec2(3.0, 1.0) * k + 0.5);
    ivec2 b = ivec2(-a.y, a.x);
    ivec2 c = ivec2(vec2(5.0, 5.0) * k + 0.5);
    ivec2 d = ivec2(-c.y, c.x);
    vec2 g = emission(at, size) * 0.2
           + (emission(at + a, size) + emission(at - a, size) + emission(at + b, size) + emission(at - b, size)) * 0.12
           + (emission(at + c, size) + emission(at - c, size) + emission(at + d, size) + emission(at - d, size)) * 0.08;

    color = vec4(g, background(gl_FragCoord.xy), 1.0);
}
