// The built-in programs: lit meshes and terrain, the UI (images, glyphs, the darkening overlay with a
// clear spot) and camera-facing particles.
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"

namespace Engine::Render {

// Attributes 0 to 3 come from the vertex buffer and 4 to 13 hold the placement data; iModel takes
// the four locations 4 to 7, one per column. The material number travels as a float, so 0.5 is
// added before the cut to int: 2.9999 still gives 3. The values marked flat are not interpolated
// across a triangle, which the light words and the material number could not survive.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aMat;
// Per instance (or a constant attribute for the terrain): placement, normal matrix, material colour,
// emission and the indices of the frame's point lights that reach it (four to a word, 255 ends).
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iEmission;
layout(location = 13) in uvec2 iLights;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
flat out int vMat;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out uvec2 vLights;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUV = aUV;
    vMat = int(aMat + 0.5);
    vColor = iColor;
    vEmission = iEmission;
    vLights = iLights;
    gl_Position = uViewProj * world;
}
)";

// Mode 1 colours the terrain from its band, other modes from colour times texture. The noise
// weights, 0.7 and 0.3, add up to 1, so the result stays between the band's two colours. Light
// indices are read a byte at a time: k = 5 takes bits 8 to 15 of vLights.y, and the first 255 ends
// the list, so unused bytes must hold 255. Falloff is squared: a light of range 10 gives 0.25 at
// distance 5. uSpotCos.x is the cosine where a cone starts and must be below uSpotCos.y, where it
// is full. Emission is added after the lighting, so it shows in the dark.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
flat in int vMat;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in uvec2 vLights;
uniform int uMode;
uniform int uHasTex;
uniform sampler2D uTex;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec3 uAmbient;
uniform vec3 uDirDir;
uniform vec3 uDirColor;
uniform int uPointCount;
uniform vec4 uPointPos[32];
uniform vec3 uPointColor[32];
uniform int uSpotCount;
uniform vec3 uSpotPos[4];
uniform vec3 uSpotDir[4];
uniform vec3 uSpotColor[4];
uniform float uSpotRange[4];
uniform vec2 uSpotCos[4];
uniform vec3 uBand[8];
uniform vec3 uBandNoise[8];
uniform float uBandScale[8];
out vec4 oColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
float falloff(float d, float range) {
    float t = clamp(1.0 - d / max(range, 1e-4), 0.0, 1.0);
    return t * t;
}
vec3 pointLight(int i, vec3 p, vec3 n) {
    vec3 l = uPointPos[i].xyz - p;
    float d = length(l);
    return uPointColor[i] * falloff(d, uPointPos[i].w) * max(dot(n, l / max(d, 1e-4)), 0.0);
}
vec3 lighting(vec3 p, vec3 n) {
    vec3 c = uAmbient + uDirColor * max(dot(n, -uDirDir), 0.0);
    if (uMode == 1) {
        // Terrain: every light of the frame; falloff ends each at its range.
        for (int i = 0; i < uPointCount; ++i) {
            c += pointLight(i, p, n);
        }
    } else {
        for (int k = 0; k < 8; ++k) {
            uint i = ((k < 4 ? vLights.x : vLights.y) >> uint(8 * (k & 3))) & 255u;
            if (i == 255u) {
                break;
            }
            c += pointLight(int(i), p, n);
        }
    }
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 l = uSpotPos[i] - p;
        float d = length(l);
        vec3 dir = l / max(d, 1e-4);
        float cone = smoothstep(uSpotCos[i].x, uSpotCos[i].y, dot(-dir, uSpotDir[i]));
        c += uSpotColor[i] * cone * falloff(d, uSpotRange[i]) * max(dot(n, dir), 0.0);
    }
    return c;
}
void main() {
    vec4 base;
    if (uMode == 1) {
        int m = clamp(vMat, 0, 7);
        float n = noise(vWorld * uBandScale[m]) * 0.7 + noise(vWorld * uBandScale[m] * 4.0) * 0.3;
        base = vec4(mix(uBand[m], uBandNoise[m], n), 1.0);
    } else {
        base = vColor;
        if (uHasTex == 1) {
            base *= texture(uTex, vUV);
        }
    }
    vec3 n = normalize(vNormal);
    // Meshes are drawn from both sides; light the side that faces the camera.
    if (dot(n, uCamPos - vWorld) < 0.0) {
        n = -n;
    }
    vec3 rgb = uUnlit == 1 ? base.rgb : base.rgb * lighting(vWorld, n);
    oColor = vec4(rgb + vEmission, base.a);
}
)";

// On the screen, positions are pixels from the lower-left corner with y up: on a 1920 by 1080
// screen (0, 0) goes to clip (-1, -1) and (960, 540) to the centre. In the world uWorld does the
// whole projection and uScreen is not used.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform vec2 uScreen;
// A canvas in the world: aPos is in its units, uWorld takes them to clip space.
uniform int uInWorld;
uniform mat4 uWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = uInWorld == 1 ? uWorld * vec4(aPos, 0.0, 1.0) : vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In mode 2 the x distance is multiplied by the aspect ratio, so the clear spot is round and its
// radius is a fraction of the screen height. With a radius of 0.1 the overlay is fully clear up to
// 0.1 and reaches uDarken at 0.16. uSpot is a 0 to 1 position from the lower left, like
// gl_FragCoord over uScreen. Other modes draw plain or textured vertices.
const char* const kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
uniform int uMode;
uniform vec2 uScreen;
uniform float uDarken;
uniform vec2 uSpot;
uniform float uSpotRadius;
out vec4 oColor;
void main() {
    if (uMode == 2) {
        vec2 aspect = vec2(uScreen.x / uScreen.y, 1.0);
        float d = distance(gl_FragCoord.xy / uScreen * aspect, uSpot * aspect);
        float a = uDarken * smoothstep(uSpotRadius, uSpotRadius * 1.6, d);
        oColor = vec4(vColor.rgb * 0.0, a * vColor.a);
    } else {
        // Plain-colour vertices carry a negative UV and read no texture.
        oColor = vUV.x < -0.5 ? vColor : vColor * texture(uTex, vUV);
    }
}
)";

// The quad is spread along uRight and uUp, so it faces the camera whatever the particle's place. A
// corner of 1 lies half of aSize from the centre: corners of -1 and 1 with size 2 make a quad two
// units wide.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vec3 p = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize * 0.5;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// r is the squared distance from the centre, which saves a root. Alpha falls with its square, so
// the disc stays nearly full and fades close to the rim: halfway out r is 0.25 and alpha is still
// about 0.94 of the colour's.
const char* const kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 oColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) {
        discard;
    }
    oColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

namespace {
// Gives the shader object, which the caller then owns, or 0 after logging the driver's message
// under the given name. GL uses 0 for no object, so it can stand for failure.
GLuint CompileStage(GLenum stage, const char* source, const char* name) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Debug::LogError(std::string("Shader ") + name + " doesn't compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

// Both stages are compiled before either result is tested, so one run logs the errors of both.
// Needs a current GL context. Attribute locations are fixed in the sources by their layout
// qualifiers, so nothing is bound before the link. The caller owns the program; 0 means a stage or
// the link failed and the reason is in the log.
GLuint CompileProgram(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) {
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program, so no handle
    // to them has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        Debug::LogError(std::string("Shader ") + name + " doesn't link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace Engine::Render
