/*
 * Turns the bytes of a glTF binary into flat vertex, index, submesh and picture lists. Load parses
 * with tinygltf, which calls DecodeImage for the pictures during that parse; Builder then walks
 * the scene's nodes and appends to the output mesh. Attributes and indices are read through a
 * View, which MakeView fills only after checking it against its buffer, so the readers do no
 * bounds checks of their own. A bad picture costs a warning, while a structural error stops the
 * walk and makes Load empty the lists again.
 */
#include "engine/render/GltfLoader.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>  // tinygltf's writer needs it even without file access

// A private copy of the image decoder (static functions), as engine/ui and the desktop front end
// keep theirs.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
constexpr int kMaxImageSide = 4096;
// 4,194,304 vertices for the whole mesh, not per primitive. MakeView allows an accessor three
// times as many elements, since index lists go through it too.
constexpr size_t kMaxVertices = 1u << 22;
constexpr int kMaxNodeDepth = 32;
// Counts visits over all roots, not distinct nodes. A chain of thirteen nodes, each listing the
// next twice, is well within the depth limit but would unfold to 8191 visits.
constexpr int kMaxNodeVisits = 4096;

struct ImageState {
    std::vector<std::string>* warnings;
};

// Decodes an embedded picture; one that does not decode is left empty (the model still loads).
bool DecodeImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto* state = static_cast<ImageState*>(user);
    int w = 0, h = 0, comp = 0;
    const char* why = nullptr;
    // Reads only the picture's header, so the size limit applies before pixels are unpacked: at
    // 4096 by 4096 they take 67,108,864 bytes.
    if (!bytes || size <= 0 || !stbi_info_from_memory(bytes, size, &w, &h, &comp))
        why = stbi_failure_reason() ? stbi_failure_reason() : "no picture data";
    else if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        why = "picture too large";
    if (!why) {
        // Asking for 4 channels gives RGBA whatever the file holds, while comp reports the file's
        // own count. Builder::Image relies on exactly width * height * 4 bytes.
        stbi_uc* px = stbi_load_from_memory(bytes, size, &w, &h, &comp, 4);
        if (px) {
            image->width = w;
            image->height = h;
            image->component = 4;
            image->bits = 8;
            image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
            image->image.assign(px, px + static_cast<size_t>(w) * h * 4);
            stbi_image_free(px);
            return true;
        }
        why = stbi_failure_reason() ? stbi_failure_reason() : "does not decode";
    }
    state->warnings->push_back("texture " + std::to_string(index) + " does not decode (" + why + ")");
    image->image.clear();
    image->width = image->height = 0;
    // True even on failure, because false would make tinygltf fail the whole load. Builder::Image
    // later turns the empty picture into -1.
    return true;
}

// Where an accessor's elements lie, checked against its buffer.
struct View {
    const uint8_t* base = nullptr;
    size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool normalized = false;
    // Gives component c of element i. Neither is checked, so callers keep i below count and c
    // below components. A normalized byte 51 gives 0.2; without the flag it gives 51.
    float Read(size_t i, int c) const {
        const uint8_t* p = base + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than cast, as the file's offsets need not be aligned for a float.
                // NaN and infinity become 0 and so stay out of the transforms.
                std::memcpy(&f, p + c * 4, 4);
                return std::isfinite(f) ? f : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? p[c] / 255.0f : p[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p + c * 2, 2);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p + c * 4, 4);
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }
    // Keeps indices as integers, since a float cannot hold every value above 16,777,216. The
    // default branch reads four bytes, so Primitive must refuse float and signed types first.
    uint32_t ReadIndex(size_t i) const {
        const uint8_t* p = base + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }
};

int ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

int Components(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

// Fills v only when every check passes; on failure v is untouched and error says why. The view
// points into the model's buffer, so it is valid only while that buffer lives unchanged.
bool MakeView(const tinygltf::Model& m, int index, View& v, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return error = "accessor out of range", false;
    const tinygltf::Accessor& a = m.accessors[index];
    if (a.sparse.isSparse || a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
        return error = "accessor " + std::to_string(index) + " has no buffer view", false;
    const tinygltf::BufferView& bv = m.bufferViews[a.bufferView];
    if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= m.buffers.size())
        return error = "buffer view " + std::to_string(a.bufferView) + " has no buffer", false;
    const std::vector<unsigned char>& data = m.buffers[bv.buffer].data;
    int csize = ComponentSize(a.componentType), n = Components(a.type);
    if (csize == 0 || n == 0) return error = "accessor " + std::to_string(index) + " has an unknown type", false;
    const uint64_t element = static_cast<uint64_t>(csize) * n;
    // Stride 0 means tightly packed. Three floats make an element of 12 bytes, and a given stride
    // below that is refused.
    const uint64_t stride = bv.byteStride ? bv.byteStride : element;
    if (stride < element) return error = "accessor " + std::to_string(index) + " overlaps its elements", false;
    if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset || a.count > kMaxVertices * 3)
        return error = "buffer view " + std::to_string(a.bufferView) + " runs past its buffer", false;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 32 need 2 * 32 + 12 = 76 bytes, not 96. An empty accessor skips the test, as count -
    // 1 would wrap.
    if (a.count > 0 && (a.byteOffset > bv.byteLength ||
                        (a.count - 1) * stride + element > static_cast<uint64_t>(bv.byteLength - a.byteOffset)))
        return error = "accessor " + std::to_string(index) + " runs past its buffer view", false;
    v.base = data.data() + bv.byteOffset + a.byteOffset;
    v.stride = static_cast<size_t>(stride);
    v.count = a.count;
    v.componentType = a.componentType;
    v.components = n;
    v.normalized = a.normalized;
    return true;
}

using Mat4 = std::array<double, 16>;  // column-major, as glTF writes it

Mat4 Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Gives a * b, so b acts on a point first and Node passes the parent on the left. Column * 4 + row
// is the place of an element, which puts the translation in 12 to 14.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

// A full matrix of 16 numbers wins over the separate parts. Otherwise the result is translation *
// rotation * scale, where missing or non-finite numbers become 0, or 1 for quaternion w and scale.
Mat4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) m[i] = std::isfinite(n.matrix[i]) ? n.matrix[i] : 0.0;
        return m;
    }
    auto at = [](const std::vector<double>& v, size_t i, double fallback) {
        return i < v.size() && std::isfinite(v[i]) ? v[i] : fallback;
    };
    double tx = at(n.translation, 0, 0), ty = at(n.translation, 1, 0), tz = at(n.translation, 2, 0);
    double qx = at(n.rotation, 0, 0), qy = at(n.rotation, 1, 0), qz = at(n.rotation, 2, 0), qw = at(n.rotation, 3, 1);
    double len = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (len > 0)
        qx /= len, qy /= len, qz /= len, qw /= len;
    else
        qw = 1;
    double sx = at(n.scale, 0, 1), sy = at(n.scale, 1, 1), sz = at(n.scale, 2, 1);
    Mat4 m = Identity();
    // Each column is a rotated axis times its own scale. A quarter turn about Z has qz = qw =
    // 0.7071, so with sx = 2 the first column is about (0, 2, 0).
    m[0] = (1 - 2 * (qy * qy + qz * qz)) * sx;
    m[1] = (2 * (qx * qy + qz * qw)) * sx;
    m[2] = (2 * (qx * qz - qy * qw)) * sx;
    m[4] = (2 * (qx * qy - qz * qw)) * sy;
    m[5] = (1 - 2 * (qx * qx + qz * qz)) * sy;
    m[6] = (2 * (qy * qz + qx * qw)) * sy;
    m[8] = (2 * (qx * qz + qy * qw)) * sz;
    m[9] = (2 * (qy * qz - qx * qw)) * sz;
    m[10] = (1 - 2 * (qx * qx + qy * qy)) * sz;
    m[12] = tx, m[13] = ty, m[14] = tz;
    return m;
}

// Clamps each channel to 0..1 and uses the fallback's where the list is short or the number is not
// finite.
Color ColorOf(const std::vector<double>& f, Color fallback) {
    auto c = [&](size_t i, float d) {
        return i < f.size() && std::isfinite(f[i]) ? static_cast<float>(std::clamp(f[i], 0.0, 1.0)) : d;
    };
    return {c(0, fallback.r), c(1, fallback.g), c(2, fallback.b), c(3, fallback.a)};
}

class Builder {
public:
    Builder(const tinygltf::Model& m, Mesh& out) : m_(m), out_(out), images_(m.images.size(), -2) {}

    // Depth first: the node's own mesh, then its children under the same world matrix. A mesh
    // named by several nodes is appended once for each visit, already transformed.
    bool Node(int index, const Mat4& parent, int depth, std::string& error) {
        if (index < 0 || static_cast<size_t>(index) >= m_.nodes.size()) return error = "node out of range", false;
        if (depth > kMaxNodeDepth) return error = "nodes nest too deep (a cycle?)", false;
        // Shared children could make a small file a vast tree.
        if (++visits_ > kMaxNodeVisits) return error = "too many node instances", false;
        const tinygltf::Node& n = m_.nodes[index];
        Mat4 world = Multiply(parent, NodeMatrix(n));
        if (n.mesh >= 0) {
            if (static_cast<size_t>(n.mesh) >= m_.meshes.size()) return error = "mesh out of range", false;
            for (const tinygltf::Primitive& p : m_.meshes[n.mesh].primitives)
                if (!Primitive(p, world, error)) return false;
        }
        for (int child : n.children)
            if (!Node(child, world, depth + 1, error)) return false;
        return true;
    }

private:
    // False is for damage that ends the load; true also covers a skipped primitive. Vertices are
    // appended before the indices are checked, so a failure can leave partial data for Load to
    // clear.
    bool Primitive(const tinygltf::Primitive& p, const Mat4& w, std::string& error) {
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines and points are not drawn
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) return error = "a primitive has no positions", false;
        View vp, vn, vt, vc, vi;
        if (!MakeView(m_, pos->second, vp, error)) return false;
        if (vp.components != 3 || vp.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            return error = "positions are not three floats", false;
        if (out_.vertices.size() + vp.count > kMaxVertices) return error = "too many vertices", false;
        // A damaged optional attribute counts as absent and does not fail the load. The equal
        // count lets the vertex loop read these views with the position's index.
        auto optional = [&](const char* name, View& v, int minComponents) {
            auto it = p.attributes.find(name);
            if (it == p.attributes.end()) return false;
            std::string ignored;
            return MakeView(m_, it->second, v, ignored) && v.count == vp.count && v.components >= minComponents;
        };
        bool hasNormals = optional("NORMAL", vn, 3), hasUv = optional("TEXCOORD_0", vt, 2),
             hasColor = optional("COLOR_0", vc, 3);

        // Normals go through the cofactor of the linear part, which keeps them at right angles to
        // surfaces under uneven scale; a mirroring transform also turns the triangles' windings.
        double a = w[0], b = w[4], c = w[8], d = w[1], e = w[5], f = w[9], g = w[2], h = w[6], k = w[10];
        double cof[9] = {e * k - f * h,    -(d * k - f * g), d * h - e * g,    -(b * k - c * h), a * k - c * g,
                         -(a * h - b * g), b * f - c * e,    -(a * f - c * d), a * e - b * d};
        // Negative when the node chain mirrors, as with a scale of (-1, 1, 1); the winding choice
        // further down depends on it.
        double det = a * cof[0] + b * cof[1] + c * cof[2];
        const double sign = det < 0 ? -1.0 : 1.0;

        // The file's indices count from this primitive's first vertex. With 100 vertices already
        // in the mesh, its index 2 becomes 102.
        const auto base = static_cast<uint32_t>(out_.vertices.size());
        for (size_t i = 0; i < vp.count; ++i) {
            double x = vp.Read(i, 0), y = vp.Read(i, 1), z = vp.Read(i, 2);
            MeshVertex v;
            // glTF to engine axes: X mirrored.
            v.position = {static_cast<float>(-(w[0] * x + w[4] * y + w[8] * z + w[12])),
                          static_cast<float>(w[1] * x + w[5] * y + w[9] * z + w[13]),
                          static_cast<float>(w[2] * x + w[6] * y + w[10] * z + w[14])};
            if (hasNormals) {
                double nx = vn.Read(i, 0), ny = vn.Read(i, 1), nz = vn.Read(i, 2);
                Vector3 n{static_cast<float>(-sign * (cof[0] * nx + cof[3] * ny + cof[6] * nz)),
                          static_cast<float>(sign * (cof[1] * nx + cof[4] * ny + cof[7] * nz)),
                          static_cast<float>(sign * (cof[2] * nx + cof[5] * ny + cof[8] * nz))};
                float len = n.magnitude();
                v.normal = len > 1e-12f && std::isfinite(len) ? n / len : Vector3{0, 1, 0};
            }
            if (hasUv) v.uv = {vt.Read(i, 0), vt.Read(i, 1)};
            if (hasColor)
                v.color = {Mathf::Clamp01(vc.Read(i, 0)), Mathf::Clamp01(vc.Read(i, 1)), Mathf::Clamp01(vc.Read(i, 2)),
                           vc.components > 3 ? Mathf::Clamp01(vc.Read(i, 3)) : 1.0f};
            out_.vertices.push_back(v);
        }

        Submesh s;
        s.firstIndex = static_cast<uint32_t>(out_.indices.size());
        std::vector<uint32_t> tri;
        if (p.indices >= 0) {
            if (!MakeView(m_, p.indices, vi, error)) return false;
            if (vi.components != 1 || vi.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                vi.componentType == TINYGLTF_COMPONENT_TYPE_BYTE || vi.componentType == TINYGLTF_COMPONENT_TYPE_SHORT)
                return error = "indices are not unsigned integers", false;
        }
        // Without an index list the vertices are taken in order. One or two left over are dropped:
        // a count of 7 gives two triangles.
        const size_t count = p.indices >= 0 ? vi.count : vp.count;
        for (size_t t = 0; t + 2 < count; t += 3) {
            uint32_t i[3];
            for (int j = 0; j < 3; ++j) {
                i[j] = p.indices >= 0 ? vi.ReadIndex(t + j) : static_cast<uint32_t>(t + j);
                // MakeView checked where the indices lie, not their values; a larger one could
                // reach past the vertex list.
                if (i[j] >= vp.count) return error = "an index points past the vertices", false;
            }
            // Mirroring X turns every winding; a mirroring node turns it once more.
            bool turn = det >= 0;
            // With det = 1 the file's (0, 1, 2) is stored as (0, 2, 1); with det = -1 the two
            // mirrorings cancel and it stays (0, 1, 2).
            out_.indices.push_back(base + i[0]);
            out_.indices.push_back(base + (turn ? i[2] : i[1]));
            out_.indices.push_back(base + (turn ? i[1] : i[2]));
        }
        s.indexCount = static_cast<uint32_t>(out_.indices.size()) - s.firstIndex;
        // Must follow the index loop, as the direction of the cross product depends on the final
        // winding.
        if (!hasNormals) FlatNormals(s);

        if (p.material >= 0 && static_cast<size_t>(p.material) < m_.materials.size()) {
            const tinygltf::Material& mat = m_.materials[p.material];
            s.baseColor = ColorOf(mat.pbrMetallicRoughness.baseColorFactor, Color::white());
            Color em = ColorOf(mat.emissiveFactor, Color::black());
            s.emissive = {em.r, em.g, em.b, 1};
            int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
            if (tex >= 0 && static_cast<size_t>(tex) < m_.textures.size()) s.image = Image(m_.textures[tex].source);
        }
        // A primitive without a whole triangle adds no submesh, so a file of nothing else ends as
        // "no triangles".
        if (s.indexCount > 0) out_.submeshes.push_back(s);
        return true;
    }

    // Without normals in the file: each vertex takes the normal of the last triangle using it.
    void FlatNormals(const Submesh& s) {
        for (uint32_t t = s.firstIndex; t + 2 < s.firstIndex + s.indexCount; t += 3) {
            MeshVertex &a = out_.vertices[out_.indices[t]], &b = out_.vertices[out_.indices[t + 1]],
                       &c = out_.vertices[out_.indices[t + 2]];
            Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
            float len = n.magnitude();
            // The cross product's length is twice the triangle's area, so a triangle with almost
            // none leaves the normals as they were.
            if (len > 1e-12f && std::isfinite(len)) a.normal = b.normal = c.normal = n / len;
        }
    }

    // Copies a picture into the mesh on first use, so submeshes sharing it get the same index. An
    // unusable one is remembered as -1.
    int Image(int source) {
        if (source < 0 || static_cast<size_t>(source) >= m_.images.size()) return -1;
        if (images_[source] != -2) return images_[source];
        const tinygltf::Image& img = m_.images[source];
        if (img.image.empty() || img.width <= 0 || img.height <= 0 ||
            img.image.size() != static_cast<size_t>(img.width) * img.height * 4)
            return images_[source] = -1;
        out_.images.push_back({img.width, img.height, img.image});
        return images_[source] = static_cast<int>(out_.images.size()) - 1;
    }

    const tinygltf::Model& m_;
    Mesh& out_;
    std::vector<int> images_;  // file image -> mesh image; -2 not yet seen
    int visits_ = 0;
};
}  // namespace

GltfLoader::Result GltfLoader::Load(const uint8_t* data, size_t size, Mesh& out) {
    Result r;
    // Emptied before any check, so an early refusal leaves nothing of a previous model.
    out.vertices.clear();
    out.indices.clear();
    out.submeshes.clear();
    out.images.clear();
    if (!data || size < 12 || std::memcmp(data, "glTF", 4) != 0) {
        r.error = size < 12 ? "too short for a glTF binary" : "not a glTF binary";
        return r;
    }
    // tinygltf takes the length as unsigned int, and the cast below would cut a larger size short.
    if (size > UINT_MAX) {
        r.error = "file too large";
        return r;
    }
    tinygltf::TinyGLTF loader;
    ImageState state{&r.warnings};
    loader.SetImageLoader(&DecodeImage, &state);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, data, static_cast<unsigned int>(size));
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ' || err.back() == '.')) err.pop_back();
        r.error = err.empty() ? "not a readable glTF binary" : err;
        return r;
    }
    Builder builder(model, out);
    // The default scene if its index is valid, else the first. With no scene at all the list stays
    // empty and the load ends as "no triangles".
    std::vector<int> roots;
    if (model.defaultScene >= 0 && static_cast<size_t>(model.defaultScene) < model.scenes.size())
        roots = model.scenes[model.defaultScene].nodes;
    else if (!model.scenes.empty())
        roots = model.scenes[0].nodes;
    for (int n : roots)
        if (!builder.Node(n, Identity(), 0, r.error)) {
            // Earlier primitives may already be in the mesh, and a refused file must not leave
            // half a model.
            out.vertices.clear();
            out.indices.clear();
            out.submeshes.clear();
            out.images.clear();
            return r;
        }
    if (out.submeshes.empty()) {
        r.error = "no triangles";
        return r;
    }
    // Reads the finished vertices, so it must follow the last append.
    out.ComputeBounds();
    r.ok = true;
    return r;
}
