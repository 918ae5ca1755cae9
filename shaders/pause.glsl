#version 330 core
// Paused: the frozen picture softened, drained of colour and darkened, with a
// pause sign in the middle.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;

out vec4 color;

float sdBox(vec2 p, vec2 b, float r)
{
    vec2 w = abs(p) - b + r;
    return length(max(w, 0.0)) + min(max(w.x, w.y), 0.0) - r;
}

void main()
{
    vec2 uv = gl_FragCoord.xy / u_resolution;
    ivec2 size = textureSize(u_texture1, 0);
    ivec2 at = ivec2(uv * vec2(size));
    ivec2 top = size - 1;
    ivec2 o = ivec2(max(1.0, 1.5 * u_resolution.y / LAYOUT_PICTURE_HEIGHT + 0.5));
    ivec2 q = ivec2(o.x, -o.y);

    vec3 c = texelFetch(u_texture1, at, 0).rgb * 2.0
           + texelFetch(u_texture1, clamp(at + o, ivec2(0), top), 0).rgb
           + texelFetch(u_texture1, clamp(at - o, ivec2(0), top), 0).rgb
           + texelFetch(u_texture1, clamp(at + q, ivec2(0), top), 0).rgb
           + texelFetch(u_texture1, clamp(at - q, ivec2(0), top), 0).rgb;
    c /= 6.0;

    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, 0.2) * vec3(0.40, 0.43, 0.50);
    vec2 v = (uv - 0.5) * vec2(1.25, 1.0);
    c *= 1.0 - 0.5 * smoothstep(0.3, 0.9, length(v));

    // Two rounded bars, scaled with the picture's height.
    float unit = u_resolution.y;
    vec2 p = (gl_FragCoord.xy - 0.5 * u_resolution) / unit;
    p.x = abs(p.x) - 0.032;
    float bar = sdBox(p, vec2(0.016, 0.062), 0.006) * unit;
    float shadow = smoothstep(10.0, -4.0, bar);
    c *= 1.0 - 0.45 * shadow;
    c = mix(c, vec3(0.86, 0.89, 0.95), smoothstep(0.8, -0.8, bar));

    color = vec4(c, 1.0);
}
