#include "items/common/item_control.h"

#include "frontend/audio/audio_source.h"
#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/reflect_builder.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/ui/ui_pointer.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

Component* boundComponent(const ObjectRef& target, const std::string& component) {
    Object* to = target.get();
    if (!to) return nullptr;
    for (Component* c : to->components())
        if (c->typeName() == component && !c->pendingRemoval()) return c;
    return nullptr;
}

bool* boundBool(const ObjectRef& target, const std::string& component, const std::string& field,
                std::string* why) {
    auto fail = [&](std::string what) -> bool* {
        if (why) *why = std::move(what);
        return nullptr;
    };
    if (!target) return fail("no target object");
    Component* c = boundComponent(target, component);
    if (!c) return fail("no component \"" + component + "\" on \"" + target->name() + "\"");
    const FieldInfo* f = c->type().field(field);
    if (!f || f->kind != FieldKind::Bool || f->isArray)
        return fail("no bool field \"" + component + "." + field + "\"");
    return static_cast<bool*>(f->address(*c));
}

// The first component of a type on an object stays the first while it is there: others
// are only ever added after it, and one before it that was on its way out never returns.
bool* BoundFlag::get(const ObjectRef& target, const std::string& component, const std::string& field) {
    // The same handle as last time names the same object; if it has gone, so has the holder.
    if (flag_ && target.sameHandle(target_))
        if (const Component* c = holder_.getBase(); c && !c->pendingRemoval()) return flag_;
    flag_ = boundBool(target, component, field);
    if (flag_) {
        target_ = target;
        holder_ = ComponentRefBase(boundComponent(target, component));
    }
    return flag_;
}

// ---------------------------------------------------------------- ItemSwitch

namespace {

// Where the pointer is in the world, if there is a camera to ask.
bool pointerWorld(const Component& c, Vec2& out) {
    const Camera* cam = c.world().mainCamera();
    if (!cam) return false;
    out = cam->screenToWorld(c.input().pointerPosition());
    return true;
}

bool pointerOn(const Component& c) {
    const Collider* hitArea = c.getComponent<Collider>();
    Vec2 p;
    return hitArea && hitArea->isActiveAndEnabled() && pointerWorld(c, p) && hitArea->overlapsPoint(p);
}

}  // namespace

void ItemSwitch::awake() {
    // Pointer picks look through the switch to the item beneath, so pressing the switch
    // grabs the item as pressing anywhere else on it does.
    object().setLayer(Physics::kIgnoreRaycastLayer);
}

void ItemSwitch::start() { showState(); }

void ItemSwitch::update() {
    showState();
    if (input().pointerDown()) pressBegan();
    if (!armed_) return;
    heldFor_ += time().unscaledDeltaTime();
    const float slop = kTapSlop * static_cast<float>(world().screen.height);
    if (distance(input().pointerPosition(), pressedAt_) > slop || heldFor_ > kTapSeconds) {
        armed_ = false;  // a drag or a hold, not a tap
        return;
    }
    if (input().pointerUp()) {
        armed_ = false;
        if (pointerOn(*this)) tap();
    }
}

void ItemSwitch::pressBegan() {
    armed_ = false;
    if (!pointerOn(*this) || pointerOverUi(world())) return;
    // The sandbox ignores presses while the item list is open, and the rope tool takes
    // them for its picks: neither flips a switch.
    const display& d = findDisplay(world());
    const Object* list = d.invList.get();
    if ((list && list->activeInHierarchy()) || d.ropeMode != 0) return;
    armed_ = true;
    pressedAt_ = input().pointerPosition();
    heldFor_ = 0;
}

void ItemSwitch::tap() {
    auto fault = [&](const std::string& what) { world().reportFault(&object(), "ItemSwitch.tap", what); };
    if (!operation.empty()) {
        Component* c = boundComponent(target, component);
        const OperationInfo* op = c ? c->type().operation(operation) : nullptr;
        if (!op) {
            const std::string where = target ? "\"" + target->name() + "\"" : "no target object";
            return fault("no operation \"" + component + "." + operation + "\" on " + where);
        }
        world().invoke(*c, op->name.c_str(), [&] { op->call(*c); });
        if (field.empty()) on = !on;
    } else {
        std::string why;
        bool* flag = boundBool(target, component, field, &why);
        if (!flag) return fault(field.empty() ? "nothing bound: no field or operation" : why);
        *flag = !*flag;
    }
    showState();
    if (auto* click = getComponent<AudioSource>()) {
        click->pitch = time().timeScale();
        click->play();
    }
}

void ItemSwitch::showState() {
    if (!field.empty())
        if (const bool* flag = shown_.get(target, component, field)) on = *flag;
    if (lookSet_ && lookOn_ == on) return;
    SpriteRenderer* look = look_.of(*this);
    if (!look) return;
    const SpriteRef& want = on ? onSprite : offSprite;
    if (want && !(look->sprite == want)) look->sprite = want;
    lookSet_ = true;
    lookOn_ = on;
}

// ---------------------------------------------------------------- ItemSpinner

void ItemSpinner::update() {
    const bool* flag = followed_.get(target, component, field);
    if (!flag || !*flag) {
        if (spinning_) stop();
        return;
    }
    AudioSource* hum = hum_.of(*this);
    if (!spinning_) {
        spinning_ = true;
        if (hum) {
            hum->loop = true;
            hum->pitch = time().timeScale();
            hum->play();
        }
    } else if (hum && hum->pitch != time().timeScale()) {
        hum->pitch = time().timeScale();
        hum->setPitch(hum->pitch);
    }
    Vec2 s = object().localScale();
    s.x += direction_ * step;
    if (s.x <= -1 || s.x >= 1) {
        s.x = s.x <= -1 ? -1.0f : 1.0f;
        direction_ = -direction_;
    }
    object().setLocalScale(s);
}

void ItemSpinner::onDisable() {
    if (spinning_) stop();
}

void ItemSpinner::stop() {
    spinning_ = false;
    direction_ = -1;
    object().setLocalScale({1, object().localScale().y});
    if (AudioSource* hum = hum_.of(*this)) hum->stop();
}

void registerItemSwitch(TypeRegistry& r) {
    r.add<ItemSwitch>("ItemSwitch")
        .field("target", &ItemSwitch::target)
        .field("component", &ItemSwitch::component)
        .field("field", &ItemSwitch::field)
        .field("operation", &ItemSwitch::operation)
        .field("on", &ItemSwitch::on)
        .field("onSprite", &ItemSwitch::onSprite)
        .field("offSprite", &ItemSwitch::offSprite)
        .operation("tap", &ItemSwitch::tap);
}

void registerItemSpinner(TypeRegistry& r) {
    r.add<ItemSpinner>("ItemSpinner")
        .field("target", &ItemSpinner::target)
        .field("component", &ItemSpinner::component)
        .field("field", &ItemSpinner::field)
        .field("step", &ItemSpinner::step);
}

}  // namespace sb
