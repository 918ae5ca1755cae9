#version 330 core
// Luma-based, edge-directed anti-aliasing that also scales the picture to
// u_resolution. Written for a software rasteriser, where every branch runs
// and every texture tap counts: four single-texel fetches and two filtered
// taps per pixel, no loops.
//
// The four source texels around the output pixel give both the scaled colour
// (interpolated by hand, so the pass looks the same with either filtering)
// and the local luma gradient. Across an edge, the pixel is blurred along the
// edge: two taps on either side, reaching further the closer the edge lies to
// a row or column, which is where stair steps are longest.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;

out vec4 color;

const vec3 LUMA = vec3(0.299, 0.587, 0.114);
// Longest reach of the blur along an edge, in source texels.
const float SPAN = 3.0;

void main()
{
    vec2 size = vec2(textureSize(u_texture1, 0));
    vec2 uv = gl_FragCoord.xy / u_resolution;

    // The 2 x 2 texels around the sample point. The small bias keeps rounding
    // from moving the square by one texel where source and output are the same
    // size and every sample point falls on a texel centre.
    vec2 p = uv * size - 0.5 + 1.0e-3;
    vec2 f = fract(p);
    ivec2 last = ivec2(size) - 1;
    ivec2 p0 = clamp(ivec2(floor(p)), ivec2(0), last);
    ivec2 p1 = min(p0 + 1, last);
    vec3 a = texelFetch(u_texture1, p0, 0).rgb;
    vec3 b = texelFetch(u_texture1, ivec2(p1.x, p0.y), 0).rgb;
    vec3 c = texelFetch(u_texture1, ivec2(p0.x, p1.y), 0).rgb;
    vec3 d = texelFetch(u_texture1, p1, 0).rgb;
    vec3 centre = mix(mix(a, b, f.x), mix(c, d, f.x), f.y);

    float la = dot(a, LUMA);
    float lb = dot(b, LUMA);
    float lc = dot(c, LUMA);
    float ld = dot(d, LUMA);
    float lmin = min(min(la, lb), min(lc, ld));
    float lmax = max(max(la, lb), max(lc, ld));
    float range = lmax - lmin;

    // Along the edge is across the gradient. Dividing by the smaller component
    // stretches near-horizontal and near-vertical edges; the floor keeps flat,
    // dark squares from blowing the direction up.
    vec2 gradient = vec2(lb + ld - la - lc, lc + ld - la - lb);
    vec2 along = vec2(-gradient.y, gradient.x);
    float floorTerm = max((la + lb + lc + ld) * 0.03125, 0.0078125);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + floorTerm), -SPAN, SPAN) / size;

    vec3 blurred = 0.33 * centre +
                   0.335 * (texture(u_texture1, uv + 0.5 * along).rgb + texture(u_texture1, uv - 0.5 * along).rgb);

    // Blend only where there is an edge, and fade out where the taps reached
    // into something brighter or darker than this square: another feature,
    // not the other side of this edge.
    float lumaBlurred = dot(blurred, LUMA);
    float outside = max(lmin - lumaBlurred, lumaBlurred - lmax);
    float isEdge = smoothstep(0.5, 1.0, range / max(0.04, 0.125 * lmax));
    float staysInside = 1.0 - smoothstep(0.0, 0.25 * range + 0.01, outside);
    color = vec4(mix(centre, blurred, isEdge * staysInside), 1.0);
}
