// Materials, shaders, textures and the renderer's material slots.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "platform/render/QualitySettings.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/MathPrinters.h"

namespace platform::testing {
namespace {

class MaterialTest : public HeadlessRenderTest {
protected:
    // Binary mode keeps the text byte for byte, and the temporary stream closes at the end of its
    // statement, so the file is complete before a test loads it.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = host.dataDir() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(MaterialTest, PropertiesFallBackToTheShadersDefaults) {
    auto ui = New<Material>(Shader::Find("UI"));
    EXPECT_TRUE(ui->HasProperty("_Desaturate"));
    // The shader declares this property, and its default answers as long as the material sets no
    // value.
    EXPECT_FLOAT_EQ(ui->GetFloat("_Desaturate"), 0);
    EXPECT_EQ(ui->color(), Color::white());
    EXPECT_FALSE(ui->HasProperty("_Glow"));
    // A property that neither the shader nor the material knows reads as 0 instead of raising.
    // Setting it, as below with _Glow, is enough to make it exist on this material.
    EXPECT_FLOAT_EQ(ui->GetFloat("_Glow"), 0);
    ui->SetFloat("_Desaturate", 1);
    ui->SetVector("_Glow", {1, 2, 3, 4});
    EXPECT_TRUE(ui->HasProperty("_Glow"));
    EXPECT_EQ(ui->GetVector("_Glow"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(ui->renderQueue(), 4000);
    ui->SetRenderQueue(3100);
    EXPECT_EQ(ui->renderQueue(), 3100);
    // A value of -1 takes back the material's own queue, so the shader's 4000 applies again.
    ui->SetRenderQueue(-1);
    EXPECT_EQ(ui->renderQueue(), 4000);

    // A copy starts with the values set on the source, but later changes stay on the copy.
    auto copy = New<Material>(*ui);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Desaturate"), 1);
    copy->SetFloat("_Desaturate", 0.5f);
    EXPECT_FLOAT_EQ(ui->GetFloat("_Desaturate"), 1);
    EXPECT_EQ(Shader::Find("Nope"), none);
    EXPECT_EQ(Shader::Names(), (std::vector<std::string>{"Lit", "Unlit", "Transparent", "Outline", "UI"}));
    EXPECT_THROW(New<Material>(Ref<Shader>()), std::invalid_argument);
}

TEST_F(MaterialTest, RendererCopiesASharedMaterialOnFirstAccessOnly) {
    Ref<Material> red = MakeMaterial("Lit", Color::red(), "Red");
    Ref<Material> blue = MakeMaterial("Lit", Color::blue(), "Blue");
    MeshRenderer* a = AddMesh(Mesh::CreateCube(), red, Vector3::zero(), "A");
    MeshRenderer* b = AddMesh(Mesh::CreateCube(), red, Vector3::zero(), "B");
    // Reading material() has an effect: the shared red is replaced in the slot by a copy of the
    // renderer's own, so changes to it do not reach b, which still shows red.
    Ref<Material> own = a->material();
    EXPECT_NE(own, red);
    EXPECT_EQ(own->name(), "Red (Instance)");
    EXPECT_EQ(a->material(), own) << "the same copy on later accesses";
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy took the slot";
    EXPECT_EQ(b->sharedMaterial(), red);

    b->SetSharedMaterials({red, blue});
    // The plural form does the same for each slot, and a second call returns these copies instead
    // of making new ones.
    std::vector<Ref<Material>> copies = b->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name(), "Red (Instance)");
    EXPECT_EQ(copies[1]->name(), "Blue (Instance)");
    EXPECT_EQ(b->materials(), copies);

    // Given as the renderer's own: never copied.
    b->SetMaterial(blue);
    EXPECT_EQ(b->material(), blue);
    // A destroyed copy stays none in its slot.
    Object::DestroyImmediate(own.get());
    // The slot does not fall back to red or copy it again.
    EXPECT_EQ(a->material(), none);
    // This renderer has a single slot, so index 1 is already past the end.
    EXPECT_THROW(a->GetSharedMaterial(1), std::out_of_range);
}

TEST_F(MaterialTest, LoadsAJsonMaterialWithItsTextures) {
    // Four RGBA pixels, row by row from the top: red and green, then blue and white. The last
    // argument of the write call is the row length, 2 pixels * 4 bytes = 8.
    std::vector<unsigned char> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(stbi_write_png((host.dataDir() / "tile.png").c_str(), 2, 2, 4, rgba.data(), 8));
    std::string error;
    Ref<Material> m = Material::LoadFromFile(
        Write("Sand.mat.json", R"({"shader": "UI", "color": "#FF800080", "mainTexture": "tile.png",
            "renderQueue": 3000, "floats": {"_Desaturate": 1}, "colors": {"_Tint": [0.5, 0.5, 0.5]},
            "vectors": {"_Offset": [1, 2]}, "textures": {"_Mask": "tile.png"}})"),
        error);
    ASSERT_TRUE(m) << error;
    // Only the last extension is cut from the file name.
    EXPECT_EQ(m->name(), "Sand.mat");
    EXPECT_EQ(m->shader().name(), "UI");
    // The digits are red, green, blue and alpha: FF = 255, 80 = 128, 00 = 0, 80 = 128. Comparing
    // as Color32 avoids fractions such as 128 / 255.
    EXPECT_EQ(Color32(m->color()), Color32(255, 128, 0, 128));
    EXPECT_EQ(m->renderQueue(), 3000);
    EXPECT_FLOAT_EQ(m->GetFloat("_Desaturate"), 1);
    // A colour given as three numbers gets alpha 1.
    EXPECT_EQ(m->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
    // Two numbers fill x and y; the rest is completed with z = 0 and w = 1.
    EXPECT_EQ(m->GetVector("_Offset"), Vector4(1, 2, 0, 1));
    ASSERT_NE(m->mainTexture(), nullptr);
    // The file's top row is the texture's top.
    EXPECT_EQ(m->mainTexture()->GetPixel(0, 1), Color32(255, 0, 0, 255));
    // Pixel rows count upwards from the bottom, so row 0 is the second row of the file, which
    // starts with blue.
    EXPECT_EQ(m->mainTexture()->GetPixel(0, 0), Color32(0, 0, 255, 255));
    EXPECT_NE(m->GetTexture("_Mask"), nullptr);
}

TEST_F(MaterialTest, BrokenMaterialFilesNameTheProblem) {
    struct Case {
        std::string text;
        // Just the part after the shared prefix, which names the file and is added in the
        // comparison.
        std::string error;
    };
    for (const Case& k : std::vector<Case>{
             {"{", "not valid JSON"},
             {"[]", "the file must hold one JSON object"},
             {"{}", "'shader' is missing"},
             {R"({"shader": 3})", "'shader' must be a shader name"},
             {R"({"shader": "Glass"})", "unknown shader 'Glass' (known: Lit, Unlit, Transparent, Outline, UI)"},
             {R"({"shader": "Lit", "colour": [1, 0, 0]})", "unknown field 'colour'"},
             {R"({"shader": "Lit", "color": [1, 0]})", "'color' must be a list of 3 to 4 numbers"},
             {R"({"shader": "Lit", "color": "#XYZ"})", "'color' is not a colour: '#XYZ'"},
             {R"({"shader": "Lit", "renderQueue": 2.5})", "'renderQueue' must be a whole number from 0 to 5000"},
             {R"({"shader": "Lit", "floats": [1]})", "'floats' must be an object of named values"},
             {R"({"shader": "Lit", "floats": {"_A": "x"}})", "'floats._A' must be a number"},
             {R"({"shader": "Lit", "mainTexture": "missing.png"})",
              "'mainTexture': The image file '" + (host.dataDir() / "missing.png").string() + "' cannot be opened"},
         }) {
        std::string error;
        std::filesystem::path file = Write("Bad.mat.json", k.text);
        // A failed load gives none and explains itself through error rather than by an exception.
        // Since the message repeats the full path, the file name is reused for every case without
        // confusion.
        EXPECT_EQ(Material::LoadFromFile(file, error), none) << k.text;
        EXPECT_EQ(error, "Material '" + file.string() + "': " + k.error);
    }
    std::string error;
    EXPECT_EQ(Material::LoadFromFile(host.dataDir() / "none.json", error), none);
    EXPECT_EQ(error, "Material '" + (host.dataDir() / "none.json").string() + "': the file cannot be opened");
}

TEST_F(MaterialTest, TexturesLoadPngAndRejectBrokenFiles) {
    std::string error;
    std::filesystem::path bad = Write("bad.png", "not an image");
    EXPECT_EQ(Texture2D::LoadFromFile(bad, error), none);
    // rfind with start 0 finds the text only at the very beginning, so this is a check of the
    // prefix. The decoder's own reason follows and is left open.
    EXPECT_EQ(error.rfind("The image '" + bad.string() + "' cannot be decoded: ", 0), 0u) << error;
    EXPECT_EQ(Texture2D::LoadFromFile(host.dataDir() / "gone.png", error), none);
    // The header the image fuzz target found: it reads as a run-length TGA of 18505 x 21060 pixels, and
    // used to be decoded (1.5 GB and seconds of work); now the header is enough to refuse it.
    const unsigned char claim[] = {0x89, 0, 0x0a, 'P', 'N', 0x0d, 0x0a, 0x1a, 'G',
                                   0,    0, 0x0d, 'I', 'H', 'D',  'R',  0x10, 0};
    // Both sides are over the limit of 4096, and the message quotes them, so the refusal comes
    // from the size and not from the absent pixel data.
    EXPECT_EQ(Texture2D::LoadFromMemory(claim, sizeof claim, "claim", error), none);
    EXPECT_EQ(error, "The image 'claim' is 18505x21060 pixels; at most 4096 a side is read");
    auto t = New<Texture2D>(3, 2, Color32(1, 2, 3, 4));
    // In a texture of 3 x 2 this is the last pixel: x runs from 0 to 2 and y from 0 to 1. The two
    // calls below miss that range by one, at the upper end of x and the lower end of y.
    EXPECT_EQ(t->GetPixel(2, 1), Color32(1, 2, 3, 4));
    EXPECT_THROW(t->GetPixel(3, 0), std::out_of_range);
    EXPECT_THROW(t->SetPixel(0, -1, Color32()), std::out_of_range);
    // The list has to match the 3 * 2 = 6 pixels; an empty one is refused and not taken as a
    // request to clear.
    EXPECT_THROW(t->SetPixels({}), std::invalid_argument);
    EXPECT_THROW(New<Texture2D>(0, 4), std::invalid_argument);
}

TEST_F(MaterialTest, EnvironmentFollowsTheSkyboxAndResetsWithTheEngine) {
    Color before = RenderSettings::ambientLight();
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(RenderSettings::ambientLight(), before) << "no skybox: unchanged";
    Ref<Material> sky = MakeMaterial("Unlit", Color(0.3f, 0.5f, 0.9f), "Sky");
    RenderSettings::SetSkybox(sky);
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.3f, 0.5f, 0.9f));
    // Once _Tint is set it takes the place of the material's colour as the source of the ambient
    // light. The change shows after the next UpdateEnvironment.
    sky->SetColor("_Tint", Color(0.1f, 0.2f, 0.3f));
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f));
    Object::DestroyImmediate(sky.get());
    // The settings do not keep a destroyed material as skybox; it reads as none.
    EXPECT_EQ(RenderSettings::skybox(), none);

    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    QualitySettings::SetQualityLevel(0);
    // Three levels mean indices 0 to 2. The refused call leaves the level chosen before it in
    // force.
    EXPECT_THROW(QualitySettings::SetQualityLevel(3), std::out_of_range);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Fog is a static setting, so unless the shutdown resets it, it would carry over into whatever
    // engine starts next in this process.
    RenderSettings::SetFog(true);
    host.engine().Shutdown();
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderPipeline::Current(), nullptr);
}

}  // namespace
}  // namespace platform::testing
