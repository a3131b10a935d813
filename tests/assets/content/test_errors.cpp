// Broken content: every problem is reported with its file, the place in it and what was
// expected, and nothing is installed.
#include "fixture.h"

#include "assets/content/json_file.h"
#include "assets/content/shape_check.h"

namespace sb::test {
namespace {

// One file to put on disk before a load. Both pointers refer to string literals, which live for
// the whole run, so rows can be copied freely without owning the text.
struct File {
    // Relative to the content directory and may go through subfolders, as in
    // templates/b/crate.json.
    const char* path;
    // Stored exactly as given, malformed or not. Being a plain C string it ends at its first zero
    // byte, which is why the broken wav is spelt with the digit 0.
    const char* text;
};

// One row of the table: the files that make up the broken content, and the complete list of errors
// that loading them must give. Errors are compared by position, so the expected lines have to
// stand in the order the library reports them, and an extra or missing one fails the row.
struct BrokenCase {
    // Serves both as the trace shown on failure and as the source of the test's name. Two labels
    // must still differ after every character other than a letter or digit has become an
    // underscore, because GoogleTest refuses duplicate names.
    const char* label;
    // A row lists just the files it adds or replaces. The broken palette row also expects an error
    // in sprites/dot.json, which it does not write itself.
    std::vector<File> files;
    // Each expected line: file relative to the content directory, then the message. A
    // message ending in "..." is matched up to there (text from the sprite and sound
    // parsers, which own their wording).
    std::vector<std::pair<const char*, const char*>> expected;
};

// The faulty joint sits on Head, the third child, and indices in error places count from 0, so the
// expected place begins with children[2]. Body and Arm are valid and must add no errors of their
// own.
constexpr const char* kFigure = R"({"name": "Stick", "children": [
  {"name": "Body", "components": [{"type": "RigidBody"}]},
  {"name": "Arm"},
  {"name": "Head", "components": [{"type": "HingeJoint", "fields": {"breakForce": "strong"}}]}]})";

// Rows that supply scenes/play.json pair it with this index, since a scene file the index does not
// list is an error in itself and would add a line to the result.
constexpr const char* kIndexPlay = R"({"scenes": ["play.json"]})";
// A valid template with one child. Lid gives paths something to match in part: "Lid/Hinge" gets
// past Lid and fails on Hinge, while "Crate(Clone)/Lid" is already ambiguous at its first step
// when a scene holds two copies.
constexpr const char* kCrate = R"({"name": "Crate", "children": [{"name": "Lid"}]})";

// The table is a local static, built on the first call. That matters because the suite is
// instantiated during static initialisation, when a namespace-scope table in another file might
// not exist yet; here the first caller builds it, and the tests later read the same rows.
const std::vector<BrokenCase>& brokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"field of the wrong type",
         {{"templates/Stick.json", kFigure}},
         {{"templates/Stick.json", "children[2].components[0].fields.breakForce: expected a finite number"}}},
        {"syntax error",
         {{"templates/a.json", "{\n  \"name\": \"A\",\n  \"tag\": tru\n}"}},
         {{"templates/a.json", "line 3, column 12 (byte 28): syntax error while parsing value - invalid literal"}}},
        {"file cut short",
         {{"templates/a.json", "{\"name\": \"A\", \"children\": [\n"}},
         {{"templates/a.json", "line 1, column 27 (byte 26): syntax error while parsing value - unexpected end of "
                               "input; expected '[', '{', or a literal"}}},
        {"unknown component type",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "RigidBdy"}]})"}},
         {{"templates/a.json", "components[0].type: unknown component type \"RigidBdy\""}}},
        {"base component type",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "Collider"}]})"}},
         {{"templates/a.json", "components[0].type: component type \"Collider\" is a base type; use one of its kinds"}}},
        {"unknown field name",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "CircleCollider", "fields": {"radus": 1}}]})"}},
         {{"templates/a.json", "components[0].fields.radus: unknown field of CircleCollider "
                               "(it has offset, isTrigger, friction, bounciness, density, pointerOnly, radius)"}}},
        {"misspelt object key",
         {{"templates/a.json", R"({"name": "A", "children": [{"name": "B", "compnents": []}]})"}},
         {{"templates/a.json", "children[0].compnents: unknown field"}}},
        {"object without a name",
         {{"templates/a.json", R"({"name": "A", "children": [{"tag": "x"}]})"}},
         {{"templates/a.json", "children[0].name: expected a non-empty name without \"/\""}}},
        {"layer out of range and bad position, both reported",
         {{"templates/a.json", R"({"name": "A", "layer": 32, "transform": {"position": [1, "2"]}})"}},
         {{"templates/a.json", "layer: expected an integer from 0 to 31"},
          {"templates/a.json", "transform.position: expected [x, y] or [x, y, z] with numbers from -1000 to 1000"}}},
        {"unresolved reference",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "RigidBody"}],
             "children": [{"name": "B", "components": [{"type": "HingeJoint", "fields": {"connectedBody": "Nope"}}]}]})"}},
         {{"templates/a.json", "children[0].components[0].fields.connectedBody: no object \"Nope\""}}},
        {"reference to an object without the component",
         {{"templates/Stick.json", R"({"name": "Stick", "children": [{"name": "Arm"},
             {"name": "Head", "components": [{"type": "Probe", "fields": {"body": "Arm"}}]}]})"}},
         {{"templates/Stick.json",
           "children[1].components[0].fields.body: object \"Arm\" has no component of the expected type"}}},
        {"reference that is both a path and a template",
         {{"templates/a.json", R"({"name": "A", "children": [{"name": "Crate"}],
             "components": [{"type": "Probe", "fields": {"target": "Crate"}}]})"},
          {"templates/crate.json", kCrate}},
         {{"templates/a.json", "components[0].fields.target: no object \"Crate\" (it is both a path here and a "
                               "template; write \"/Crate\" for the path or rename one)"}}},
        {"bad element of a reference list",
         {{"templates/a.json", R"({"name": "A", "children": [{"name": "B"}],
             "components": [{"type": "Probe", "fields": {"list": ["B", "B/C"]}}]})"}},
         {{"templates/a.json", "components[0].fields.list[1]: no object \"B/C\""}}},
        {"unknown sprite, clip and colour",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "Probe",
             "fields": {"sprite": "dott", "clip": "boop", "tint": "mauve"}}]})"}},
         {{"templates/a.json", "components[0].fields.clip: no sound clip \"boop\""},
          {"templates/a.json", "components[0].fields.sprite: no sprite \"dott\""},
          {"templates/a.json", "components[0].fields.tint: expected a colour: [r, g, b(, a)] in 0..1, "
                               "\"#rrggbb(aa)\" or a palette name"}}},
        {"concave polygon",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "PolygonCollider",
             "fields": {"points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]}}]})"}},
         {{"templates/a.json",
           "components[0].fields.points: expected a convex polygon (it turns inward at vertex 2)"}}},
        {"polygon with nine vertices",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "PolygonCollider", "fields": {"points":
             [[1,0],[0.77,0.64],[0.17,0.98],[-0.5,0.87],[-0.94,0.34],[-0.94,-0.34],[-0.5,-0.87],[0.17,-0.98],[0.77,-0.64]]}}]})"}},
         {{"templates/a.json",
           "components[0].fields.points: expected 3 to 8 [x, y] vertices of a convex polygon (got 9)"}}},
        {"box with no size",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [0, 1]}}]})"}},
         {{"templates/a.json", "components[0].fields.size: expected numbers from 0.005 to 100 (got 0)"}}},
        // Huge but finite numbers that Box2D would meet as a body whose inertia overflows.
        {"huge collider size, radius and offset",
         {{"templates/a.json", R"({"name": "A", "components": [{"type": "RigidBody"},
             {"type": "BoxCollider", "fields": {"size": [1, 1e15]}},
             {"type": "CircleCollider", "fields": {"radius": 1e15}},
             {"type": "CapsuleCollider", "fields": {"offset": [0, -1e15]}}]})"}},
         {{"templates/a.json", "components[1].fields.size: expected numbers from 0.005 to 100 (got 1e+15)"},
          {"templates/a.json", "components[2].fields.radius: expected numbers from 0.005 to 100 (got 1e+15)"},
          {"templates/a.json", "components[3].fields.offset: expected numbers from -100 to 100 (got -1e+15)"}}},
        {"huge scale and rotation",
         {{"templates/a.json", R"({"name": "A", "transform": {"scale": [1e15, 1], "rotation": 1e20}})"}},
         {{"templates/a.json", "transform.rotation: expected degrees from -36000 to 36000"},
          {"templates/a.json", "transform.scale: expected [x, y] with numbers from -100 to 100"}}},
        {"body and joint numbers out of range",
         {{"templates/a.json", R"({"name": "A", "components": [
             {"type": "RigidBody", "fields": {"mass": 0}},
             {"type": "HingeJoint", "fields": {"maxMotorTorque": -1}}],
             "children": [{"name": "B", "components": [{"type": "PolygonCollider",
               "fields": {"points": [[0, 0], [500, 0], [0, 1]]}}]}]})"}},
         {{"templates/a.json", "components[0].fields.mass: expected numbers from 0.001 to 100000 (got 0)"},
          {"templates/a.json", "components[1].fields.maxMotorTorque: expected numbers from 0 to 1e+06 (got -1)"},
          {"templates/a.json", "children[0].components[0].fields.points: expected numbers from -100 to 100 (got 500)"}}},
        {"duplicate template names",
         {{"templates/a.json", R"({"name": "Crate"})"}, {"templates/b/crate.json", kCrate}},
         {{"templates/b/crate.json", "name: a template named \"Crate\" is already in %DIR%/templates/a.json"}}},
        {"copies belong in scenes",
         {{"templates/crate.json", kCrate},
          {"templates/a.json", R"({"name": "A", "children": [{"template": "Crate"}]})"}},
         {{"templates/a.json", "children[0].template: copies of templates are placed in scenes, not inside templates"}}},
        {"copy of an unknown template",
         {{"scenes/index.json", kIndexPlay},
          {"scenes/play.json", R"({"name": "Play", "objects": [{"template": "Crat", "position": [0, 0]}]})"}},
         {{"scenes/play.json", "objects[0].template: no template \"Crat\""}}},
        {"override of a missing child",
         {{"templates/crate.json", kCrate},
          {"scenes/index.json", kIndexPlay},
          {"scenes/play.json", R"({"name": "Play", "objects": [{"template": "Crate",
             "overrides": [{"path": "Lid/Hinge", "type": "Probe", "fields": {}}]}]})"}},
         {{"scenes/play.json", "objects[0].overrides[0].path: no object \"Lid/Hinge\" inside the copy"}}},
        {"scene reference through two copies of one name",
         {{"templates/crate.json", kCrate},
          {"scenes/index.json", kIndexPlay},
          {"scenes/play.json", R"({"name": "Play", "objects": [{"template": "Crate"}, {"template": "Crate"},
             {"name": "P", "components": [{"type": "Probe", "fields": {"target": "Crate(Clone)/Lid"}}]}]})"}},
         {{"scenes/play.json", "objects[2].components[0].fields.target: no object \"Crate(Clone)/Lid\" "
                               "(more than one object named \"Crate(Clone)\" there)"}}},
        {"scene file missing from the index",
         {{"scenes/index.json", kIndexPlay},
          {"scenes/play.json", R"({"name": "Play", "objects": []})"},
          {"scenes/extra.json", R"({"name": "Extra", "objects": []})"}},
         {{"scenes/extra.json", "not listed in scenes/index.json"}}},
        {"index naming a file that is not there",
         {{"scenes/index.json", R"({"scenes": ["play.json", "lost.json"]})"},
          {"scenes/play.json", R"({"name": "Play", "objects": []})"}},
         {{"scenes/index.json", "scenes[1]: no scene file \"lost.json\""}}},
        {"two scenes of one name",
         {{"scenes/index.json", R"({"scenes": ["a.json", "b.json"]})"},
          {"scenes/a.json", R"({"name": "Play", "objects": []})"},
          {"scenes/b.json", R"({"name": "Play", "objects": []})"}},
         {{"scenes/b.json", "name: a scene named \"Play\" is already in %DIR%/scenes/a.json"}}},
        {"broken sprite",
         {{"sprites/bad.json", R"({"shapes": []})"}},
         {{"sprites/bad.json", "shapes: ..."}}},
        {"sprite whose name is not its file's",
         {{"sprites/bad.json", R"({"name": "good", "shapes": [{"kind": "circle", "center": [0, 0], "radius": 1, "fill": "ink"}]})"}},
         {{"sprites/bad.json", "name: expected \"bad\", the file's name, or no name"}}},
        {"broken sound recipe",
         {{"sounds/bad.json", R"({"duration": 0.1, "layers": [{"source": "kazoo"}]})"}},
         {{"sounds/bad.json", "layers[0].source: ..."}}},
        {"broken wav",
         {{"sounds/bad.wav", "RIFF0000WAVE"}},
         {{"sounds/bad.wav", "..."}}},
        {"broken palette",
         {{"palette.json", R"({"ink": "#2028"})"}},
         {{"palette.json", "ink: ..."},
          // The palette is gone, so the sample sprite's colour names fail too.
          {"sprites/dot.json", "shapes[0].fill: ..."}}},
    };
    // Callers get a reference to the static table, so a row taken from it stays valid until the
    // program ends.
    return cases;
}

// The parameter is an index into brokenCases() and not the row itself, so the test body and the
// name generator both look the row up. GoogleTest builds a new fixture object for each index, so
// rows run as separate tests and one failing row does not stop the others.
class BrokenContent : public ContentTest, public ::testing::WithParamInterface<std::size_t> {};

// Runs one row from start to finish: write its files, load, compare every error line, then show
// that installing after the failed load is refused and leaves the world empty.
TEST_P(BrokenContent, ReportsWhereAndWhatAndInstallsNothing) {
    const BrokenCase& c = brokenCases()[GetParam()];
    // Adds the row's label to every failure below, since the assertions alone do not say which
    // content was being loaded.
    SCOPED_TRACE(c.label);
    for (const File& f : c.files) write(f.path, f.text);
    // A failure here does not end the test, so the reported lines are still compared and show what
    // the library made of the files.
    EXPECT_FALSE(library.load(dir));
    std::vector<std::string> lines = library.errorLines();
    // This has to be an ASSERT: the loop below runs over the reported lines and uses the same
    // index into c.expected, which would run past its end if there were more lines than expected.
    ASSERT_EQ(lines.size(), c.expected.size()) << joined(lines);
    // Duplicate-name messages quote the path of the other file, and the directory is known only at
    // run time. The table therefore holds %DIR%, which is filled in with the normalised form of
    // the directory.
    std::string shownDir = dir.lexically_normal().string();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The table keeps file and message apart; this joins them into the full line the library
        // is expected to print.
        std::string want = at(c.expected[i].first, c.expected[i].second);
        // Replaces every occurrence, searching again from the start after each one. The 5 is the
        // length of "%DIR%", so the two must change together.
        for (auto p = want.find("%DIR%"); p != std::string::npos; p = want.find("%DIR%"))
            want.replace(p, 5, shownDir);
        // Drops the three dots and compares only the beginning. With "shapes: ..." the line must
        // match up to and including "shapes: ", and what follows is free. With a bare "..." only
        // the part that names the file is checked.
        if (want.ends_with("...")) EXPECT_TRUE(lines[i].starts_with(want.substr(0, want.size() - 3))) << lines[i];
        else EXPECT_EQ(lines[i], want);
    }
    // Calling install in spite of the failed load is deliberate: it must refuse by itself and not
    // rely on the caller having looked at load's result.
    EXPECT_FALSE(library.install(world));
    // Even the valid files of a broken set must leave nothing behind, such as the good Crate
    // template in the rows that also have a faulty one.
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(world.sceneCount(), 0);
}

// Range leaves out its upper end, so the indices run from 0 to size - 1 and a new row is picked up
// without any change here.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::Range<std::size_t>(0, brokenCases().size()),
                         [](const auto& param) {
                             // Takes a copy, because the characters are changed in place and the
                             // label in the table must stay readable for the trace.
                             std::string name = brokenCases()[param.param].label;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. A comma followed by a space becomes two underscores, so
                             // "position, both" turns into "position__both". The cast is needed
                             // because isalnum has undefined behaviour for negative values, which
                             // a plain char may hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A file far beyond any real one is refused once the cap is passed, not read whole.
TEST_F(ContentTest, FilesOverTheSizeCapsAreRefused) {
    // The filler alone is as long as the cap, and the JSON around it adds 27 bytes. The document
    // is well formed, so a syntax error cannot be what stops it.
    write("templates/huge.json", "{\"name\": \"Huge\", \"tag\": \"" + std::string(kMaxJsonFileBytes, 'x') + "\"}");
    // 16u << 20 is 16777216 bytes, exactly 16 MiB, and the four letters in front take the file
    // just over it.
    write("sounds/huge.wav", "RIFF" + std::string(16u << 20, '\0'));
    EXPECT_FALSE(library.load(dir));
    const std::vector<std::string> lines = library.errorLines();
    ASSERT_EQ(lines.size(), 2u) << joined(lines);
    // The sound comes first although it was written second, so the lines do not follow the order
    // in which the files were created.
    EXPECT_EQ(lines[0], at("sounds/huge.wav", "unreadable, or larger than 16 MiB, the most a sound file may be"));
    EXPECT_EQ(lines[1], at("templates/huge.json", "the file is larger than 8 MiB, the most it may be"));
}

// A directory that does not exist gives a single error about the directory itself, not one for
// each kind of content that could not be found in it.
TEST_F(ContentTest, MissingDirectoryIsOneError) {
    EXPECT_FALSE(library.load(dir / "nowhere"));
    // The next check reads the first error, so the test must stop here if there is none.
    ASSERT_EQ(library.errorLines().size(), 1u);
    // Looks at the structured error and not the printed line: its file member holds the directory
    // that was asked for.
    EXPECT_EQ(library.errors()[0].file, (dir / "nowhere").string());
    EXPECT_FALSE(library.install(world));
}

// loadContent does the load and the install in one call and returns the error lines, with an empty
// list meaning success. Both halves use the same library and world, so the test also shows that a
// failed attempt does not get in the way of the next.
TEST_F(ContentTest, LoadContentReturnsTheErrorLinesOrInstalls) {
    // -1 is just below the lowest layer, 0; the table above covers 32, just past the highest.
    write("templates/a.json", R"({"name": "A", "layer": -1})");
    std::vector<std::string> errors = loadContent(world, dir, library);
    EXPECT_EQ(errors, (std::vector<std::string>{at("templates/a.json", "layer: expected an integer from 0 to 31")}));
    EXPECT_TRUE(world.objects().empty());

    // Replaces the faulty file under the same path. The second call can return an empty list only
    // if the errors of the first have been cleared.
    write("templates/a.json", R"({"name": "A", "layer": 5})");
    EXPECT_TRUE(loadContent(world, dir, library).empty());
    // Stops the test before the next line would go through a null pointer.
    ASSERT_TRUE(world.findTemplate("A"));
    EXPECT_EQ(world.findTemplate("A")->layer(), 5);
}

// Calls polygonProblem directly, without files or a library. It returns a description of what is
// wrong, and an empty string means that the polygon can be used.
TEST(PolygonCheck, AcceptsConvexPolygonsOfEitherWindingOnly) {
    struct Case {
        const char* label;
        std::vector<Vec2> points;
        // True when the description is expected to be empty. The wording is not compared here,
        // only whether there is any.
        bool ok;
    };
    // Checking that all turns go the same way is not enough: the pentagram turns clockwise at each
    // of its five points, yet goes round twice, 720 degrees in place of 360. The three points in a
    // line enclose no area, and the last row has two vertices only 0.001 apart.
    const Case cases[] = {
        {"square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"triangle, clockwise", {{0, 0}, {0, 1}, {1, 0}}, true},
        {"eight vertices", {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}, true},
        {"two vertices", {{0, 0}, {1, 0}}, false},
        {"in a line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"arrow (concave)", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, false},
        {"pentagram (turns one way, crosses itself)", {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}, false},
        {"two vertices nearly together", {{0, 0}, {1, 0}, {1, 1}, {1.001f, 1}, {0, 1}}, false},
    };
    // The description is printed along with the label, so a polygon that was wrongly refused shows
    // the reason it was given.
    for (const Case& c : cases) EXPECT_EQ(polygonProblem(c.points).empty(), c.ok) << c.label << ": " << polygonProblem(c.points);
}

}  // namespace
}  // namespace sb::test
