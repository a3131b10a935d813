// The reflection table: field kinds, content values in and out, operations by name.
#include <nlohmann/json.hpp>

#include "fixture.h"

namespace sb::test {

// Drives a component through its reflection table: the fixture registers Gadget's fields and
// operation under string names, and the tests look them up again through TypeInfo. JSON values are
// parsed into a field's address on a live component, with a resolver answering for names of
// objects and content. The last test takes the same route to shape the engine's own colliders,
// then asks physics about points in and out of them.
struct Gadget : Component {
    bool prekidac = false;
    int gunIndex = 0;
    float force = 1;
    Vec2 push;
    Color tint;
    std::string label;
    ObjectRef target;
    std::vector<float> steps;
    // Left out of the table; the test reads it directly to count calls of StartGo.
    int pressed = 0;
    void StartGo() { ++pressed; }
};

class Reflection : public HostTest {
protected:
    Reflection() {
        types()
            .add<Gadget>("Gadget")
            .field("prekidac", &Gadget::prekidac)
            .field("gunIndex", &Gadget::gunIndex)
            .field("force", &Gadget::force)
            .field("push", &Gadget::push)
            .field("tint", &Gadget::tint)
            .field("label", &Gadget::label)
            .field("target", &Gadget::target)
            .field("steps", &Gadget::steps)
            .operation("StartGo", &Gadget::StartGo);
    }
    // Knows one object, "Other", and no sprites or clips, so any other object name takes the
    // failure path.
    struct NoContent : FieldResolver {
        Object* found = nullptr;
        Object* resolveObject(const std::string& r) override { return r == "Other" ? found : nullptr; }
        const Sprite* resolveSprite(const std::string&) override { return nullptr; }
        const SoundClip* resolveClip(const std::string&) override { return nullptr; }
    };
};

TEST_F(Reflection, FieldsReadContentAndRefuseBadValues) {
    const TypeInfo* info = types().find("Gadget");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->field("steps")->kind, FieldKind::Float);
    EXPECT_TRUE(info->field("steps")->isArray);
    EXPECT_EQ(info->field("target")->kind, FieldKind::ObjectRef);

    auto* g = world.createObject("g")->addComponent<Gadget>();
    NoContent resolver;
    resolver.found = world.createObject("Other");
    struct Case { const char* field; const char* json; bool ok; const char* error; };
    // All cases write to the same Gadget in this order, so a refused value must leave the earlier
    // good one: gunIndex is still 3 after 2.5. 1e39 fits a double but exceeds the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {"prekidac", "true", true, ""},
        {"gunIndex", "3", true, ""},
        {"gunIndex", "2.5", false, "expected an integer"},
        {"force", "1e39", false, "expected a finite number"},
        {"push", "[1, -2]", true, ""},
        {"push", "[1]", false, "expected [x, y] with finite numbers"},
        {"tint", "\"#ff000080\"", true, ""},
        {"tint", "[2, 0, 0]", false, "expected a colour"},
        {"label", "\"zid\"", true, ""},
        {"target", "\"Other\"", true, ""},
        {"target", "\"Nowhere\"", false, "no object \"Nowhere\""},
        {"steps", "[0.5, \"x\"]", false, "[1]: expected a finite number"},
        {"steps", "[0.5, 0.25]", true, ""},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = info->field(c.field);
        std::string error;
        bool ok = f->fromJson(f->address(*g), nlohmann::json::parse(c.json), resolver, error);
        EXPECT_EQ(ok, c.ok) << c.field << " " << c.json;
        // Finding the text at position 0 makes this a prefix match, so messages may go on with
        // more detail. An empty expectation matches any message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.field << " " << c.json << ": " << error;
    }
    EXPECT_TRUE(g->prekidac);
    EXPECT_EQ(g->gunIndex, 3);
    EXPECT_EQ(g->push, (Vec2{1, -2}));
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(g->target.get(), resolver.found);
    // Exactly two entries: the accepted array replaces the contents, with nothing left over from
    // the refused one.
    EXPECT_EQ(g->steps, (std::vector<float>{0.5f, 0.25f}));
    // An object reference is read from content by name but written out as the object's id.
    EXPECT_EQ(info->field("target")->toJson(info->field("target")->address(*g)), resolver.found->id());
}

TEST_F(Reflection, OperationsAreCalledByName) {
    auto* g = world.createObject("g")->addComponent<Gadget>();
    const OperationInfo* op = g->type().operation("StartGo");
    ASSERT_NE(op, nullptr);
    op->call(*g);
    EXPECT_EQ(g->pressed, 1);
    EXPECT_EQ(g->type().operation("Missing"), nullptr);
}

// Each collider kind covers the points inside its shape and no others.
TEST_F(Reflection, EveryColliderShapeAnswersPointQueries) {
    // Outside points lie close to the shape, to catch one that is too large. The circle's are 0.99
    // and 1.13 from its centre; the capsule's (0.45, 1.45) is within its 1 by 3 box but 0.64 from
    // the end cap's centre at (0, 1), past the 0.5 radius.
    struct Case { const char* type; nlohmann::json fields; Vec2 inside, outside; };
    const Case cases[] = {
        {"BoxCollider", {{"size", {2, 1}}}, {0.9f, 0.4f}, {0.9f, 0.6f}},
        {"CircleCollider", {{"radius", 1}}, {0.7f, 0.7f}, {0.8f, 0.8f}},
        {"PolygonCollider", {{"points", {{0, 0}, {2, 0}, {0, 2}}}}, {0.5f, 0.5f}, {1.5f, 1.5f}},
        {"CapsuleCollider", {{"size", {1, 3}}}, {0, 1.4f}, {0.45f, 1.45f}},
    };
    NoContent resolver;
    float x = 0;
    for (const Case& c : cases) {
        Object* o = world.createObject(c.type);
        o->setPosition({x, 0});
        Component* comp = o->addComponent(c.type);
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            const FieldInfo* f = comp->type().field(it.key());
            std::string error;
            ASSERT_TRUE(f->fromJson(f->address(*comp), it.value(), resolver, error)) << error;
        }
        // The values went straight into the members, so the collider is rebuilt from them before
        // the query.
        static_cast<Collider*>(comp)->rebuild();
        EXPECT_TRUE(world.physics().overlapPoint(c.inside + Vec2{x, 0})) << c.type;
        EXPECT_FALSE(world.physics().overlapPoint(c.outside + Vec2{x, 0})) << c.type;
        // Earlier colliders stay in the world; ten units of spacing keeps them away from the next
        // case's points.
        x += 10;
    }
}

}  // namespace sb::test
