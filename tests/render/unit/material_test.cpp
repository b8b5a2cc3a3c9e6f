/*
 * Tests materials at three levels. The Material tests build a shader in memory and check that
 * values start at its defaults, change only under a known name and matching type, and stay apart
 * between duplicates. The MaterialLibrary tests feed JSON and fragment text through an in-memory
 * reader, so that parsing, sharing and error messages need no disk. The GameMaterials tests read
 * the real files under the source folder and check the parameters found there, then compare the
 * shipped copies byte for byte with their sources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_library.hpp"

namespace engine {
namespace {

// The tests below rely on these defaults and on "tint" being declared before "edge". The two
// colours let a test change one and watch the other.
std::shared_ptr<const Shader> everyKindShader() {
    return std::make_shared<const Shader>(
        "kinds", ShaderStage::Spatial, "", "void main() {}",
        std::vector<ParamDecl>{{"strength", ParamType::Float, 0.5f},
                               {"enabled", ParamType::Bool, false},
                               {"centre", ParamType::Vec2, glm::vec2{1.0f, 2.0f}},
                               {"tint", ParamType::Color, glm::vec4{1.0f}},
                               {"edge", ParamType::Color, glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}},
                               {"picture", ParamType::Texture, TextureRef{"img/a.png", 0}}});
}

// Collects log messages above or beside Info while it lives. The callback holds this object's
// address, so a Warnings must stay where it was made. The lines are declared before the capture,
// so they exist before it can write to them and are destroyed after it.
struct Warnings {
    std::vector<std::string> lines;
    LogCapture capture{[this](LogLevel level, std::string_view, std::string_view message) {
        if (level != LogLevel::Info)
            lines.emplace_back(message);
    }};
};

TEST(Material, StartsAtTheShaderDefaultsAndSetsParametersByName) {
    Material material("m", everyKindShader());
    EXPECT_FLOAT_EQ(material.getFloat("strength"), 0.5f);
    EXPECT_EQ(material.getVec2("centre"), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(material.getTexture("picture").path, "img/a.png");

    material.setFloat("strength", 2.0f);
    material.setBool("enabled", true);
    material.setVec2("centre", {5.0f, 6.0f});
    material.setColor("tint", {0.1f, 0.2f, 0.3f, 0.4f});
    material.setVec3("edge", {0.5f, 0.5f, 0.5f});  // a colour without alpha is opaque
    // The id takes the place of the default path: the reference read back no longer names
    // img/a.png.
    material.setTexture("picture", TextureId{7});
    EXPECT_FLOAT_EQ(material.getFloat("strength"), 2.0f);
    EXPECT_TRUE(material.getBool("enabled"));
    EXPECT_EQ(material.getVec2("centre"), glm::vec2(5.0f, 6.0f));
    EXPECT_EQ(material.getColor("tint"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.getColor("edge"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(material.getTexture("picture"), (TextureRef{"", 7}));
}

TEST(Material, UnknownNamesAndWrongTypesAreReportedAndChangeNothing) {
    Material material("countryMat", everyKindShader());
    Warnings warnings;
    // Three refusals follow: a name the shader lacks, a float for a colour, and a float for a
    // bool, which is not converted even when it is 1. Each returns false and logs one warning, in
    // this order.
    EXPECT_FALSE(material.setParam("tnit", glm::vec4{0.0f}));
    EXPECT_FALSE(material.setParam("tint", 1.0f));
    EXPECT_FALSE(material.setParam("enabled", 1.0f));
    EXPECT_EQ(material.getColor("tint"), glm::vec4{1.0f});
    EXPECT_FALSE(material.getBool("enabled"));
    // Asserted, since the next lines index into the list.
    ASSERT_EQ(warnings.lines.size(), 3u);
    EXPECT_NE(warnings.lines[0].find("tnit"), std::string::npos);
    EXPECT_NE(warnings.lines[1].find("color"), std::string::npos);
    EXPECT_EQ(material.param("tnit"), nullptr);
}

TEST(Material, ANamedCopyIsIndependentInBothDirections) {
    auto shared = std::make_shared<Material>("mat2", everyKindShader());
    shared->setColor("tint", {0.9f, 0.8f, 0.7f, 1.0f});
    auto own = shared->duplicate("matFrance");
    EXPECT_EQ(own->name(), "matFrance");
    EXPECT_EQ(shared->name(), "mat2");
    // The addresses are compared: a duplicate points at the same shader object and copies only the
    // values. Its serial still differs, so the two can be told apart.
    EXPECT_EQ(&own->shader(), &shared->shader());
    EXPECT_EQ(own->getColor("tint"), glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_NE(own->serial(), shared->serial());

    own->setColor("tint", {0.0f, 1.0f, 0.0f, 1.0f});
    own->setTexture("picture", std::string("img/b.png"));
    own->setBool("enabled", true);
    EXPECT_EQ(shared->getColor("tint"), glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_EQ(shared->getTexture("picture").path, "img/a.png");
    EXPECT_FALSE(shared->getBool("enabled"));

    // The other direction: a change to the original after the copy was made must not show in the
    // copy, which keeps the default opaque black.
    shared->setColor("edge", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(own->getColor("edge"), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Material, ListsItsColourParametersInOrder) {
    Material material("m", everyKindShader());
    material.setColor("edge", {0.2f, 0.4f, 0.6f, 1.0f});
    // Of the six parameters only the two of type Color are listed, in the shader's order, with
    // current values and not defaults: "edge" comes back as set above.
    const auto colors = material.colorParams();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].first, "tint");
    EXPECT_EQ(colors[1].first, "edge");
    EXPECT_EQ(colors[1].second, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// Resource files held in memory.
MaterialLibrary::TextReader memoryReader(std::map<std::string, std::string> files) {
    // The lambda owns the map, so the reader stays valid after the caller's argument is gone.
    return [files = std::move(files)](const std::string& path) {
        auto found = files.find(path);
        // An absent file throws a plain runtime_error; the library is expected to turn it into a
        // MaterialError.
        if (found == files.end())
            throw std::runtime_error(path + ": no such file");
        return found->second;
    };
}

TEST(MaterialLibrary, ReadsTypesAndDefaultsAndSharesOneInstancePerPath) {
    MaterialLibrary library(memoryReader({
        {"res/mat/m.json", R"({"stage": "canvas", "fragment": "res/shader/m.frag",
            "params": {"a": {"type": "color", "default": "#ff8000"},
                       "b": {"type": "color", "default": [0.0, 0.5, 1.0]},
                       "c": {"type": "color", "default": "ff800080"},
                       "d": {"type": "vec2", "default": [3, 4]},
                       "e": {"type": "texture"}}})"},
        {"res/shader/m.frag", "void main() { fragColor = vec4(1.0); }"},
    }));
    auto material = library.get("res/mat/m");
    // The path with and without .json must lead to the same instance, not to two equal ones.
    EXPECT_EQ(material, library.get("res/mat/m.json"));
    EXPECT_EQ(material->name(), "m");
    EXPECT_EQ(material->shader().stage(), ShaderStage::Canvas);
    EXPECT_NE(material->shader().fragmentBody().find("fragColor"), std::string::npos);
    const glm::vec4 a = material->getColor("a");
    // In "#ff8000" green is 0x80, so 128 / 255, about 0.502. With six digits, or an array of three
    // numbers as in "b", alpha becomes 1; the eight digits of "c" carry their own.
    EXPECT_NEAR(a.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(a.a, 1.0f);
    EXPECT_EQ(material->getColor("b"), glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_NEAR(material->getColor("c").a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material->getVec2("d"), glm::vec2(3.0f, 4.0f));
    // A texture declared without a default starts as an empty reference.
    EXPECT_EQ(material->getTexture("e"), TextureRef{});
    std::vector<std::string> order;
    for (const auto& p : material->shader().params())
        order.push_back(p.name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(MaterialLibrary, AMissingOrMalformedResourceNamesTheFile) {
    const std::string frag = "void main() {}";
    const struct {
        const char* what;
        std::string json;
        const char* mentions;
    } cases[] = {
        {"not JSON", "{\"fragment\": ", "malformed"},
        {"not an object", "[1, 2]", "object"},
        {"no fragment", "{}", "fragment"},
        {"missing shader file", R"({"fragment": "res/shader/none.frag"})", "none.frag"},
        {"unknown stage", R"({"stage": "volume", "fragment": "f"})", "stage"},
        {"unknown type", R"({"fragment": "f", "params": {"x": {"type": "mat4"}}})", "mat4"},
        {"no type", R"({"fragment": "f", "params": {"x": {"default": 1}}})", "type"},
        {"bad colour", R"({"fragment": "f", "params": {"x": {"type": "color", "default": "fff"}}})",
         "bad default"},
        {"bad bool", R"({"fragment": "f", "params": {"x": {"type": "bool", "default": 1}}})",
         "bad default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "f" can be read, so the cases naming it get past the fragment and fail on the stage or
        // parameter they are about.
        MaterialLibrary library(memoryReader({{"res/mat/broken.json", c.json}, {"f", frag}}));
        try {
            library.get("res/mat/broken");
            // Reached only when get() returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const MaterialError& error) {
            const std::string message = error.what();
            // The message must name the material file as well as the detail, even when the fault
            // lies in another file: for the missing shader, both broken.json and none.frag.
            EXPECT_NE(message.find("res/mat/broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
    MaterialLibrary empty(memoryReader({}));
    EXPECT_THROW(empty.get("res/mat/absent"), MaterialError);
}

// The build must define this macro as the source folder; the tests below read real files under it.
const std::filesystem::path kSource = ATLASTAP_SOURCE_DIR;

TEST(GameMaterials, OfferTheParametersTheMapAndTheMenusSet) {
    MaterialLibrary library(MaterialLibrary::directoryReader(kSource / "assets"));
    const struct {
        const char* path;
        std::vector<std::pair<std::string, ParamType>> params;
    } expected[] = {
        {"res/mat/continentMatVisNoAlpha",
         {{"TextureCol", ParamType::Texture},
          {"ColorMapMult", ParamType::Color},
          {"ColorBorder", ParamType::Color},
          {"showBorder", ParamType::Bool}}},
        {"res/mat/backPlate", {{"albedo", ParamType::Color}}},
        {"res/shader/roundFillTextureBlend",
         {{"centr", ParamType::Vec2}, {"radius", ParamType::Float}, {"Color2", ParamType::Color}}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        auto material = library.get(e.path);
        for (const auto& [name, type] : e.params) {
            const int index = material->shader().findParam(name);
            // A negative index means the shader has no such parameter. The check has to stop the
            // test here, as the index is used on the next line.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(material->shader().params()[index].type, type) << name;
        }
    }
    // The map's colour multiplies as given until a scheme sets one; the ripple shows nothing
    // until its radius grows.
    EXPECT_EQ(library.get("res/mat/continentMatVisNoAlpha")->getColor("ColorMapMult"),
              glm::vec4(1.0f));
    EXPECT_EQ(library.get("res/shader/roundFillTextureBlend")->getFloat("radius"), 0.0f);
}

// Binary mode keeps line endings as they are, so the comparison is of exact bytes. A file that
// can't be opened gives an empty text and no error.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Relative paths of the files below each of the folders that the copy step takes.
std::set<std::string> filesBelow(const std::filesystem::path& root) {
    // A set, so that two folders compare equal whatever order the directory iterator yields.
    std::set<std::string> out;
    for (const char* folder : {"mat", "shader"}) {
        // Iterating a folder that doesn't exist would throw; skipped, it shows up as files absent
        // from the set.
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) {
                // Relative to the root and not to the subfolder: root/mat/a.json becomes
                // mat/a.json, which can be compared with the other root's set and appended to
                // either root.
                out.insert(std::filesystem::relative(entry.path(), root).string());
            }
        }
    }
    return out;
}

TEST(GameMaterials, TheShippedCopiesMatchTheirSources) {
    const auto sources = kSource / "tools/assets/res";
    const auto shipped = kSource / "assets/res";
    const auto files = filesBelow(sources);
    // Without this, two empty trees would match and the test would pass having compared nothing.
    EXPECT_FALSE(files.empty());
    // Equality works both ways: a source never copied fails, and so does a shipped file whose
    // source is gone. The test carries on after a mismatch, so the loop still names each file that
    // differs.
    EXPECT_EQ(filesBelow(shipped), files) << "run tools/assets/res/build";
    for (const std::string& file : files) {
        EXPECT_EQ(fileText(sources / file), fileText(shipped / file))
            << file << ": run tools/assets/res/build";
    }
}

}  // namespace
}  // namespace engine
