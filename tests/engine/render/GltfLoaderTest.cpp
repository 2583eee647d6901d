// Models: the glTF reader's axes and windings, its refusals, and the grey box a broken file gets.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "tests/support/Harness.h"

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first, as glTF binaries are little-endian: 2 becomes 02 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A glTF binary of the given JSON and binary chunk, each padded as the format asks.
std::vector<uint8_t> Glb(std::string json, std::vector<uint8_t> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out = {'g', 'l', 'T', 'F'};
    Put32(out, 2);
    // The total covers the 12-byte header, 8 bytes of length and type before each chunk, and the
    // chunks themselves. Padding is done above, so the sizes written here are the padded ones. An
    // empty bin leaves its chunk out altogether.
    Put32(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    Put32(out, static_cast<uint32_t>(json.size()));
    Put32(out, 0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        Put32(out, static_cast<uint32_t>(bin.size()));
        Put32(out, 0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

// The caller names T, as in Append<float>(bin, {0, 1}), so that whole-number literals are stored
// as floats. Bytes are copied in the machine's own order, which matches the file format on a
// little-endian machine.
template <class T>
void Append(std::vector<uint8_t>& bin, std::initializer_list<T> values) {
    for (T v : values) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bin.insert(bin.end(), b, b + sizeof(T));
    }
}

// One triangle in the file's right-handed axes, wound counter-clockwise seen from +Z, on a node
// moved 2 up; its material red, optionally with a texture of `picture` bytes.
std::vector<uint8_t> Triangle(const std::string& accessorExtra = "", const std::string& picture = "",
                              uint16_t lastIndex = 2) {
    std::vector<uint8_t> bin;
    Append<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes
    Append<float>(bin, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes
    // Three indices take 6 bytes; the fourth value fills up to 8, so that a picture starts at
    // offset 80, a multiple of 4. The index view below is still declared 6 bytes long.
    Append<uint16_t>(bin, {0, 1, lastIndex, 0});      // indices (and padding), 8 bytes
    const size_t pictureAt = bin.size();
    bin.insert(bin.end(), picture.begin(), picture.end());
    std::string texture = picture.empty() ? "" : R"(,"baseColorTexture":{"index":0})";
    std::string images =
        picture.empty() ? "" : R"(,"images":[{"bufferView":3,"mimeType":"image/png"}],"textures":[{"source":0}])";
    // The offsets follow the order of the Append calls above: positions at 0, normals at 36,
    // indices at 72. Change one and the others must move with it.
    std::string views = R"({"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},)"
                        R"({"buffer":0,"byteOffset":72,"byteLength":6})";
    // The picture becomes view 3, the index that the images entry names.
    if (!picture.empty())
        views += R"(,{"buffer":0,"byteOffset":)" + std::to_string(pictureAt) + R"(,"byteLength":)" +
                 std::to_string(picture.size()) + "}";
    // accessorExtra is pasted at the end of the position accessor, so a test can add a byteOffset
    // there or repeat "count" with another value. The buffer's byteLength is the size before Glb
    // pads it: a 25-byte picture gives 105, while the chunk itself grows to 108.
    std::string json =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
        R"("nodes":[{"mesh":0,"translation":[0,2,0]}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1])" +
        texture +
        R"(}}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3")" +
        accessorExtra +
        R"(},)"
        R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},)"
        R"({"bufferView":2,"componentType":5123,"count":3,"type":"SCALAR"}],)"
        R"("bufferViews":[)" +
        views +
        R"(],)"
        R"("buffers":[{"byteLength":)" +
        std::to_string(bin.size()) + "}]" + images + "}";
    return Glb(json, bin);
}
}  // namespace

TEST(GltfLoader, TurnsTheFilesAxesIntoTheEnginesAndKeepsFacesOutward) {
    std::vector<uint8_t> file = Triangle();
    Mesh m;
    GltfLoader::Result r = GltfLoader::Load(file.data(), file.size(), m);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(m.vertices.size(), 3u);
    ASSERT_EQ(m.submeshes.size(), 1u);
    // The file's +X is the model's left: mirrored into the engine's X, the node's move kept.
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, -1.0f);
    // The node's translation of 2 plus the vertex's own 1.
    EXPECT_FLOAT_EQ(m.vertices[2].position.y, 3.0f);
    EXPECT_FLOAT_EQ(m.vertices[0].normal.z, 1.0f);
    // Wound so that the engine's rule (Cross(b - a, c - a) out of the surface) agrees with the normal.
    const Vector3 &a = m.vertices[m.indices[0]].position, &b = m.vertices[m.indices[1]].position,
                  &c = m.vertices[m.indices[2]].position;
    // Mirroring one axis turns a triangle inside out. Here b - a would be (-1, 0, 0) and c - a (0,
    // 1, 0), whose cross product points to -Z, against the normal; the reader has to reverse the
    // order of the indices as well to get +Z.
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), m.vertices[0].normal), 0.0f);
    EXPECT_EQ(m.submeshes[0].baseColor, Color(1, 0, 0, 1));
    // -1 stands for "no image", so the plain colour is used alone.
    EXPECT_EQ(m.submeshes[0].image, -1);
    // The bounds are taken after the mirroring and the node's move, not from the file's raw
    // positions.
    EXPECT_FLOAT_EQ(m.boundsMin.x, -1.0f);
    EXPECT_FLOAT_EQ(m.boundsMax.y, 3.0f);
}

TEST(GltfLoader, RefusesWhatIsNotASoundModel) {
    std::vector<uint8_t> good = Triangle();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::string text = R"({"asset":{"version":"2.0"}})";
    // The three Triangle cases are well-formed containers with one wrong number. An offset of 8
    // plus three 12-byte positions needs 44 bytes and four positions need 48, but the view has 36.
    // Index 7 points past the 3 vertices.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a JSON glTF, not a binary", std::vector<uint8_t>(text.begin(), text.end())},
        {"truncated", truncated},
        {"no triangles", Glb(text, {})},
        {"accessor past its view", Triangle(R"(,"byteOffset":8)")},
        {"more elements than its view holds", Triangle(R"(,"count":4)")},
        {"an index past the vertices", Triangle("", "", 7)},
    };
    for (const Case& c : cases) {
        Mesh m;
        GltfLoader::Result r = GltfLoader::Load(c.bytes.data(), c.bytes.size(), m);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // A refusal must leave the mesh empty, even when the fault is in the indices and the
        // vertices themselves are fine.
        EXPECT_TRUE(m.vertices.empty() && m.submeshes.empty()) << c.what;
    }
}

TEST(GltfLoader, ATextureThatDoesNotDecodeLeavesThePlainColour) {
    // The bytes begin like a PNG but hold no picture, so the container is sound and only the
    // decoding fails. That costs a warning, not the model.
    std::vector<uint8_t> file = Triangle("", "\x89PNG not really a picture");
    Mesh m;
    GltfLoader::Result r = GltfLoader::Load(file.data(), file.size(), m);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("texture 0 does not decode"), std::string::npos) << r.warnings[0];
    EXPECT_EQ(m.submeshes[0].image, -1);
    EXPECT_TRUE(m.images.empty());
}

TEST(ModelLibrary, ABrokenOrMissingModelIsAGreyBoxWithOneLogLine) {
    Harness h;
    namespace fs = std::filesystem;
    fs::path dir = fs::path(h.dataDir) / "models";
    fs::create_directories(dir);
    std::vector<uint8_t> good = Triangle();
    // Only the first 40 bytes are written: the file header, the JSON chunk's 8 bytes and the first
    // 20 characters of the JSON.
    std::ofstream(dir / "good.glb", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 40);
    std::ofstream(dir / "text.glb") << "hello";
    {
        std::ofstream(dir / "whole.glb", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    // A scene names the model; the renderer reads it when first asked.
    ASSERT_TRUE(h.LoadScene(R"({"objects":[{"name":"hut","components":[{"type":"MeshRenderer",
        "fields":{"model":"whole","color":"#808080"}}]}]})"))
        << h.lastError;
    ModelLibrary::SetRoot(dir.string());
    auto* mr = GameObject::Find("hut")->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->color, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(mr->mesh().vertices.size(), 3u);
    EXPECT_FALSE(mr->mesh().standIn);

    // One name for each way to fail: a file cut short, one that is not glTF, and one that isn't
    // there.
    for (const char* name : {"good", "text", "absent"}) {
        auto mesh = ModelLibrary::Get(name);
        EXPECT_TRUE(mesh->standIn) << name;
        // A box with 4 vertices for each of its 6 faces.
        EXPECT_EQ(mesh->vertices.size(), 24u) << name;
        EXPECT_EQ(ModelLibrary::Get(name), mesh) << name;  // read once
        EXPECT_EQ(Log::Count(std::string("Model ") + name + " ("), 1) << name;
    }
    EXPECT_TRUE(Log::Contains("absent.glb): missing; a grey box stands in"));
    // The library is static, so its cached models are dropped here to keep them from later tests.
    ModelLibrary::Clear();
}
