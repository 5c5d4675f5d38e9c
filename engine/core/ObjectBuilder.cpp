/*
 * Turns JSON nodes into game objects with components and children, and writes a live object tree
 * back to the same form. Build creates objects, fills their fields and queues references; Finish
 * resolves the queue and tells whether any error was collected; then Activate releases the objects
 * or Abort destroys them. FieldReader and FieldWriter are two directions of one reflection
 * interface, so a component's single Reflect serves both. The reader must therefore keep accepting
 * what the writer emits, including its "$local", "$slot" and "$gen" references.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"

#include <cstdio>
#include <set>
#include <unordered_map>

namespace nova {

using nlohmann::json;

Object* PickGameObject(GameObject& o) { return &o; }

// Returns the first match in component order, so when an object carries several components of the
// wanted type, the earliest one is picked. Null when none matches.
Object* PickComponent(GameObject& o, bool (*matches)(Object*)) {
    for (const auto& c : o.Components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

namespace {

// The loop runs (size - 1) / 2 times, so 7 characters give three channels and alpha keeps its
// preset 255: "#FF8000" becomes about (1, 0.5, 0, 1). A failure returns before out is assigned and
// leaves the colour as it was.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned x = 0;
        if (std::sscanf(s.c_str() + 1 + i * 2, "%2x", &x) != 1) return false;
        v[i] = x;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// The length must be exactly n and is checked before out is touched, so a caller can try one
// length and then another on the same buffer, as the rotation and colour readers do.
bool ReadFloats(const json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Reads component fields from a JSON object.
class FieldReader final : public Reflector {
public:
    FieldReader(ObjectBuilder& builder, const json& object, std::string context)
        : builder_(builder), current_(&object), context_(std::move(context)) {}

    std::set<std::string> consumed;

    // In all the Value overloads a missing key is no error and leaves the field at the value it
    // already had. A value of the wrong type is reported to the builder, and reading goes on with
    // the next field.
    void Value(const char* name, bool& v) override {
        if (const json* j = Get(name)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else
                Error(name, "expected true or false");
        }
    }
    // A number written with a decimal point also counts if it is whole: 3.0 is stored as 3, while
    // 3.5 is reported because the cast gives 3 and the comparison fails.
    void Value(const char* name, int& v) override {
        if (const json* j = Get(name)) {
            if (j->is_number_integer())
                v = j->get<int>();
            else if (j->is_number() && j->get<double>() == static_cast<int>(j->get<double>()))
                v = static_cast<int>(j->get<double>());
            else
                Error(name, "expected a whole number");
        }
    }
    void Value(const char* name, std::int64_t& v) override {
        if (const json* j = Get(name)) {
            if (j->is_number_integer())
                v = j->get<std::int64_t>();
            else
                Error(name, "expected a whole number");
        }
    }
    void Value(const char* name, float& v) override {
        if (const json* j = Get(name)) {
            if (j->is_number())
                v = j->get<float>();
            else
                Error(name, "expected a number");
        }
    }
    void Value(const char* name, double& v) override {
        if (const json* j = Get(name)) {
            if (j->is_number())
                v = j->get<double>();
            else
                Error(name, "expected a number");
        }
    }
    void Value(const char* name, std::string& v) override {
        if (const json* j = Get(name)) {
            if (j->is_string())
                v = j->get<std::string>();
            else if (j->is_null())
                v.clear();
            else
                Error(name, "expected a text");
        }
    }
    void Value(const char* name, Vec2& v) override { Floats(name, &v.x, 2, "a list of 2 numbers"); }
    void Value(const char* name, Vec3& v) override { Floats(name, &v.x, 3, "a list of 3 numbers"); }
    void Value(const char* name, Vec4& v) override { Floats(name, &v.x, 4, "a list of 4 numbers"); }
    // Three numbers are Euler angles in degrees; four are x, y, z, w, as FieldWriter emits them.
    // The Quat constructor takes w first, hence f[3] in front. Normalising lets rounded or
    // hand-typed numbers still give unit length.
    void Value(const char* name, Quat& v) override {
        if (const json* j = Get(name)) {
            float f[4];
            if (ReadFloats(*j, f, 3))
                v = Rotation::Euler(f[0], f[1], f[2]);
            else if (ReadFloats(*j, f, 4))
                v = Rotation::Normalized(Quat(f[3], f[0], f[1], f[2]));
            else
                Error(name, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        }
    }
    void Value(const char* name, Color& v) override {
        if (const json* j = Get(name)) {
            float f[4] = {1, 1, 1, 1};
            if (j->is_string()) {
                if (!ParseHexColor(j->get<std::string>(), v)) Error(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            } else if (ReadFloats(*j, f, 4) || ReadFloats(*j, f, 3)) {
                v = {f[0], f[1], f[2], f[3]};
            } else {
                Error(name, "expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
            }
        }
    }
    // Without names there is nothing to check against, so integers pass unchecked and texts are
    // refused. With names, an integer must lie in [0, count), and a text must equal a name
    // exactly, case included; its index is stored.
    void EnumValue(const char* name, int& v, std::span<const char* const> names) override {
        if (const json* j = Get(name)) {
            if (j->is_number_integer()) {
                int i = j->get<int>();
                if (!names.empty() && (i < 0 || i >= static_cast<int>(names.size())))
                    Error(name, "value out of range");
                else
                    v = i;
            } else if (j->is_string() && !names.empty()) {
                std::string s = j->get<std::string>();
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (s == names[i]) {
                        v = static_cast<int>(i);
                        return;
                    }
                Error(name, "unknown value \"" + s + "\"");
            } else {
                Error(name, names.empty() ? "expected a whole number" : "expected a name or a whole number");
            }
        }
    }
    // Null takes effect at once. Anything else is queued with the field's address, because the
    // target may come later in the JSON and not exist yet. Finish writes through that address, so
    // the field must not move or die before then.
    void Reference(const char* name, RefBase& ref, const RefTarget& target) override {
        if (const json* j = Get(name)) {
            if (j->is_null()) {
                ref.Reset();
            } else if (j->is_string() || j->is_object()) {
                builder_.AddPendingRef({&ref, &target, *j, Context(name)});
            } else {
                Error(name, "expected a path to an object");
            }
        }
    }
    // Elements are read by this same reader, with its position and context swapped for each one
    // and put back afterwards. The third element of 'points' reports its errors under 'points[2]'.
    void List(const char* name, ListAdapter& list) override {
        const json* j = Get(name);
        if (!j) return;
        if (!j->is_array()) {
            Error(name, "expected a list");
            return;
        }
        // Sized before any element is read, because Reference keeps the addresses of fields inside
        // the elements, and growing the list midway could move them.
        list.Resize(j->size());
        const json* saved = current_;
        std::string savedContext = context_;
        for (std::size_t i = 0; i < j->size(); ++i) {
            current_ = &(*j)[i];
            context_ = savedContext + ", field '" + FieldName(name) + "[" + std::to_string(i) + "]'";
            inElement_ = true;
            list.Element(i, *this);
        }
        inElement_ = false;
        current_ = saved;
        context_ = savedContext;
    }
    void Record(const char* name, StructAdapter& record) override {
        const json* j = Get(name);
        if (!j) return;
        if (!j->is_object()) {
            Error(name, "expected an object");
            return;
        }
        const json* saved = current_;
        std::string savedContext = context_;
        bool savedElement = inElement_;
        current_ = j;
        context_ = savedContext + ", field '" + FieldName(name) + "'";
        inElement_ = false;
        // A separate reader has its own consumed set, so the record's keys are checked against
        // what the record asked for and do not mix with the parent's keys of the same name.
        FieldReader nested(builder_, *j, context_);
        record.Fields(nested);
        for (auto& [key, value] : j->items())
            if (!nested.consumed.count(key)) builder_.AddError(context_, "unknown field '" + key + "'");
        current_ = saved;
        context_ = savedContext;
        inElement_ = savedElement;
    }

private:
    static std::string FieldName(const char* name) { return name ? name : ""; }
    std::string Context(const char* name) const {
        if (inElement_ || !name || !*name) return context_;
        return context_ + ", field '" + name + "'";
    }
    // An unnamed request inside a list means the element itself and is answered once; clearing the
    // flag lets later requests look up keys. Null tells the caller that the key is absent.
    const json* Get(const char* name) {
        if (inElement_ && (!name || !*name)) {
            inElement_ = false;  // the element itself, once
            return current_;
        }
        if (!current_->is_object()) return nullptr;
        auto it = current_->find(name);
        if (it == current_->end()) return nullptr;
        // Marked before the type is checked, so a value of the wrong type is not reported a second
        // time as an unknown field.
        consumed.insert(name);
        return &*it;
    }
    void Floats(const char* name, float* out, std::size_t n, const char* what) {
        if (const json* j = Get(name)) {
            if (!ReadFloats(*j, out, n)) Error(name, std::string("expected ") + what);
        }
    }
    void Error(const char* name, const std::string& message) { builder_.AddError(Context(name), message); }

    ObjectBuilder& builder_;
    const json* current_;
    std::string context_;
    bool inElement_ = false;
};

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, std::string source, PathScope scope)
    : engine_(engine), source_(std::move(source)), scope_(scope) {}

ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::AddError(const std::string& context, const std::string& message) {
    errors_.push_back(context + ": " + message);
}

std::string ObjectBuilder::ErrorText() const {
    std::string out;
    for (const auto& e : errors_) {
        if (!out.empty()) out += "\n";
        out += e;
    }
    return out;
}

// Nodes that produced an object join tops_, the list that Activate and Abort walk. A non-null
// result does not mean success: errors in fields or children only show in what Finish returns.
GameObject* ObjectBuilder::Build(const json& node, Transform* parent) {
    GameObject* o = BuildNode(node, parent, "", 0);
    if (o) tops_.push_back(o);
    return o;
}

// Parents are created before their children, and children in list order, so built_ fills in
// pre-order. The "$local" indices rely on this, as CollectPreOrder numbers objects the same way.
GameObject* ObjectBuilder::BuildNode(const json& node, Transform* parent, const std::string& path, int depth) {
    std::string where = source_ + ": object '" + (path.empty() ? "<root>" : path) + "'";
    // The root has depth 0, so 64 is the last depth allowed. Templates pass the count on, which
    // also stops a template that includes itself.
    if (depth > 64) {
        AddError(where, "objects nested too deeply");
        return nullptr;
    }
    if (!node.is_object()) {
        AddError(where, "expected an object node");
        return nullptr;
    }
    GameObject* o = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
        if (!it->is_string()) {
            AddError(where, "field 'template': expected a template name");
            return nullptr;
        }
        auto t = Template::Load(it->get<std::string>());
        if (!t) {
            AddError(where, "template '" + it->get<std::string>() + "' could not be loaded");
            return nullptr;
        }
        // The template gets its own builder, so its paths start at its own root and its errors
        // name its own source. Its references are resolved before this node's name, fields and
        // children are applied.
        ObjectBuilder inner(engine_, t->Source(), PathScope::TemplateRoot);
        o = inner.BuildNode(t->Root(), parent, "", depth + 1);
        if (!o || !inner.Finish()) {
            for (auto& e : inner.errors_) errors_.push_back(e);
            // The inner root came from BuildNode, not Build, so it is missing from the inner
            // tops_; adding it by hand gives Abort something to destroy.
            if (o) {
                inner.tops_.push_back(o);
                inner.Abort();
            }
            return nullptr;
        }
        for (GameObject* b : inner.built_) built_.push_back(b);
    } else {
        std::string name = "GameObject";
        if (auto n = node.find("name"); n != node.end()) {
            if (!n->is_string()) {
                AddError(where, "field 'name': expected a text");
            } else {
                name = n->get<std::string>();
            }
        }
        o = engine_.CreateObject(name, parent);
        o->building_ = true;
        built_.push_back(o);
    }
    // Renames a template's root if the node gives a name; a plain node already has it. This
    // precedes myPath so that errors and child paths show the final name.
    if (auto n = node.find("name"); n != node.end() && n->is_string()) o->SetName(n->get<std::string>());
    std::string myPath = path.empty() ? o->Name() : path + "/" + o->Name();
    where = source_ + ": object '" + myPath + "'";
    // For a template the object is already filled at this point, so the node's own values replace
    // the template's, and its children join those already there.
    ApplyCommon(*o, node, where);
    if (auto c = node.find("components"); c != node.end()) BuildComponents(*o, *c, where);
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) {
            AddError(where, "field 'children': expected a list");
        } else {
            for (const auto& child : *ch) BuildNode(child, &o->GetTransform(), myPath, depth + 1);
        }
    }
    return o;
}

void ObjectBuilder::ApplyCommon(GameObject& o, const json& node, const std::string& where) {
    static const std::set<std::string> known = {"name",     "tag",      "layer",    "active",     "persistent",
                                                "position", "rotation", "scale",    "components", "children",
                                                "template", "comment"};
    for (auto& [key, value] : node.items())
        if (!known.count(key)) AddError(where, "unknown field '" + key + "'");
    if (auto t = node.find("tag"); t != node.end()) {
        if (t->is_string())
            o.SetTag(t->get<std::string>());
        else
            AddError(where, "field 'tag': expected a text");
    }
    if (auto l = node.find("layer"); l != node.end()) {
        int layer = -1;
        if (l->is_number_integer())
            layer = l->get<int>();
        else if (l->is_string())
            layer = Layers::NameToLayer(l->get<std::string>());
        if (layer < 0 || layer >= Layers::kCount)
            AddError(where, "field 'layer': unknown layer " + l->dump());
        else
            o.SetLayer(layer);
    }
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean())
            o.SetActiveSelfQuietly(a->get<bool>());
        else
            AddError(where, "field 'active': expected true or false");
    }
    if (auto p = node.find("persistent"); p != node.end() && p->is_boolean() && p->get<bool>()) o.persistent_ = true;
    Transform& t = o.GetTransform();
    float f[4];
    if (auto p = node.find("position"); p != node.end()) {
        if (ReadFloats(*p, f, 3))
            t.SetLocalPosition({f[0], f[1], f[2]});
        else
            AddError(where, "field 'position': expected a list of 3 numbers");
    }
    if (auto r = node.find("rotation"); r != node.end()) {
        if (ReadFloats(*r, f, 3))
            t.SetLocalRotation(Rotation::Euler(f[0], f[1], f[2]));
        else if (ReadFloats(*r, f, 4))
            t.SetLocalRotation(Quat(f[3], f[0], f[1], f[2]));
        else
            AddError(where, "field 'rotation': expected Euler angles [x, y, z]");
    }
    if (auto s = node.find("scale"); s != node.end()) {
        if (ReadFloats(*s, f, 3))
            t.SetLocalScale({f[0], f[1], f[2]});
        else
            AddError(where, "field 'scale': expected a list of 3 numbers");
    }
}

// A bad entry is reported and skipped, and the rest are still added. Each component exists before
// Reflect fills it, so a field missing from the JSON keeps the value it was created with.
void ObjectBuilder::BuildComponents(GameObject& o, const json& list, const std::string& where) {
    if (!list.is_array()) {
        AddError(where, "field 'components': expected a list");
        return;
    }
    auto& registry = ComponentRegistry::Global();
    for (const auto& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            AddError(where, "a component needs a \"type\"");
            continue;
        }
        std::string type = c["type"].get<std::string>();
        std::string context = where + ", component '" + type + "'";
        const ComponentRegistry::Entry* entry = registry.Find(type);
        if (!entry) {
            AddError(context, "unknown component type");
            continue;
        }
        Component* component = registry.AddTo(o, *entry);
        if (auto e = c.find("enabled"); e != c.end()) {
            if (e->is_boolean())
                component->enabled_ = e->get<bool>();
            else
                AddError(context, "field 'enabled': expected true or false");
        }
        FieldReader reader(*this, c, context);
        component->Reflect(reader);
        for (auto& [key, value] : c.items())
            if (key != "type" && key != "enabled" && key != "comment" && !reader.consumed.count(key))
                AddError(context, "unknown field '" + key + "'");
    }
}

// Under TemplateRoot a path starts below the root. Otherwise the first segment names a top:
// "Level/Door" looks for a top called "Level" and passes "Door" to its Find. Tops may share a
// name, so a failed Find moves on to the next one, but a path without a slash takes the first.
GameObject* ObjectBuilder::ResolvePath(const std::string& path) const {
    if (scope_ == PathScope::TemplateRoot) {
        if (tops_.empty() && built_.empty()) return nullptr;
        // A template's inner builder reaches Finish with tops_ still empty. Its root was then the
        // first object built, so built_.front() stands for it.
        GameObject* root = tops_.empty() ? built_.front() : tops_.front();
        if (path.empty() || path == ".") return root;
        Transform* t = root->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* top : tops_) {
        if (top->Name() != first) continue;
        if (slash == std::string::npos) return top;
        if (Transform* t = top->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

// Call this after the last Build, since a reference may point at an object from any of them. A
// reference that fails is reported and the others are still tried. The result also covers errors
// collected while building.
bool ObjectBuilder::Finish() {
    for (auto& r : refs_) {
        GameObject* target = nullptr;
        if (r.value.is_string()) {
            target = ResolvePath(r.value.get<std::string>());
            if (!target) {
                AddError(r.context, "no object at path \"" + r.value.get<std::string>() + "\"");
                continue;
            }
        } else if (r.value.contains("$local") && r.value["$local"].is_number_unsigned()) {
            std::size_t index = r.value["$local"].get<std::size_t>();
            if (index < built_.size()) target = built_[index];
        } else if (r.value.contains("$slot") && r.value.contains("$gen")) {
            Object* direct = ObjectTable::Resolve(r.value["$slot"].get<std::uint32_t>(), r.value["$gen"].get<std::uint32_t>());
            if (!direct) {
                // The slot and generation no longer match a live object. The field becomes null,
                // just as the original handle would now read, and no error is raised.
                r.field->Reset();
                continue;
            }
            // The handle may name an object or a component. Both are reduced to the game object,
            // because pick then chooses from it what the field's type needs.
            if (auto* go = dynamic_cast<GameObject*>(direct))
                target = go;
            else if (auto* comp = dynamic_cast<Component*>(direct))
                target = &comp->GetGameObject();
        }
        if (!target) {
            AddError(r.context, "cannot resolve the reference " + r.value.dump());
            continue;
        }
        Object* picked = r.target->pick(*target);
        if (!picked) {
            AddError(r.context, "object '" + target->Name() + "' has no component of the referenced type");
            continue;
        }
        r.field->Set(picked);
    }
    refs_.clear();
    finished_ = true;
    return errors_.empty();
}

// The whole batch loses its building mark before the first EndCreationBatch, so that call meets
// none of these objects still marked. Persistence is settled before it too, and only for tops
// without a parent.
void ObjectBuilder::Activate() {
    for (GameObject* o : built_) o->building_ = false;
    for (GameObject* top : tops_) {
        if (top->persistent_ && !top->GetTransform().Parent()) engine_.DontDestroyOnLoad(top);
    }
    for (GameObject* top : tops_) engine_.EndCreationBatch(top);
}

void ObjectBuilder::Abort() {
    for (GameObject* top : tops_) engine_.DestroyImmediateSilently(top);
    tops_.clear();
    built_.clear();
}

namespace {

// Emits forms that FieldReader accepts: vectors and colours as number lists, quaternions as x, y,
// z, w rather than Euler angles, enums by number. The local map gives each object in the copied
// tree its index and must outlive the writer.
class FieldWriter final : public Reflector {
public:
    FieldWriter(json& out, const std::unordered_map<const Object*, std::size_t>& local) : out_(&out), local_(local) {}

    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int& v) override { Put(name, v); }
    void Value(const char* name, std::int64_t& v) override { Put(name, v); }
    void Value(const char* name, float& v) override { Put(name, v); }
    void Value(const char* name, double& v) override { Put(name, v); }
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, Vec2& v) override { Put(name, json::array({v.x, v.y})); }
    void Value(const char* name, Vec3& v) override { Put(name, json::array({v.x, v.y, v.z})); }
    void Value(const char* name, Vec4& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
    void Value(const char* name, Quat& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
    void Value(const char* name, Color& v) override { Put(name, json::array({v.r, v.g, v.b, v.a})); }
    void EnumValue(const char* name, int& v, std::span<const char* const>) override { Put(name, v); }
    // A target inside the copied tree becomes a "$local" index, so the copy refers to its own
    // counterpart; one outside keeps slot and generation, so both share it. For a component the
    // index names the owning object, and pick finds the component again.
    void Reference(const char* name, RefBase& ref, const RefTarget&) override {
        Object* o = ref.GetObject();
        if (!o) {
            Put(name, nullptr);
            return;
        }
        const Object* holder = o;
        if (auto* c = dynamic_cast<Component*>(o)) holder = &c->GetGameObject();
        auto it = local_.find(holder);
        if (it != local_.end())
            Put(name, json{{"$local", it->second}});
        else
            Put(name, json{{"$slot", o->SlotIndex()}, {"$gen", o->Generation()}});
    }
    void List(const char* name, ListAdapter& list) override {
        json arr = json::array();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            json element;
            FieldWriter w(element, local_);
            // Makes Put assign the whole element instead of a named key. A second top-level write
            // for the same element would therefore replace the first.
            w.element_ = true;
            list.Element(i, w);
            arr.push_back(std::move(element));
        }
        Put(name, std::move(arr));
    }
    void Record(const char* name, StructAdapter& record) override {
        json obj = json::object();
        FieldWriter w(obj, local_);
        record.Fields(w);
        Put(name, std::move(obj));
    }

private:
    template <typename V>
    void Put(const char* name, V&& v) {
        if (element_)
            *out_ = std::forward<V>(v);
        else
            (*out_)[name] = std::forward<V>(v);
    }
    json* out_;
    const std::unordered_map<const Object*, std::size_t>& local_;
    bool element_ = false;
};

// Numbers the tree in pre-order: the root is 0, its first child 1, that child's own child 2, the
// root's second child 3. This must match the order in which BuildNode creates objects from
// WriteNode's output, or "$local" would name the wrong object.
void CollectPreOrder(GameObject& o, std::unordered_map<const Object*, std::size_t>& index) {
    index.emplace(&o, index.size());
    for (Transform* c : o.GetTransform().Children()) CollectPreOrder(c->GetGameObject(), index);
}

json WriteNode(GameObject& o, const std::unordered_map<const Object*, std::size_t>& local) {
    json node;
    Transform& t = o.GetTransform();
    node["name"] = o.Name();
    node["tag"] = o.Tag();
    node["layer"] = o.Layer();
    node["active"] = o.ActiveSelf();
    Vec3 p = t.LocalPosition();
    Quat r = t.LocalRotation();
    Vec3 s = t.LocalScale();
    node["position"] = {p.x, p.y, p.z};
    node["rotation"] = {r.x, r.y, r.z, r.w};
    node["scale"] = {s.x, s.y, s.z};
    json comps = json::array();
    auto& registry = ComponentRegistry::Global();
    for (const auto& c : o.Components()) {
        if (c->IsDestroying()) continue;
        std::string type = registry.NameOf(*c);
        if (type.empty()) {
            Log::warning("Copy of '{}': component {} is not registered and is left out", o.Name(), typeid(*c).name());
            continue;
        }
        json cj = json::object();
        FieldWriter w(cj, local);
        c->Reflect(w);
        // Set after Reflect, so these two keys win over component fields of the same name.
        cj["type"] = type;
        cj["enabled"] = c->Enabled();
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    json children = json::array();
    for (Transform* c : t.Children()) children.push_back(WriteNode(c->GetGameObject(), local));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

// Numbering is a separate first pass because a reference may point to an object that is written
// later, and its index must already be known.
json WriteObjectNode(GameObject& root) {
    std::unordered_map<const Object*, std::size_t> local;
    CollectPreOrder(root, local);
    return WriteNode(root, local);
}

}  // namespace nova
