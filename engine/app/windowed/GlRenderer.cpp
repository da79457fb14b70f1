/*
 * Draws the game's frames with OpenGL 3.3. RenderFrame gathers the instances into one buffer, then
 * runs the shadow map, the camera views, the composite and the 2D overlays in that order. The
 * views go straight into the window when possible, otherwise into an offscreen target that the
 * composite stretches. Meshes and textures are uploaded on first use, cached in State and
 * refreshed when their version changes. Batches find their instances through a list of offsets and
 * a running cursor, so drawing must follow the staging order. Initialize has to succeed first, and
 * the GL context must be current throughout.
 */
#include "engine/app/windowed/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// ---- shaders ---------------------------------------------------------------------

// Instance layout (InstanceData): model matrix columns 4..7, normal matrix rows
// 8..10, tint 11, emission 12.
const char* kSceneVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec3 iN0;
layout(location = 9) in vec3 iN1;
layout(location = 10) in vec3 iN2;
layout(location = 11) in vec4 iTint;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec3 iAtlas;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec2 uTexScale;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vWorld;
out vec4 vShadow;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal));
  vUv = aUv * uTexScale;
  if (iEmission.w > 0.0) vUv = vUv * iEmission.w + iAtlas.xy;  // one cell of an atlas
  vColor = aColor * iTint;
  vEmission = iEmission.rgb;
  vShadow = uShadowViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Colour is vertex colour times tint and texture, lit by ambient and sun, then emission, then fog.
// Points outside the shadow map count as lit. The depth bias grows as the surface turns from the
// sun: 0.0008 facing it, 0.002 at ndl 0.5, nearly 0.004 at grazing angles. Fog keeps the share
// (end - d) / (end - start) of the colour: with start 10 and end 50, a point 30 away is half fog.
const char* kSceneFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vWorld;
in vec4 vShadow;
uniform int uLit;
uniform int uUseTexture;
uniform sampler2D uTex;
uniform int uShadows;
uniform int uReceive;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColor;
uniform vec3 uEye;
out vec4 oColor;
float Lightness(vec3 n, float ndl) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - ndl), 0.0008);
  // Linear filtering on a depth-compare texture gives a 2x2 filtered edge in one tap.
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
void main() {
  vec4 base = vColor;
  if (uUseTexture == 1) base *= texture(uTex, vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uSunDir), 0.0);
    float lit = 1.0;
    if (uShadows == 1 && uReceive == 1 && ndl > 0.0) lit = mix(1.0, Lightness(n, ndl), uShadowStrength);
    rgb = base.rgb * (uAmbient + uSunColor * ndl * lit);
  }
  rgb += vEmission;
  if (uFog == 1) {
    float d = distance(vWorld, uEye);
    float f = clamp((uFogEnd - d) / (uFogEnd - uFogStart), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, f);
  }
  oColor = vec4(rgb, base.a);
}
)";

// Decals: the target mesh again, coloured only where it lies inside the decal's box and
// faces the projector; the box's x and y give the texture coordinates.
const char* kDecalVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec3 iN0;
layout(location = 9) in vec3 iN1;
layout(location = 10) in vec3 iN2;
layout(location = 11) in vec4 iTint;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vTint;
void main() {
  vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal));
  vTint = iTint;
  gl_Position = uViewProj * w;
}
)";

// In decal space the box is a unit cube around the origin, so a coordinate beyond 0.5 either way
// is outside, and p.xy + 0.5 gives a uv of 0 to 1. The normal test drops surfaces turned more than
// about 78 degrees from facing the projector, where the picture would smear. Nearly transparent
// pixels are dropped as well.
const char* kDecalFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vTint;
uniform mat4 uWorldToDecal;
uniform vec3 uDecalForward;
uniform vec2 uUvScale;
uniform vec2 uUvBias;
uniform int uUseTexture;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
  vec3 p = (uWorldToDecal * vec4(vWorld, 1.0)).xyz;
  if (any(greaterThan(abs(p), vec3(0.5)))) discard;
  vec3 n = normalize(vNormal);
  if (dot(n, uDecalForward) > -0.2) discard;
  vec4 c = vTint;
  if (uUseTexture == 1) c *= texture(uTex, (p.xy + 0.5) * uUvScale + uUvBias);
  if (c.a < 0.02) discard;
  float ndl = max(dot(n, -uSunDir), 0.0);
  oColor = vec4(c.rgb * (uAmbient + uSunColor * ndl), c.a);
}
)";

// Uses the same attribute locations as the scene shader, so one vertex array per mesh serves both
// passes.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Empty because the shadow target has no colour; depth is written without the shader's help.
const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// One triangle over the whole target; uv from the clip position.
const char* kCompositeVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uPost 0 the scene is only copied. Saturation 1, contrast 1 and vignette 0 change nothing
// either. Contrast pivots on mid grey: at 1.2, 0.75 becomes 0.8. The vignette's distance term is 0
// at the centre and 1 in the corners, reaching full strength at 0.8.
const char* kCompositeFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform int uPost;
uniform float uSaturation;
uniform float uContrast;
uniform float uVignette;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uPost == 1) {
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(l), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.2, 0.8, dot(d, d) * 2.0);
  }
  oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Takes pixel positions measured from the bottom-left of the window: (0, 0) goes to clip (-1, -1)
// and uScreen to (1, 1).
const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vTint;
void main() {
  vUv = aUv;
  vTint = aTint;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain quads use this shader too: they are bound to the white texture, which leaves just the
// tint.
const char* kOverlayFs = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vTint; }
)";

// Returns 0 on failure, with the driver's log in error when the caller passed one; the failed
// shader object is deleted here.
GLuint CompileStage(GLenum type, const char* src, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader did not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Compiles and links a pair of stages. It returns 0 on failure and frees whatever was made up to
// that point.
GLuint Program(const char* vs, const char* fs, std::string* error) {
  GLuint v = CompileStage(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = CompileStage(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader did not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// GPU copy of one mesh. The weak pointer keeps the cache from holding the mesh alive and lets
// PurgeDead see that it is gone. An entry can have a vertex array and still not be valid: that
// records a mesh that failed validation.
struct GpuMesh {
  std::weak_ptr<Mesh> source;
  unsigned long long version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  bool valid = false;
};

// GPU copy of one registered texture. The initial mipLimit of -1 matches no real limit, because
// Texture clamps the limit to 0 or more.
struct GpuTexture {
  std::weak_ptr<Texture2D> source;
  unsigned long long version = 0;
  int mipLimit = -1;
  GLuint id = 0;
};

// A vertex as the GPU keeps it: position (3 floats), normal (10 bits a component),
// uv (2 floats) and colour (a byte a channel, or 4 floats when a channel lies outside
// 0..1).
constexpr size_t kPackedVertex = 28, kFloatColourVertex = 40;

// Stores components as 10-bit two's complement, x in the lowest bits, as GL_INT_2_10_10_10_REV
// expects. A component of 1 becomes 511, and -1 becomes -511, which the mask turns into 0x201. The
// top two bits stay 0.
std::uint32_t PackNormal(const Vec3& n) {
  auto c = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f))) & 0x3FFu;
  };
  return c(n.x) | c(n.y) << 10 | c(n.z) << 20;
}

// Rounds to the nearest step, so 0.5 becomes 128; values outside 0..1 are clamped.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

// The GL objects and caches behind GlRenderer. A GL name of 0 means not made yet, which the Ensure
// functions and the lazily made programs rely on.
struct GlRenderer::State {
  bool ready = false;
  GLuint sceneProgram = 0, shadowProgram = 0, compositeProgram = 0, overlayProgram = 0, decalProgram = 0;
  // Refilled once per frame with the instances of all passes.
  GLuint instanceVbo = 0;
  // A core profile needs a vertex array bound even for a draw without attributes, such as the
  // composite triangle.
  GLuint emptyVao = 0;
  GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
  GLuint whiteTexture = 0;
  // The composite and decal programs are made when first needed; a failure is logged once.
  bool compositeFailed = false, decalFailed = false;
  // Whether the window has a depth buffer: then a scene at the full render scale with no
  // grade draws straight into it.
  bool windowDepth = false;
  // Offscreen scene target (a render scale other than 1, or the post-processing grade).
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  // Size of the current offscreen storage, compared to decide whether it must be allocated again.
  int sceneW = 0, sceneH = 0;
  // Shadow map.
  GLuint shadowFbo = 0, shadowDepth = 0;
  int shadowSize = 0;
  // Window size of the last frame, which ReadPixels uses.
  int width = 0, height = 0;
  // Keyed by address, which a new mesh may reuse after an old one is freed; Upload therefore also
  // checks the weak pointer.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<std::string, GpuTexture> textures;
  // Names already logged as missing, so a bad name does not fill the log on each frame.
  std::unordered_set<std::string> reportedMissing;
  // Kept between frames so that its memory is reused.
  std::vector<InstanceData> staging;
  DrawList2D overlay;
  long long frame = 0;
  std::unordered_map<std::string, GLint> sceneUniforms;

  GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
  // Looks up a scene uniform once and remembers it, including the -1 for a name that the linker
  // dropped; glUniform calls ignore that location.
  GLint SU(const char* name) {
    auto it = sceneUniforms.find(name);
    if (it != sceneUniforms.end()) return it->second;
    GLint l = glGetUniformLocation(sceneProgram, name);
    sceneUniforms.emplace(name, l);
    return l;
  }

  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  GLuint Texture(const std::string& name);
  void EnsureSceneTarget(int w, int h);
  void ReleaseSceneTarget();
  GLuint CompositeProgram();
  GLuint DecalProgram();
  void EnsureShadowMap(int size);
  void BindInstances(size_t firstInstance);
  void DrawBatches(const std::vector<Batch>& batches, const std::vector<size_t>& offsets, size_t& next,
                   RenderStats& stats);
  void DrawDecals(const CameraView& v, const std::vector<size_t>& offsets, size_t& next, RenderStats& stats);
  void PurgeDead();
  void Destroy();
};

// Returns the mesh's GPU copy, uploading it if it is new or changed, or null if it cannot be
// drawn. The pointer stays good until PurgeDead erases the entry.
GpuMesh* GlRenderer::State::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  // The pointer comparison catches a new mesh at a freed mesh's address. A mesh that failed
  // validation also returns here, so it is not checked again until its version changes.
  if (g.vao && g.version == mesh->Version() && !g.source.expired() && g.source.lock() == mesh) return g.valid ? &g : nullptr;
  g.source = mesh;
  g.version = mesh->Version();
  std::string why;
  if (!mesh->Validate(&why)) {
    // Logs a mesh that is bad at first sight or that has just turned bad. Further bad versions
    // stay quiet until a good one has been uploaded.
    if (g.valid || !g.vao) Log::Error("Mesh '" + mesh->Name() + "' is not drawn: " + why);
    g.valid = false;
    // The vertex array marks the mesh as seen, both for the early return above and for the log
    // condition. It has to come after that condition is tested.
    if (!g.vao) glGenVertexArrays(1, &g.vao);
    return nullptr;
  }
  const auto& p = mesh->Positions();
  const auto& uv = mesh->Uvs();
  const auto& col = mesh->Colors();
  std::vector<Vec3> made;  // normals worked out when the mesh has none
  // A normal list of the wrong length is replaced as a whole. The work is done on a copy, so the
  // caller's mesh keeps its own data.
  if (mesh->Normals().size() != p.size()) {
    Mesh copy = *mesh;
    copy.RecalculateNormals();
    made = copy.Normals();
  }
  const std::vector<Vec3>& normals = made.empty() ? mesh->Normals() : made;
  // Colours outside 0..1 would be clamped in bytes, so one such vertex switches the whole mesh to
  // floats. A mesh without colours stays with bytes.
  bool byteColours = true;
  for (const Color& c : col)
    if (c.r < 0 || c.r > 1 || c.g < 0 || c.g > 1 || c.b < 0 || c.b > 1 || c.a < 0 || c.a > 1) {
      byteColours = false;
      break;
    }
  // The first 24 bytes are the same in both layouts: position at 0, normal at 12, uv at 16, colour
  // from 24. The colour then takes 4 or 16 bytes, making 28 or 40.
  const size_t stride = byteColours ? kPackedVertex : kFloatColourVertex;
  std::vector<std::uint8_t> v(p.size() * stride);
  for (size_t i = 0; i < p.size(); ++i) {
    std::uint8_t* d = &v[i * stride];
    const float pos[3] = {p[i].x, p[i].y, p[i].z};
    std::memcpy(d, pos, sizeof pos);
    const std::uint32_t n = PackNormal(normals[i]);
    std::memcpy(d + 12, &n, sizeof n);
    // Vertices beyond the end of the uv list get (0, 0), and those beyond the colour list get
    // white, which leaves the tint unchanged.
    const float t[2] = {i < uv.size() ? uv[i].x : 0.f, i < uv.size() ? uv[i].y : 0.f};
    std::memcpy(d + 16, t, sizeof t);
    Color c = i < col.size() ? col[i] : Color::White();
    if (byteColours) {
      const std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      std::memcpy(d + 24, rgba, sizeof rgba);
    } else {
      const float rgba[4] = {c.r, c.g, c.b, c.a};
      std::memcpy(d + 24, rgba, sizeof rgba);
    }
  }
  if (!g.vao) glGenVertexArrays(1, &g.vao);
  if (!g.vbo) glGenBuffers(1, &g.vbo);
  if (!g.ibo) glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size()), v.data(), GL_STATIC_DRAW);
  const GLsizei gs = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  // The packed type has to be declared with four components; the shader's vec3 input drops the
  // last.
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, gs, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  if (byteColours)
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, gs, reinterpret_cast<void*>(24));
  else
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, gs, reinterpret_cast<void*>(24));
  // The vertex array remembers the element buffer bound while it is current, so draws later bind
  // only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const auto& idx = mesh->Indices();
  // Indices in 16 bits when every vertex can be named so.
  if (p.size() <= 0x10000) {
    // With at most 65536 vertices the highest index is 65535, which just fits.
    std::vector<std::uint16_t> small(idx.begin(), idx.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(std::uint16_t)), small.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_INT;
  }
  // Per-instance attributes read the shared instance buffer; pointers are set per draw.
  for (GLuint a = 4; a <= 13; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that a later element buffer binding cannot change this mesh's array.
  glBindVertexArray(0);
  // Read before ReleaseArrays, because idx refers to the mesh's own array.
  g.indexCount = static_cast<GLsizei>(idx.size());
  g.valid = true;
  mesh->ReleaseArrays();  // the GPU has them now (only meshes marked GPU-only)
  return &g;
}

// Returns a GL texture for a registered name. An empty name or an unknown one gives the white
// texture, so callers can always bind the result. An upload binds to whichever texture unit is
// active, so callers keep unit 0 active.
GLuint GlRenderer::State::Texture(const std::string& name) {
  if (name.empty()) return whiteTexture;
  auto tex = Textures::Find(name);
  if (!tex) {
    if (reportedMissing.insert(name).second) Log::Error("Texture '" + name + "' is not registered");
    return whiteTexture;
  }
  GpuTexture& g = textures[name];
  // A negative setting counts as 0, meaning full detail.
  int limit = std::max(0, QualitySettings::GlobalTextureMipmapLimit);
  if (g.id && g.version == tex->Version() && g.source.lock() == tex && g.mipLimit == limit) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  // If only the mip limit changed, the sampling settings below are redone without touching the
  // pixels, which may have been released after the first upload.
  bool reupload = g.version != tex->Version() || g.source.lock() != tex;
  if (reupload) {
    // Rows of one-byte pixels need not be a multiple of four long; with GL's default alignment of
    // 4, such textures would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& px = tex->Pixels();
    if (tex->AlphaOnly) {
      // One byte a pixel, read back as white with that alpha.
      std::vector<std::uint8_t> alpha(px.size() / 4);
      // The source pixels are RGBA, so the alpha of pixel i is at i * 4 + 3.
      for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = px[i * 4 + 3];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->Width(), tex->Height(), 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      // Set back explicitly, because the same GL texture may have held alpha-only pixels before.
      const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    if (tex->Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    tex->ReleasePixels();  // the GPU has them now (only textures that can make them again)
  }
  bool point = tex->Filter == FilterMode::Point;
  GLint wrap = tex->Wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  // A mipmap filter is chosen only when the levels exist; without them the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  tex->Mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                               : (point ? GL_NEAREST : GL_LINEAR));
  // Index of the last, 1 by 1 level: 8 for a texture 256 wide.
  int maxLevel = static_cast<int>(std::floor(std::log2(std::max(tex->Width(), tex->Height()))));
  // Raising the base level skips the finest levels: with a limit of 2, a 256 texture is sampled
  // from its 64 level down. The cap at the last level keeps small textures usable, and a texture
  // without mipmaps has only level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, tex->Mipmaps ? std::min(limit, maxLevel) : 0);
  g.source = tex;
  g.version = tex->Version();
  g.mipLimit = limit;
  return g.id;
}

// Makes the offscreen target, or resizes it, when the wanted size differs from the current one.
// The GL names are kept on a resize; only the storage is new.
void GlRenderer::State::EnsureSceneTarget(int w, int h) {
  if (sceneFbo && w == sceneW && h == sceneH) return;
  if (!sceneFbo) glGenFramebuffers(1, &sceneFbo);
  if (!sceneColor) glGenTextures(1, &sceneColor);
  if (!sceneDepth) glGenRenderbuffers(1, &sceneDepth);
  glBindTexture(GL_TEXTURE_2D, sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Linear filtering smooths the stretch to the window. The minifying filter must be set because
  // GL's default expects mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("The offscreen scene target is incomplete");
  // Stored even if the target is incomplete, so the error is logged once per size and not on each
  // frame.
  sceneW = w;
  sceneH = h;
}

// Frees the target while the scene goes straight into the window. The names return to 0 so that
// EnsureSceneTarget starts afresh.
void GlRenderer::State::ReleaseSceneTarget() {
  if (!sceneFbo) return;
  glDeleteFramebuffers(1, &sceneFbo);
  glDeleteTextures(1, &sceneColor);
  glDeleteRenderbuffers(1, &sceneDepth);
  sceneFbo = sceneColor = sceneDepth = 0;
  sceneW = sceneH = 0;
}

namespace {

// A program made the first time it is asked for; a failure is logged once and remembered.
GLuint MadeOnce(GLuint& program, bool& failed, const char* vs, const char* fs, const char* sampler,
                const std::string& withoutIt) {
  // After a failure this returns 0 without compiling again.
  if (program || failed) return program;
  std::string why;
  program = Program(vs, fs, &why);
  if (!program) {
    failed = true;
    Log::Error(withoutIt + " (" + why + ")");
    return 0;
  }
  // A sampler can only be set on the current program. The new program stays in use, so the caller
  // must select the one it wants next.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, sampler), 0);
  return program;
}

}  // namespace

// Returns 0 when the program cannot be made; RenderFrame then copies the scene with a blit.
GLuint GlRenderer::State::CompositeProgram() {
  return MadeOnce(compositeProgram, compositeFailed, kCompositeVs, kCompositeFs, "uScene",
                  "The composite pass is not available; the scene is copied without its grade");
}

// Returns 0 when the program cannot be made; RenderFrame then steps over the decals' offsets.
GLuint GlRenderer::State::DecalProgram() {
  return MadeOnce(decalProgram, decalFailed, kDecalVs, kDecalFs, "uTex", "Decals are not drawn");
}

// Makes or resizes the square depth texture that the shadow pass draws into and the scene shader
// samples.
void GlRenderer::State::EnsureShadowMap(int size) {
  if (shadowFbo && size == shadowSize) return;
  if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
  if (!shadowDepth) glGenTextures(1, &shadowDepth);
  glBindTexture(GL_TEXTURE_2D, shadowDepth);
  // 16 bits hold depth far finer than the smallest shadow bias (0.0008), at half the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, sampling returns the result of the depth test, as sampler2DShadow
  // requires: 1 where the reference depth is at most the stored one, so the point is lit. Linear
  // filtering then blends neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
  // The framebuffer has no colour attachment; naming one as draw or read buffer would make it
  // incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("The shadow map target is incomplete");
  shadowSize = size;
}

// Points the per-instance attributes of the current vertex array at instance number first. OpenGL
// 3.3 has no draw call with a base instance, so the start is put into the pointers instead, and
// this must run after the mesh's vertex array is bound and before each draw. The model matrix
// takes four columns at locations 4 to 7, the normal matrix three rows at 8 to 10.
void GlRenderer::State::BindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = sizeof(InstanceData);
  const size_t base = first * sizeof(InstanceData);
  auto at = [&](size_t off) { return reinterpret_cast<void*>(base + off); };
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Model) + c * 4 * sizeof(float)));
  for (GLuint r = 0; r < 3; ++r)
    glVertexAttribPointer(8 + r, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Normal) + r * 3 * sizeof(float)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Tint)));
  glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Emission)));
  glVertexAttribPointer(13, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Extra)));
}

// Draws batches with the scene program, which must be in use. next is shared with the other passes
// and moves on by one per batch.
void GlRenderer::State::DrawBatches(const std::vector<Batch>& batches, const std::vector<size_t>& offsets,
                                    size_t& next, RenderStats& stats) {
  for (const Batch& b : batches) {
    // Taken before the batch can be skipped; otherwise the batches after a bad mesh would read the
    // wrong instances.
    size_t first = offsets[next++];
    GpuMesh* g = Upload(b.Mesh);
    if (!g || b.Instances.empty()) continue;
    // A mirroring transform reverses the winding on screen, so the front face is swapped to keep
    // back-face culling right.
    glFrontFace(b.Mirrored ? GL_CCW : GL_CW);
    glUniform1i(SU("uLit"), b.Shader == ShaderKind::Unlit ? 0 : 1);
    glUniform1i(SU("uReceive"), b.ReceiveShadows ? 1 : 0);
    glUniform2f(SU("uTexScale"), b.TextureScale.x, b.TextureScale.y);
    // Looked up before the bind below, because an upload binds textures itself.
    GLuint tex = Texture(b.Texture);
    glUniform1i(SU("uUseTexture"), b.Texture.empty() ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(g->vao);
    // Needs the mesh's vertex array bound on the line before, since the pointers are stored there.
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, g->indexType, nullptr,
                            static_cast<GLsizei>(b.Instances.size()));
    ++stats.DrawCalls;
    stats.Instances += static_cast<int>(b.Instances.size());
    // Triangles are counted per instance: an index count of 36 drawn 10 times adds 120.
    stats.Triangles += static_cast<long long>(g->indexCount / 3) * static_cast<long long>(b.Instances.size());
  }
}

// Draws the target mesh once for each decal, using the target's own instance data, and leaves it
// to the fragment shader to keep the part inside the box. The decal program, blending and depth
// offset are set by RenderFrame.
void GlRenderer::State::DrawDecals(const CameraView& v, const std::vector<size_t>& offsets, size_t& next,
                                   RenderStats& stats) {
  for (const DecalDraw& d : v.Decals) {
    // As in DrawBatches, the offset is used up even if the mesh cannot be drawn.
    size_t first = offsets[next++];
    GpuMesh* g = Upload(d.Mesh);
    if (!g) continue;
    glFrontFace(d.Mirrored ? GL_CCW : GL_CW);
    glUniformMatrix4fv(U(decalProgram, "uWorldToDecal"), 1, GL_FALSE, d.WorldToDecal.m);
    glUniform3f(U(decalProgram, "uDecalForward"), d.Forward.x, d.Forward.y, d.Forward.z);
    glUniform2f(U(decalProgram, "uUvScale"), d.UvScale.x, d.UvScale.y);
    glUniform2f(U(decalProgram, "uUvBias"), d.UvBias.x, d.UvBias.y);
    glUniform1i(U(decalProgram, "uUseTexture"), d.Texture.empty() ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    // Texture may upload, and so binds to unit 0, which the line above has made active.
    glBindTexture(GL_TEXTURE_2D, Texture(d.Texture));
    glBindVertexArray(g->vao);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, g->indexType, nullptr, 1);
    ++stats.DrawCalls;
    stats.Triangles += static_cast<long long>(g->indexCount / 3);
  }
}

// Frees GPU copies whose mesh or texture no longer exists. It must not run while a pointer from
// Upload is in use, so RenderFrame calls it after its draws.
void GlRenderer::State::PurgeDead() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      // GL ignores the name 0, so an entry that never got its buffers needs no check.
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry; stepping the erased iterator would be invalid.
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Deletes the GL objects, so the context must still be current. Objects that were never made have
// the name 0, which GL skips.
void GlRenderer::State::Destroy() {
  for (auto& [k, g] : meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  meshes.clear();
  for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
  textures.clear();
  GLuint programs[] = {sceneProgram, shadowProgram, compositeProgram, overlayProgram, decalProgram};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  GLuint buffers[] = {instanceVbo, overlayVbo, overlayIbo};
  glDeleteBuffers(3, buffers);
  GLuint vaos[] = {emptyVao, overlayVao};
  glDeleteVertexArrays(2, vaos);
  GLuint texs[] = {whiteTexture, sceneColor, shadowDepth};
  glDeleteTextures(3, texs);
  glDeleteRenderbuffers(1, &sceneDepth);
  GLuint fbos[] = {sceneFbo, shadowFbo};
  glDeleteFramebuffers(2, fbos);
}

GlRenderer::GlRenderer() : _s(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
  if (_s->ready) _s->Destroy();
}

bool GlRenderer::Initialize(std::string* error) {
  State& s = *_s;
  // The version is encoded as ten times the major number plus the minor, so 33 is OpenGL 3.3.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available (the context offers " + std::to_string(epoxy_gl_version()) + ")";
    return false;
  }
  s.sceneProgram = Program(kSceneVs, kSceneFs, error);
  // Each program is tried only if the one before it succeeded. The last being non-zero therefore
  // proves all three, and error keeps the first failure.
  s.shadowProgram = s.sceneProgram ? Program(kShadowVs, kShadowFs, error) : 0;
  s.overlayProgram = s.shadowProgram ? Program(kOverlayVs, kOverlayFs, error) : 0;
  if (!s.overlayProgram) return false;
  GLint depthBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  while (glGetError() != GL_NO_ERROR) {
  }  // a window without depth may answer with an error
  // Drawing straight into the window needs depth at least as fine as the 24 bits of the offscreen
  // target.
  s.windowDepth = depthBits >= 24;
  glGenBuffers(1, &s.instanceVbo);
  glGenVertexArrays(1, &s.emptyVao);
  glGenVertexArrays(1, &s.overlayVao);
  glGenBuffers(1, &s.overlayVbo);
  glGenBuffers(1, &s.overlayIbo);
  glBindVertexArray(s.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
  // Recorded in the overlay's vertex array, which is why RenderFrame can fill the index buffer
  // after binding just that array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.overlayIbo);
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, Uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, Tint)));
  glBindVertexArray(0);

  glGenTextures(1, &s.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  // One opaque white pixel: multiplying by it changes nothing, so untextured drawing can share the
  // textured shaders.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glUseProgram(s.sceneProgram);
  // Colour textures use unit 0 and the shadow map unit 1. They must differ even when shadows are
  // off, because GL refuses a draw in which two sampler types share a unit.
  glUniform1i(s.SU("uTex"), 0);
  glUniform1i(s.SU("uShadowMap"), 1);
  glUseProgram(s.overlayProgram);
  glUniform1i(s.U(s.overlayProgram, "uTex"), 0);
  glUseProgram(0);
  s.ready = true;
  return true;
}

// glGetString returns null without a current context; the name then shows "?" in that place.
std::string GlRenderer::DeviceName() const {
  const GLubyte* r = glGetString(GL_RENDERER);
  const GLubyte* v = glGetString(GL_VERSION);
  return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
         (v ? reinterpret_cast<const char*>(v) : "?");
}

// Draws one whole frame into the window's back buffer and replaces the statistics. Does nothing
// until Initialize has succeeded.
void GlRenderer::RenderFrame(int width, int height) {
  State& s = *_s;
  if (!s.ready) return;
  // A minimised window can report a size of 0, which GL targets and the divisions by the size do
  // not accept.
  width = std::max(1, width);
  height = std::max(1, height);
  s.width = width;
  s.height = height;
  RenderStats stats;
  FrameDescription f = RenderQueue::Build({static_cast<float>(width), static_cast<float>(height)});
  stats.Views = static_cast<int>(f.Views.size());
  for (auto& v : f.Views) stats.Culled += v.Culled;

  // Every batch's instances go into one buffer upload; offsets in draw order.
  s.staging.clear();
  std::vector<size_t> offsets;
  auto stage = [&](const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
      // An offset is the index of a batch's first instance. Batches of 3, 5 and 2 instances get 0,
      // 3 and 8.
      offsets.push_back(s.staging.size());
      s.staging.insert(s.staging.end(), b.Instances.begin(), b.Instances.end());
    }
  };
  stage(f.Shadows.Casters);
  for (auto& v : f.Views) {
    // Per view: opaque, transparent, decals. The drawing loop below uses the same order, and a
    // change to one needs the same change to the other.
    stage(v.Opaque);
    stage(v.Transparent);
    for (const DecalDraw& d : v.Decals) {
      offsets.push_back(s.staging.size());
      s.staging.push_back(d.Target);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  // New storage on each frame, so the driver need not wait for draws still reading the last
  // frame's data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.staging.size() * sizeof(InstanceData)),
               s.staging.empty() ? nullptr : s.staging.data(), GL_STREAM_DRAW);
  size_t next = 0;

  // Sets the starting state afresh, because the previous frame ended with depth testing off. The
  // depth mask matters for the clears too: glClear leaves depth alone while it is off.
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);

  // 1. shadow map
  if (f.Shadows.Enabled) {
    s.EnsureShadowMap(f.Shadows.Resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides of a caster block light, so mirrored batches need no winding change here.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, which works with the shader's bias to
    // keep surfaces from shadowing themselves.
    glPolygonOffset(2.f, 4.f);
    glUseProgram(s.shadowProgram);
    glUniformMatrix4fv(s.U(s.shadowProgram, "uLightViewProj"), 1, GL_FALSE, f.Shadows.LightViewProjection.m);
    for (const Batch& b : f.Shadows.Casters) {
      // Advances before the mesh check, to stay in step with the staged order.
      size_t first = offsets[next++];
      GpuMesh* g = s.Upload(b.Mesh);
      if (!g) continue;
      glBindVertexArray(g->vao);
      s.BindInstances(first);
      glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, g->indexType, nullptr,
                              static_cast<GLsizei>(b.Instances.size()));
      ++stats.ShadowDrawCalls;
      ++stats.DrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // 2. cameras: at the full render scale with no grade straight into the window (the
  // composite would copy the same pixels), else into the offscreen target at the scale
  int sw = std::max(1, static_cast<int>(std::lround(width * f.RenderScale)));
  // Rounded and at least 1: a 1920 by 1080 window at scale 0.75 draws a 1440 by 810 scene.
  int sh = std::max(1, static_cast<int>(std::lround(height * f.RenderScale)));
  const bool direct = s.windowDepth && sw == width && sh == height && !f.PostProcess.Enabled;
  if (direct) {
    s.ReleaseSceneTarget();
  } else {
    s.EnsureSceneTarget(sw, sh);
  }
  stats.SceneWidth = sw;
  stats.SceneHeight = sh;
  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : s.sceneFbo);
  glViewport(0, 0, sw, sh);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  // Clears the whole target, including parts that no camera covers. It comes before the colour
  // mask below, so the window's alpha is still set to 1.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The window's alpha stays opaque, as the composite leaves it.
  if (direct) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(s.sceneProgram);
  const LightingSetup& L = f.Lighting;
  glUniform3f(s.SU("uAmbient"), L.Ambient.r, L.Ambient.g, L.Ambient.b);
  // Without a sun the colour is black, so only ambient light remains; the direction just has to be
  // a usable vector.
  Vec3 sunDir = L.HasSun ? L.SunDirection : Vec3{0, -1, 0};
  Color sunColor = L.HasSun ? L.SunColor : Color::Black();
  glUniform3f(s.SU("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
  glUniform3f(s.SU("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  glUniform1i(s.SU("uFog"), L.Fog ? 1 : 0);
  glUniform1f(s.SU("uFogStart"), L.FogStart);
  // Keeps the fog range above zero, since the shader divides by it.
  glUniform1f(s.SU("uFogEnd"), std::max(L.FogEnd, L.FogStart + 1e-3f));
  glUniform3f(s.SU("uFogColor"), L.FogColor.r, L.FogColor.g, L.FogColor.b);
  glUniform1i(s.SU("uShadows"), f.Shadows.Enabled ? 1 : 0);
  glUniform1f(s.SU("uShadowStrength"), f.Shadows.Strength);
  glUniformMatrix4fv(s.SU("uShadowViewProj"), 1, GL_FALSE, f.Shadows.LightViewProjection.m);
  if (f.Shadows.Enabled) {
    glUniform2f(s.SU("uShadowTexel"), 1.f / s.shadowSize, 1.f / s.shadowSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowDepth);
  }
  // Back to unit 0: Texture binds to the active unit, and an upload during the views would
  // otherwise replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear inside its
  // own rectangle.
  glEnable(GL_SCISSOR_TEST);
  for (const CameraView& v : f.Views) {
    // View rectangles are in window pixels and are scaled to the scene target.
    GLint x = static_cast<GLint>(std::lround(v.PixelRect.X * f.RenderScale));
    GLint y = static_cast<GLint>(std::lround(v.PixelRect.Y * f.RenderScale));
    GLsizei w = std::max(1, static_cast<int>(std::lround(v.PixelRect.Width * f.RenderScale)));
    GLsizei h = std::max(1, static_cast<int>(std::lround(v.PixelRect.Height * f.RenderScale)));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // A skybox view is cleared to its plain colour. Flags other than these three clear nothing, so
    // the view draws over what is there.
    if (v.ClearFlags == CameraClearFlags::Skybox || v.ClearFlags == CameraClearFlags::SolidColor) {
      glClearColor(v.ClearColor.r, v.ClearColor.g, v.ClearColor.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (v.ClearFlags == CameraClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glUniformMatrix4fv(s.SU("uViewProj"), 1, GL_FALSE, v.ViewProjection.m);
    glUniform3f(s.SU("uEye"), v.Position.x, v.Position.y, v.Position.z);
    glDisable(GL_BLEND);
    s.DrawBatches(v.Opaque, offsets, next, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
    // block what is drawn after them.
    glDepthMask(GL_FALSE);
    s.DrawBatches(v.Transparent, offsets, next, stats);
    if (!v.Decals.empty() && !s.DecalProgram()) {
      // The decals' instances were staged all the same; without this step the next view would draw
      // with their offsets.
      next += v.Decals.size();
    } else if (!v.Decals.empty()) {
      // On top of the surfaces they lie on: pulled a little towards the eye.
      glUseProgram(s.decalProgram);
      glUniformMatrix4fv(s.U(s.decalProgram, "uViewProj"), 1, GL_FALSE, v.ViewProjection.m);
      glUniform3f(s.U(s.decalProgram, "uAmbient"), L.Ambient.r, L.Ambient.g, L.Ambient.b);
      glUniform3f(s.U(s.decalProgram, "uSunDir"), sunDir.x, sunDir.y, sunDir.z);
      glUniform3f(s.U(s.decalProgram, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.f, -4.f);
      s.DrawDecals(v, offsets, next, stats);
      glDisable(GL_POLYGON_OFFSET_FILL);
      // The next view sets uniforms by scene program locations, which are only valid while that
      // program is in use.
      glUseProgram(s.sceneProgram);
    }
    // Must be on again before the next view's depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_SCISSOR_TEST);
  // A mirrored batch may have been drawn last.
  glFrontFace(GL_CW);

  // 3. composite the offscreen scene to the window (stretched, graded)
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (direct) {
    // Undoes the alpha protection from the direct path, so the overlays can write alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  } else if (GLuint composite = s.CompositeProgram()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(composite);
    glUniform1i(s.U(composite, "uPost"), f.PostProcess.Enabled ? 1 : 0);
    glUniform1f(s.U(composite, "uSaturation"), f.PostProcess.Saturation);
    glUniform1f(s.U(composite, "uContrast"), f.PostProcess.Contrast);
    glUniform1f(s.U(composite, "uVignette"), f.PostProcess.Vignette);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.sceneColor);
    glBindVertexArray(s.emptyVao);
    // Vertex numbers 0, 1 and 2 give the clip corners (-1, -1), (3, -1) and (-1, 3), a triangle
    // that covers the window without a diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The blit split the read and draw bindings; the overlays need the window for drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // 4. overlays (UI)
  CollectOverlays(s.overlay, width, height);
  if (!s.overlay.Empty()) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque window stays opaque: with source alpha 0.5 over
    // 1, the result is 0.5 + 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlayProgram);
    glUniform2f(s.U(s.overlayProgram, "uScreen"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(s.overlayVao);
    // The array buffer binding is not part of a vertex array, so it is set here, unlike the index
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.overlay.Vertices().size() * sizeof(Vertex2D)),
                 s.overlay.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.overlay.Indices().size() * sizeof(std::uint32_t)),
                 s.overlay.Indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& c : s.overlay.Commands()) {
      if (c.IndexCount == 0) continue;
      if (c.Clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(c.ClipRect.X)), static_cast<GLint>(std::floor(c.ClipRect.Y)),
                  static_cast<GLsizei>(std::ceil(c.ClipRect.Width)), static_cast<GLsizei>(std::ceil(c.ClipRect.Height)));
      } else {
        // An earlier command may have left the scissor on.
        glDisable(GL_SCISSOR_TEST);
      }
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, s.Texture(c.Texture));
      // The last argument is a byte offset into the bound index buffer, not an address.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.IndexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(c.FirstIndex) * sizeof(std::uint32_t)));
      ++stats.DrawCalls;
      ++stats.OverlayCommands;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);

  // A sweep every 120 frames is enough, and no mesh pointer is held at this point.
  if (++s.frame % 120 == 0) s.PurgeDead();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    // Static, so the limit of five messages holds for the whole run.
    static int reported = 0;
    if (reported++ < 5) Log::Error("OpenGL error " + std::to_string(err) + " during the frame");
  }
  _stats = stats;
}

// Copies the last frame out of the back buffer, so it has to run after RenderFrame and before the
// buffers are swapped, when their contents become undefined. Returns false if no frame has been
// drawn or GL reports an error.
bool GlRenderer::ReadPixels(PixelImage& out) {
  State& s = *_s;
  if (!s.ready || s.width <= 0 || s.height <= 0) return false;
  out.Width = s.width;
  out.Height = s.height;
  out.Pixels.assign(static_cast<size_t>(s.width) * s.height * 4, 0);
  while (glGetError() != GL_NO_ERROR) {
  }  // errors of earlier work are not this read's
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> raw(out.Pixels.size());
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL gives the bottom row first; images store the top row first.
  size_t row = static_cast<size_t>(s.width) * 4;
  // Image row y comes from GL row height - 1 - y: in an image 3 high, row 0 is taken from row 2.
  for (int y = 0; y < s.height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(s.height - 1 - y) * row, row, out.Pixels.data() + y * row);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
