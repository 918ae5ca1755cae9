#version 330 core
// Paints one object inside its square. Render pixels run from the picture's
// right edge (x) and top edge (y), so the picture is render space turned by
// 180 degrees; t below undoes that: origin at the object's centre, x to the
// right and y up as the player sees it.
//
// Loose objects, spawners and the ball are added with src*src + dst, so they
// return the square root of the light they add (vec4(0) adds nothing).
// Blocks overwrite their square; their alpha marks the picture for the post
// passes: 0 solid, 0.5 solid and glowing, 1 open.
//
// A software rasteriser runs every branch of a uniform `if` under a lane
// mask, so the cases share their work and use cheap trigonometry.
//
// The names in capitals that are not declared here (INTRO_LENGTH,
// SPAWN_PERIOD, KIND_PLAYER, ...) are the game's own figures, which the
// loader defines from the C++ constants.

uniform vec2 u_resolution;
uniform int shape_type;
uniform vec2 shape_size;
uniform vec2 shape_pos;
uniform float shape_rotate_an;
uniform float shape_rotate_Urot;
uniform float u_time;
uniform float u_rtime;
uniform float ppower;
uniform float ajcd;
uniform float ajcd2;
uniform int shape_tile;

out vec4 color;

const float PI = 3.14159265;
const vec2 LIGHT = vec2(-0.447, 0.894);

const int PLATFORM = 0;
const int GROUND = 1;
const int STONE = 2;
const int CONDUIT = 3;
const int JOINT = 4;
const int GOAL = 5;
const int PLAIN = 6;

// Block kinds: the units digit tells the piece (PIECE_*), the tens digit the
// family pair.
int familyOf(int kind)
{
    if (kind >= KIND_GOAL)
        return GOAL;
    int m = kind - KIND_BASE_OF(kind);
    bool upper = KIND_BASE_OF(kind) == PIECE_UPPER_PAIR;
    if (m == PIECE_PILLAR_MIDDLE || m == PIECE_PILLAR_RIGHT_END || m == PIECE_PILLAR_LEFT_END)
        return upper ? CONDUIT : STONE;
    if (m == PIECE_STRIP_MIDDLE || m == PIECE_STRIP_RIGHT_END || m == PIECE_STRIP_LEFT_END)
        return upper ? PLATFORM : GROUND;
    return (m == PIECE_JOINT_LEFT || m == PIECE_JOINT_RIGHT) && !upper ? JOINT : PLAIN;
}

// Sides that join the neighbour: left, right, bottom, top.
vec4 openSides(int kind, int family)
{
    int m = kind - KIND_BASE_OF(kind);
    bool pillar = family == STONE || family == CONDUIT;
    bool run = pillar || family == PLATFORM || family == GROUND || family == JOINT;
    float left = (run && m != PIECE_STRIP_LEFT_END && m != PIECE_PILLAR_LEFT_END) ? 1.0 : 0.0;
    float right = (run && m != PIECE_STRIP_RIGHT_END && m != PIECE_PILLAR_RIGHT_END) ? 1.0 : 0.0;
    float vertical = pillar ? 1.0 : 0.0;
    return vec4(left, right, vertical, vertical);
}

vec3 faceOf(int family)
{
    return family == PLATFORM ? vec3(0.25, 0.32, 0.45)
         : family == GROUND ? vec3(0.31, 0.23, 0.16)
         : family == STONE ? vec3(0.29, 0.25, 0.36)
         : family == CONDUIT ? vec3(0.14, 0.29, 0.32)
         : family == JOINT ? vec3(0.50, 0.34, 0.17)
         : family == GOAL ? vec3(0.98, 0.72, 0.24)
         : vec3(0.30, 0.30, 0.32);
}

// Corner rounding in units of the half side.
float roundingOf(int family)
{
    return family == PLATFORM ? 0.55 : (family == GOAL ? 0.16 : (family == STONE || family == CONDUIT || family == JOINT ? 0.0 : 0.1));
}

// sin and cos of a to about 0.1 %, as (sin, cos).
vec2 sincos(float a)
{
    vec2 x = fract(a * 0.15915494 + vec2(0.5, 0.75)) * 2.0 - 1.0;
    vec2 y = 4.0 * x * (1.0 - abs(x));
    return y * (0.775 + 0.225 * abs(y));
}

// A cheap cosine-like wave of period 1, from -1 to 1.
float tri(float x)
{
    return abs(fract(x) - 0.5) * 4.0 - 1.0;
}

// Angle of v from +y toward +x, in radians.
float angleFromUp(vec2 v)
{
    vec2 a = abs(v);
    float m = min(a.x, a.y) / max(max(a.x, a.y), 1e-6);
    float s = m * m;
    float r = ((-0.0464965 * s + 0.1593142) * s - 0.3276228) * s * m + m;
    r = a.x > a.y ? 1.5707963 - r : r;
    r = v.y < 0.0 ? PI - r : r;
    return v.x < 0.0 ? -r : r;
}

vec3 hue(float h)
{
    return clamp(abs(fract(h + vec3(0.0, 0.667, 0.333)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
}

// An edge about a pixel and a half wide; d in pixels, negative inside. A
// straight ramp costs two operations where a smoothstep costs six.
float cover(float d)
{
    return clamp(0.5 - d * 0.7142857, 0.0, 1.0);
}

float ramp(float d)
{
    return clamp(0.5 - d, 0.0, 1.0);
}

// Equilateral triangle around its centroid, apex up, from its three edge
// lines; r is the inradius. Exact inside, sharp-cornered outside.
float sdTriangle(vec2 p, float r)
{
    return max(abs(p.x) * 0.8660254 + p.y * 0.5, -p.y) - r;
}

// Rounded box with its outward normal: (distance, normal).
vec3 sdgBox(vec2 p, vec2 b, float r)
{
    vec2 w = abs(p) - (b - r);
    float g = max(w.x, w.y);
    vec2 q = max(w, 0.0);
    float l = length(q);
    vec2 n = (g > 0.0) ? q / max(l, 1e-4) : (w.x > w.y ? vec2(1.0, 0.0) : vec2(0.0, 1.0));
    return vec3(((g > 0.0) ? l : g) - r, sign(p) * n);
}

// Every family's decoration is reduced to a shade and two masks with their
// colours, so the work is mostly scalar.
vec3 blockFace(int family, vec2 t, float h, float k, float worldX, out float glowing)
{
    vec2 a = abs(t) / h;
    float seam = 1.0 - 0.45 * ramp(h - abs(t.x) - k);
    float mortar = 1.0 - 0.4 * ramp(h - t.y - k);
    float grain = fract(52.98 * fract(dot(floor(vec2(worldX, t.y) / (1.6 * k)), vec2(0.0671, 0.00584))));
    float shine = 0.9 + 0.1 * t.y / h;
    bool special = shape_tile == 104;
    bool channel = shape_tile == 11;
    bool joint = family == JOINT;

    // Platform: a groove below the middle. Ground: moss hanging from the top.
    float groove = 1.0 - 0.35 * ramp(abs(t.y + 0.18 * h) - 0.6 * k);
    float lip = h * (0.70 + 0.10 * abs(fract(worldX * 0.031 / k) - 0.5) + 0.07 * abs(fract(worldX * 0.087 / k) - 0.5));
    float flute = 1.0 + 0.13 * tri(t.x / h);
    // Conduit and joint: rivets, a lit channel, a brace leaning outward.
    float rivet = ramp(length(abs(t) - (joint ? vec2(0.62 * h) : vec2(0.0, 0.55 * h))) - 2.6 * k);
    float brace = ramp(abs(t.x * (shape_tile == 6 ? -1.0 : 1.0) - t.y) * 0.7071 - 0.13 * h);
    float core = ramp(abs(t.x) - 0.07 * h);
    float flow = 0.65 + 0.35 * tri(0.5 * t.y / h - u_rtime * 0.64);
    // Goal: a sweeping shine, an inset frame or, on the special one, a star.
    float sweep = max(0.0, tri((worldX + t.y) * 0.0072 / k - u_rtime * 0.35));
    sweep *= sweep;
    sweep *= sweep;
    float star = ((a.x + a.y) * 0.9 + min(a.x, a.y) * 3.2 - 0.56 - 0.05 * tri(u_rtime * 0.64)) * h;
    float frame = abs(max(a.x, a.y) - 0.5) * h - 1.2 * k;
    float halo = max(0.0, 1.0 - star / (7.0 * k));

    vec3 gold = special ? vec3(1.00, 0.84, 0.42) : vec3(0.98, 0.72, 0.24);
    float shade = shine;
    float m1 = 0.0;
    float m2 = 0.0;
    vec3 c1 = vec3(0.0);
    vec3 c2 = vec3(0.0);
    glowing = 0.0;
    if (family == PLATFORM) {
        shade = shine * seam * groove;
    } else if (family == GROUND) {
        shade = (0.88 + 0.2 * grain) * seam;
        m1 = ramp(lip - t.y);
        c1 = vec3(0.36, 0.50, 0.22);
    } else if (family == STONE) {
        shade = shine * mortar * flute;
    } else if (family == GOAL) {
        shade = 0.82 + 0.18 * dot(t / h, LIGHT);
        m1 = special ? max(ramp(star), halo * halo * 0.6) : ramp(frame);
        c1 = special ? vec3(1.0, 1.0, 0.94) : gold * 0.5;
        m2 = sweep * sweep * 0.45;
        c2 = vec3(1.0, 0.95, 0.75);
        glowing = 1.0;
    } else if (family == CONDUIT) {
        shade = shine * mortar;
        m1 = channel ? ramp(abs(t.x) - 0.2 * h) : 0.0;
        c1 = vec3(0.03, 0.06, 0.07);
        m2 = channel ? core : rivet;
        c2 = channel ? vec3(0.30, 0.90, 1.00) * flow : vec3(0.36, 0.52, 0.54);
        glowing = channel ? core : 0.0;
    } else if (joint) {
        m1 = brace;
        c1 = vec3(0.64, 0.45, 0.24);
        m2 = rivet;
        c2 = vec3(0.80, 0.62, 0.36);
    }
    vec3 base = family == GOAL ? gold : faceOf(family);
    return mix(mix(base, c1, m1) * shade, c2, m2);
}

void main()
{
    vec2 t = shape_pos - (u_resolution - gl_FragCoord.xy);
    int kind = shape_tile;
    int sub = kind - KIND_BASE_OF(kind);
    bool loose = sub == KIND_LOOSE;
    bool spawn = sub == KIND_SPAWNER;
    bool ball = sub == KIND_PLAYER;
    bool solid = !(loose || spawn || ball);

    float size = shape_size.y;
    float k = size / (ball ? PLAYER_DIAMETER : (solid ? BLOCK_SIZE : OBJECT_SIZE));
    float r = length(t);

    // Body frame; blocks and spawners never turn.
    vec2 sc = sincos(-shape_rotate_an);
    vec2 b = vec2(sc.y * t.x - sc.x * t.y, sc.x * t.x + sc.y * t.y);

    // One outline serves a loose object's body, a spawner's icon and a block.
    float iconScale = spawn ? 0.36 : 1.0;
    vec2 q = (spawn ? t + vec2(0.0, 1.2 * k) : b) / iconScale;
    int family = familyOf(kind);
    vec4 open = solid ? openSides(kind, family) : vec4(0.0);
    float h = size * 0.5;
    vec2 lo = vec2(-h) - 4.0 * h * open.xz;
    vec2 hi = vec2(h) + 4.0 * h * open.yw;
    float rounding = solid ? roundingOf(family) * h : 3.0 * k;
    vec3 box = sdgBox(q - (lo + hi) * 0.5, (hi - lo) * 0.5, rounding);
    float tri = sdTriangle(q, 12.375 * k);
    float outline = shape_type == SHAPE_TRIANGLE ? tri : (shape_type == SHAPE_BOX ? box.x : length(q) - h);
    outline *= iconScale;

    float around = angleFromUp(t);
    float turns = fract(around * 0.15915494);   // clockwise from the top
    vec3 light = vec3(0.0);

    // Loose object: a vivid hue from its phase, lit from the upper left.
    {
        vec3 base = mix(vec3(1.0), hue((u_time - u_rtime) * 0.25), 0.8);
        float cov = cover(outline);
        float lit = 0.62 + 0.32 * dot(t / h, LIGHT);
        float rim = clamp((outline + 3.2 * k) / (2.2 * k), 0.0, 1.0);
        vec3 body = base * lit + mix(base, vec3(1.0), 0.45) * rim * 0.45;
        float fall = max(0.0, 1.0 - max(outline, 0.0) / (4.0 * k));
        vec3 looseLight = body * cov + base * (0.3 * fall * fall) * (1.0 - cov);
        light = loose ? looseLight : light;
    }

    // Spawner: a ring that fills clockwise from the top while it charges,
    // lit while it fires, around an icon of what it throws. Until play
    // starts (u_rtime below INTRO_LENGTH) it sleeps: no firing look, and its
    // dim ring counts the introduction down, all spawners alike.
    {
        float awake = step(INTRO_LENGTH, u_rtime);
        float cycle = mod(u_time, SPAWN_PERIOD);
        float firing = step(SPAWN_WINDOW, cycle) * awake;
        float flash = firing * max(0.0, 1.0 - (cycle - SPAWN_WINDOW) * 0.9);
        flash *= flash;
        float pulse = abs(fract(u_time * 0.5) - 0.5) * 2.0 * awake;
        float charge = awake > 0.0 ? max(firing, cycle / SPAWN_WINDOW) : u_rtime / INTRO_LENGTH;
        float filled = step(turns, charge);
        float ringR = 19.5 * k;
        float ring = cover(abs(r - ringR) - 1.4 * k);
        vec3 cold = mix(vec3(0.45, 0.50, 0.60), vec3(0.30, 0.70, 1.00), awake);
        vec3 hot = vec3(0.85, 0.97, 1.00);
        vec3 ringCol = mix(cold * (0.30 + 0.12 * pulse), cold * 0.85, filled);
        ringCol = mix(ringCol, hot, firing * (0.55 + 0.45 * flash));
        float icon = ramp(abs(outline) - 0.9 * k) + 0.3 * ramp(outline);
        vec3 iconCol = mix(cold * (0.45 + 0.2 * pulse), hot, firing * 0.7 + flash * 0.3);
        float near = max(0.0, 1.0 - abs(r - ringR) / (5.0 * k));
        vec3 spawnLight = cold * (0.10 + 0.06 * pulse + 0.25 * flash) * ramp(r - ringR)
                        + ringCol * ring + iconCol * icon
                        + mix(cold, hot, firing) * (0.18 + 0.15 * pulse + 0.6 * flash) * near * near;
        light = spawn ? spawnLight : light;
    }

    // The player's ball: lit ivory with an amber band that rolls with it,
    // two jump-charge chevrons that stay upright, a ring on the rim for the
    // introduction's countdown and then the blast charge, and the aim
    // pointer.
    {
        float radius = h;
        vec2 n2 = t / radius;
        float rr = dot(n2, n2);
        float diffuse = clamp(0.62 + 0.5 * dot(n2, vec2(-0.42, 0.58)) - 0.35 * rr, 0.0, 1.0);
        float band = ramp(abs(b.y) - 0.22 * radius) + ramp(abs(b.x) - 0.08 * radius) * 0.6;
        vec3 hot = vec3(1.00, 0.88, 0.70);
        vec3 base = mix(vec3(1.00, 0.93, 0.82), vec3(1.00, 0.55, 0.18), min(band, 1.0));
        base = mix(base, hot, ppower * 0.55);
        vec3 col = base * (0.3 + 0.7 * diffuse) + hot * ppower * 0.5 * rr;

        // Jump charges: two chevrons stacked on a dark badge in the middle of
        // the ball, upright however it rolls; the lower one is the first
        // charge, the upper one the second. Each fills from its tips toward
        // its point. Empty: a hollow blue outline. Filling: light blue as far
        // as it has charged. Full: white all along. This runs for every pixel
        // of every object, so it is a handful of masks, straight arms without
        // square roots, and one brightness for the badge, outline and fill.
        float ax = abs(t.x);
        float upper = step(0.14 * radius, t.y + 0.75 * ax);
        float chevron = max(abs(t.y - (upper * 0.32 - 0.02) * radius + 0.75 * ax) * 0.8 - 0.075 * radius,
                            ax - 0.32 * radius);
        float charge = mix(ajcd, ajcd2, upper);
        float lit = step(0.02, charge) * clamp(ax - (1.0 - charge) * 0.32 * radius + 0.5, 0.0, 1.0);
        float mark = max(cover(abs(chevron + 0.9 * k) - 0.9 * k) * 0.6, lit * (0.8 + 0.2 * step(0.999, charge)))
                   * cover(chevron);
        col = mix(col, vec3(mark * mark * mark, 0.1 + 0.9 * mark, 0.3 + 0.7 * mark), cover(r - 0.5 * radius));

        // The rim ring. Until play starts (u_rtime below INTRO_LENGTH) it
        // counts the introduction down: blue, filling clockwise from the top,
        // gold and beating once a second in the last COUNTDOWN_LENGTH. Afterwards it
        // shows the blast charge: white, closing as ppower grows. Either way
        // on a dark track that shows the rest of the circle; nothing while
        // there is nothing to show. The dark parts of the ball keep a channel
        // above 70, so that the composition counts them solid.
        float left = INTRO_LENGTH - u_rtime;
        float fillTo = left > 0.0 ? u_rtime / INTRO_LENGTH : ppower;
        // The blast charge shows from its first step on, at least a short
        // arc, and a full one doubles the ring's width and lights a halo.
        float shownTo = left > 0.0 ? fillTo : max(fillTo, 0.04 * step(0.001, fillTo));
        float fullCharge = left > 0.0 ? 0.0 : clamp((ppower - 0.85) * 6.6667, 0.0, 1.0);
        fullCharge *= fullCharge;
        float arc = cover(abs(r - (0.93 - 0.05 * fullCharge) * radius) - (0.07 + 0.05 * fullCharge) * radius)
                  * step(0.001, fillTo);
        vec3 on = left > 0.0 ? (left < COUNTDOWN_LENGTH ? vec3(1.0, 0.88, 0.45) * (0.75 + 0.5 * fract(left)) : vec3(0.35, 0.62, 0.90))
                             : vec3(1.0);
        col = mix(col, mix(vec3(0.10, 0.12, 0.30), on, step(turns, shownTo)), arc);

        // Aim pointer, a tip past the rim; the angle is measured in render space.
        vec2 dir = -sincos(shape_rotate_Urot).yx;
        float along = dot(t, dir);
        float across = abs(dot(t, vec2(-dir.y, dir.x)));
        float tip = radius * 1.08;
        float dp = max((across - (tip - along) * 0.62) * 0.85, max(along - tip, radius * 0.76 - along));
        float pointer = cover(dp);
        vec3 aim = mix(vec3(1.0, 0.42, 0.30), vec3(1.0, 0.95, 0.8), ppower);
        col = mix(col, aim, pointer);
        float cov = max(cover(r - radius), pointer);
        float fall = max(0.0, 1.0 - max(r - radius, 0.0) / (4.0 * k));
        vec3 glow = mix(vec3(1.0, 0.75, 0.45), hot, ppower) * (0.25 + 0.75 * ppower) * fall * fall
                  + vec3(1.0, 0.95, 0.8) * (0.8 * fullCharge * fall);
        light = ball ? col * cov + glow * (1.0 - cov) : light;
    }

    if (!solid) {
        color = vec4(sqrt(max(light, 0.0)), 0.0);
        return;
    }

    // Blocks: exposed sides get a dark outline and a bevel lit from the
    // upper left; open sides run on into the neighbour.
    vec3 edge = box;
    if (kind == PIECE_STRIP_LEFT_END || kind == PIECE_STRIP_RIGHT_END) {
        // Ground strip ends have their top corner cut.
        vec2 cn = vec2(kind == PIECE_STRIP_RIGHT_END ? 0.7071 : -0.7071, 0.7071);
        float dc = dot(t, cn) - 1.5 * h * 0.7071;
        edge = dc > edge.x ? vec3(dc, cn) : edge;
    }
    float glowing;
    vec3 face = blockFace(family, t, h, k, t.x - shape_pos.x, glowing);
    float line = max(1.0, 1.3 * k);
    float bevel = 3.5 * k;
    vec3 col = mix(face, face * (1.0 + 0.9 * dot(edge.yz, LIGHT)), clamp(edge.x + line + bevel + 0.5, 0.0, 1.0));
    col = mix(col, face * 0.18, clamp(edge.x + line + 0.5, 0.0, 1.0));
    float cov = cover(edge.x);
    color = vec4(col * cov, mix(1.0, 0.5 * glowing, cov));
}
