#version 330 core
// Luma-based, edge-directed anti-aliasing that also scales the picture to
// u_resolution. The centre is a filtered sample at the output pixel, so the
// picture scales through the sampler; edges are found on the source's own
// texels, one texel apart or as many as one output pixel spans when the
// source is the larger. The blend toward the texel across the edge is done
// by hand, so it does not depend on the texture's filtering.
uniform sampler2D u_texture1;
uniform vec2 u_resolution;

out vec4 color;

const int SEARCH_STEPS = 6;
const float SEARCH[SEARCH_STEPS] = float[](1.0, 2.0, 3.0, 5.0, 8.0, 12.0);

float luma(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}

vec3 texelAt(ivec2 p, ivec2 size)
{
    return texelFetch(u_texture1, clamp(p, ivec2(0), size - 1), 0).rgb;
}

float lumaAt(ivec2 p, ivec2 size)
{
    return luma(texelAt(p, size));
}

void main()
{
    vec2 uv = gl_FragCoord.xy / u_resolution;
    ivec2 size = textureSize(u_texture1, 0);
    vec2 ratio = vec2(size) / u_resolution;
    ivec2 st = ivec2(max(vec2(1.0), floor(ratio + 0.5)));
    ivec2 at = ivec2(uv * vec2(size));

    vec3 cM = texture(u_texture1, uv).rgb;
    float lM = luma(cM);
    vec3 cN = texelAt(at + ivec2(0, st.y), size);
    vec3 cS = texelAt(at - ivec2(0, st.y), size);
    vec3 cE = texelAt(at + ivec2(st.x, 0), size);
    vec3 cW = texelAt(at - ivec2(st.x, 0), size);
    float lN = luma(cN);
    float lS = luma(cS);
    float lE = luma(cE);
    float lW = luma(cW);

    float lo = min(lM, min(min(lN, lS), min(lE, lW)));
    float hi = max(lM, max(max(lN, lS), max(lE, lW)));
    float range = hi - lo;
    if (range < max(0.04, 0.125 * hi)) {
        color = vec4(cM, 1.0);
        return;
    }

    float lNE = lumaAt(at + st, size);
    float lSW = lumaAt(at - st, size);
    float lNW = lumaAt(at + ivec2(-st.x, st.y), size);
    float lSE = lumaAt(at + ivec2(st.x, -st.y), size);

    // A horizontal edge is one across which luma changes vertically.
    float changeY = abs(lNW + 2.0 * lN + lNE - lSW - 2.0 * lS - lSE);
    float changeX = abs(lNE + 2.0 * lE + lSE - lNW - 2.0 * lW - lSW);
    bool horizontal = changeY >= changeX;

    float lPos = horizontal ? lN : lE;
    float lNeg = horizontal ? lS : lW;
    bool towardPos = abs(lPos - lM) >= abs(lNeg - lM);
    float lAcross = towardPos ? lPos : lNeg;
    vec3 cAcross = horizontal ? (towardPos ? cN : cS) : (towardPos ? cE : cW);
    float contrast = max(abs(lPos - lM), abs(lNeg - lM));
    float side = towardPos ? 1.0 : -1.0;
    ivec2 across = (horizontal ? ivec2(0, st.y) : ivec2(st.x, 0)) * int(side);
    ivec2 along = horizontal ? ivec2(st.x, 0) : ivec2(0, st.y);

    // Walk along the edge both ways until the pair of texels on it stops
    // averaging to the edge's own luma.
    float edgeLuma = 0.5 * (lM + lAcross);
    float limit = 0.25 * contrast;
    float distNeg = SEARCH[SEARCH_STEPS - 1];
    float distPos = distNeg;
    float endNeg = 0.0;
    float endPos = 0.0;
    bool doneNeg = false;
    bool donePos = false;
    for (int i = 0; i < SEARCH_STEPS; ++i) {
        ivec2 o = along * int(SEARCH[i]);
        if (!doneNeg) {
            float l = 0.5 * (lumaAt(at - o, size) + lumaAt(at - o + across, size)) - edgeLuma;
            if (abs(l) >= limit) {
                doneNeg = true;
                distNeg = SEARCH[i];
                endNeg = l;
            }
        }
        if (!donePos) {
            float l = 0.5 * (lumaAt(at + o, size) + lumaAt(at + o + across, size)) - edgeLuma;
            if (abs(l) >= limit) {
                donePos = true;
                distPos = SEARCH[i];
                endPos = l;
            }
        }
        if (doneNeg && donePos)
            break;
    }

    // Only the side of the edge whose nearer end turns away from this pixel's
    // luma is blended, by how close the pixel lies to that end.
    bool nearerNeg = distNeg < distPos;
    float nearest = min(distNeg, distPos);
    float endDelta = nearerNeg ? endNeg : endPos;
    bool below = lM < edgeLuma;
    float edgeBlend = ((endDelta < 0.0) != below) ? 0.5 - nearest / (distNeg + distPos) : 0.0;

    // Thin features and single pixels: blend by their contrast to the neighbourhood.
    float average = (2.0 * (lN + lS + lE + lW) + lNE + lNW + lSE + lSW) / 12.0;
    float sub = clamp(abs(average - lM) / range, 0.0, 1.0);
    sub = (3.0 - 2.0 * sub) * sub * sub;
    float blend = max(edgeBlend, 0.75 * sub * sub);
    color = vec4(mix(cM, cAcross, blend), 1.0);
}
