#include "platform/assets/SceneFile.h"

#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/FileText.h"
#include "platform/core/Layers.h"

namespace platform {
namespace {

// Carries a message that already starts with the file's label. SceneFile::Parse catches exactly
// this type and turns it into its error string, so a problem found while parsing must be thrown as
// a LoadError to be reported that way.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ParseObject refuses a key that is not in this list. A new object field needs an entry here as
// well as a branch that reads it.
constexpr std::string_view kObjectKeys[] = {"id",  "name",   "active",    "layer",
                                            "tag", "parent", "transform", "components"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};

// A quit (a SIGTERM, say) stops a long load between objects; checked every 1024 objects.
constexpr const char* kQuitting = "loading stopped: the application is quitting";
bool QuitDue(size_t i) {
    return (i & 1023) == 1023 && Application::quitRequested();
}

template <size_t N>
bool OneOf(std::string_view key, const std::string_view (&keys)[N]) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

// The components of one object as a list: the transform first, then the attached ones, as
// references with {"component": ..., "index": ...} count them.
template <class Count, class Type, class At>
struct ComponentList {
    // The three members are callables, so the parser can describe components it has only as
    // records while the builder describes live ones. Position 0 must be the transform, and count
    // includes it.
    Count count;
    Type type;
    At at;
};
// Lets the list be written with braces and lambdas, whose types cannot be named. Before C++20 an
// aggregate template has no such deduction of its own.
template <class Count, class Type, class At>
ComponentList(Count, Type, At) -> ComponentList<Count, Type, At>;

// An empty method name means the target asks for no method, so it passes for any type. Otherwise
// an unregistered type fails, because its methods cannot be looked up.
bool HasMethod(std::type_index type, std::string_view method) {
    if (method.empty()) return true;
    const TypeInfo* info = TypeRegistry::Find(type);
    return info && info->FindMethod(method);
}

// Resolves {"ref": ...} against a list of components; returns the object or component and sets
// `error` when there is none of that description. `where()` names the object in messages.
template <class List, class Where>
Object* FindLocal(const LocalReference& reference, const ReferenceTarget& target, const Where& where, Object* object,
                  const List& components, std::string& error) {
    const std::string_view method = target.requiredMethod;
    // Without a component name the target type decides. The scene object itself wins when it fits
    // and has the required method; if it lacks the method, the search goes on to the components,
    // and the first one that fits both conditions is taken.
    if (reference.component.empty()) {
        // A scene object is a SceneObject and an Object, nothing else.
        bool wantsObject = target.type == typeid(SceneObject) || target.type == typeid(Object);
        // The parser has no live object and passes null, so the transform stands in for it. There
        // only the absence of an error matters, not which object comes back.
        if (wantsObject && HasMethod(typeid(SceneObject), method)) return object ? object : components.at(0);
        for (size_t k = 0; k < components.count(); ++k)
            if (target.accepts(*components.at(k)) && HasMethod(components.type(k), method)) return components.at(k);
        error = method.empty() ? where() + " has no component that is a " + TypeRegistry::NameOf(target.type)
                               : where() + " has no component with a method '" + std::string(method) + "'";
        return nullptr;
    }
    const TypeInfo* named = TypeRegistry::FindByName(reference.component);
    if (!named) {
        error = "unknown component type '" + reference.component + "'";
        return nullptr;
    }
    // Counts only components that are of the named type or assignable to it. With a transform, A,
    // B, A and index 1 for A, the first A is passed over (0 < 1), an unrelated B is not counted,
    // and the second A is returned (1 < 1 fails).
    int seen = 0;
    for (size_t k = 0; k < components.count(); ++k) {
        if (!TypeRegistry::IsAssignable(components.type(k), named->type)) continue;
        if (seen++ < reference.index) continue;
        Object* found = components.at(k);
        // Name and index alone choose the component. If that one does not fit the target, it is an
        // error; the search does not move on to a later component that would fit.
        if (!target.accepts(*found)) {
            error = "component '" + reference.component + "' of " + where() + " is not a " +
                    TypeRegistry::NameOf(target.type);
            return nullptr;
        }
        if (!HasMethod(components.type(k), method)) {
            error = "component '" + reference.component + "' of " + where() + " has no method '" + std::string(method) +
                    "'";
            return nullptr;
        }
        return found;
    }
    error = where() + " has no component '" + reference.component + "'" +
            (reference.index > 0 ? " at index " + std::to_string(reference.index) : "");
    return nullptr;
}

}  // namespace

// Reads and checks the whole file; throws LoadError with the complete message.
class SceneFileParser {
public:
    explicit SceneFileParser(SceneFile& file) : _f(file) {}

    void Run() {
        const JsonValue& root = _f._json;
        if (!root.is_object() || !root.contains("objects"))
            throw Fail("a scene or template file is an object with an 'objects' list");
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects") throw Fail("unknown field '" + it.key() + "'");
        const JsonValue& list = root["objects"];
        if (!list.is_array()) throw Fail("field 'objects': expected a list, got " + fields::Show(list));
        _f._objects.reserve(list.size());
        _parentIds.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            if (QuitDue(i)) throw Fail(kQuitting);
            ParseObject(i, list[i]);
        }
        ResolveParents();
        BuildOrder();
        if (_f._kind == SceneFile::Kind::Template && _f._roots.size() != 1)
            throw Fail("a template has exactly one root object, this one has " + std::to_string(_f._roots.size()));
        ValidateComponents();
    }

    static std::string Where(const SceneFile::ObjectRecord& r, bool named) {
        std::string text = "object " + std::to_string(r.id);
        if (named) text += " '" + r.name + "'";
        return text;
    }

private:
    LoadError Fail(const std::string& message) const { return LoadError(_f._label + ": " + message); }
    // Reads the record and its named flag by index, so it can only be used once ParseObject has
    // pushed both. Before that, errors go through Fail with a locally built description.
    LoadError ObjectFail(size_t i, const std::string& message) const {
        return Fail(Where(_f._objects[i], _named[i]) + ": " + message);
    }
    LoadError ComponentFail(size_t i, size_t j, const std::string& message) const {
        return ObjectFail(i, "component '" + _f._objects[i].components[j].type->fullName + "': " + message);
    }

    // Reads the id and name ahead of the other fields so that later messages can name the object.
    // The record is pushed before its components are parsed, because their error messages look it
    // up in the file.
    void ParseObject(size_t index, const JsonValue& json) {
        SceneFile::ObjectRecord r;
        std::string where = "object [" + std::to_string(index) + "]";
        if (!json.is_object()) throw Fail(where + ": expected an object, got " + fields::Show(json));
        auto id = json.find("id");
        if (id == json.end()) throw Fail(where + ": missing field 'id'");
        try {
            r.id = fields::ReadSigned(*id, LLONG_MIN, LLONG_MAX);
        } catch (const FieldError& e) {
            throw Fail(where + ": field 'id': " + e.problem());
        }
        bool named = false;
        // A name that is not a string is passed over here. The field loop below reads it again and
        // reports the wrong type with the field's name.
        if (auto name = json.find("name"); name != json.end() && name->is_string()) {
            r.name = name->get<std::string>();
            named = true;
        }
        where = Where(r, named);
        if (_f._byId.count(r.id)) throw Fail(where + ": the id " + std::to_string(r.id) + " is used twice");
        long long parent = 0;
        bool hasParent = false;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const JsonValue& value = it.value();
            // The keys id, components and a null parent pass this check but match no branch below.
            // The first two are handled outside the loop, and a null parent means the same as
            // none.
            if (!OneOf(key, kObjectKeys)) throw Fail(where + ": unknown field '" + key + "'");
            try {
                if (key == "name") {
                    r.name = fields::ReadString(value);
                } else if (key == "active") {
                    r.active = fields::ReadBool(value);
                } else if (key == "tag") {
                    r.tag = fields::ReadString(value);
                } else if (key == "layer") {
                    r.layer = ReadLayer(value);
                } else if (key == "parent" && !value.is_null()) {
                    parent = fields::ReadSigned(value, LLONG_MIN, LLONG_MAX);
                    hasParent = true;
                } else if (key == "transform") {
                    ReadTransform(value, r);
                }
            } catch (FieldError& e) {
                e.AddField(key);
                throw Fail(where + ": " + e.what());
            }
        }
        // The index is taken before the push, so it is the position the record is about to get.
        // The records, _named and _parentIds grow together and must stay aligned by index.
        _f._byId.emplace(r.id, static_cast<int>(_f._objects.size()));
        _f._objects.push_back(std::move(r));
        _named.push_back(named);
        _parentIds.push_back(hasParent ? std::optional<long long>(parent) : std::nullopt);
        if (auto components = json.find("components"); components != json.end())
            ParseComponents(_f._objects.size() - 1, *components);
    }

    static int ReadLayer(const JsonValue& value) {
        if (value.is_string()) {
            int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
            if (layer < 0) throw FieldError("no layer named '" + value.get<std::string>() + "'");
            return layer;
        }
        if (!value.is_number_integer()) throw FieldError("expected a layer index or name, got " + fields::Show(value));
        // JSON integers are held as signed or unsigned, so each is compared in its own type. 0 and
        // 31 pass, -1 and 32 fail, and the conversion to int below therefore loses nothing. A
        // number written as 3.0 was already refused above as not an integer.
        if (value.is_number_unsigned() ? value.get<unsigned long long>() > 31
                                       : value.get<long long>() < 0 || value.get<long long>() > 31)
            throw FieldError("a layer is between 0 and 31, got " + fields::Show(value));
        return value.get<int>();
    }

    static void ReadTransform(const JsonValue& value, SceneFile::ObjectRecord& r) {
        FieldContext context;
        // Only keys present in the file are written, so a transform with just a position leaves
        // the record's initial rotation and scale as they are.
        for (auto it = fields::ExpectObject(value).begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            if (!OneOf(key, kTransformKeys)) fields::ThrowUnknownField(key);
            // The key is known to be one of three by now, so the last case can only be the scale.
            Vector3& target = key == "position" ? r.position : key == "rotation" ? r.euler : r.scale;
            try {
                FieldCodec<Vector3>::Read(it.value(), target, context);
            } catch (FieldError& e) {
                // The field name is added from the inside out: this adds for instance "position",
                // and ParseObject then adds "transform" to the same error, so the message gives
                // the whole path.
                e.AddField(key);
                throw;
            }
        }
    }

    void ParseComponents(size_t i, const JsonValue& list) {
        if (!list.is_array()) throw ObjectFail(i, "field 'components': expected a list, got " + fields::Show(list));
        for (size_t j = 0; j < list.size(); ++j) {
            const JsonValue& json = list[j];
            std::string where = "component [" + std::to_string(j) + "]: ";
            if (!json.is_object()) throw ObjectFail(i, where + "expected an object, got " + fields::Show(json));
            auto type = json.find("type");
            if (type == json.end()) throw ObjectFail(i, where + "missing field 'type'");
            if (!type->is_string())
                throw ObjectFail(i, where + "field 'type': expected a type name, got " + fields::Show(*type));
            const std::string& name = type->get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::FindByName(name);
            if (!info) throw ObjectFail(i, where + "unknown type '" + name + "'");
            // Every object gets its transform on creation and it holds position 0 in the component
            // list. Accepting another one here would upset the offset of one between records and
            // live components.
            if (info->type == typeid(Transform))
                throw ObjectFail(i, where + "the transform is given by the object's 'transform' field");
            if (!TypeRegistry::IsAssignable(info->type, typeid(Component)))
                throw ObjectFail(i, where + "'" + name + "' is not a component type");
            if (!info->factory)
                throw ObjectFail(
                    i, where + "'" + name + "' cannot be created from a file (it has no default constructor)");
            SceneFile::ComponentRecord c;
            c.type = info;
            // Points into the file's own JSON tree instead of copying. The tree must therefore
            // stay unchanged for as long as the records are used, which includes every later
            // Create.
            c.fields = &json;
            c.behaviour = TypeRegistry::IsAssignable(info->type, typeid(Behaviour));
            // Only behaviours have the common "enabled" switch. For other components the key is
            // left alone here, and ValidateComponents refuses it unless the type reads a field of
            // that name itself.
            if (c.behaviour)
                if (auto enabled = json.find("enabled"); enabled != json.end()) {
                    if (!enabled->is_boolean())
                        throw ObjectFail(i, "component '" + info->fullName +
                                                "': field 'enabled': expected true or false, got " +
                                                fields::Show(*enabled));
                    c.enabled = enabled->get<bool>();
                }
            _f._objects[i].components.push_back(c);
        }
    }

    void ResolveParents() {
        auto& objects = _f._objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!_parentIds[i]) continue;
            auto it = _f._byId.find(*_parentIds[i]);
            if (it == _f._byId.end())
                throw ObjectFail(i, "field 'parent': no object with id " + std::to_string(*_parentIds[i]));
            if (it->second == static_cast<int>(i))
                throw ObjectFail(i, "field 'parent': an object cannot be its own parent");
            objects[i].parent = it->second;
        }
        // 0 unvisited, 1 on the current walk, 2 known to reach a root at depth[k] (a root is 1 deep).
        std::vector<char> state(objects.size(), 0);
        std::vector<int> depth(objects.size(), 0);
        std::vector<int> walk;
        for (size_t start = 0; start < objects.size(); ++start) {
            walk.clear();
            int k = static_cast<int>(start);
            while (k >= 0 && state[k] == 0) {
                state[k] = 1;
                walk.push_back(k);
                k = objects[k].parent;
            }
            if (k >= 0 && state[k] == 1)
                throw ObjectFail(static_cast<size_t>(k), "field 'parent': the parent chain loops back to this object");
            int d = k >= 0 ? depth[k] : 0;
            for (auto w = walk.rbegin(); w != walk.rend(); ++w) {
                state[*w] = 2;
                depth[*w] = ++d;
                if (d > SceneFile::kMaxDepth)
                    throw ObjectFail(static_cast<size_t>(*w), "field 'parent': the object would be " +
                                                                  std::to_string(d) +
                                                                  " levels deep; a hierarchy has at most " +
                                                                  std::to_string(SceneFile::kMaxDepth));
            }
        }
    }

    void BuildOrder() {
        auto& objects = _f._objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].parent >= 0) {
                objects[objects[i].parent].children.push_back(static_cast<int>(i));
            } else {
                _f._roots.push_back(static_cast<int>(i));
            }
        }
        // Roots and children are pushed in reverse so that they come off the stack in file order.
        // With roots 0 and 3 and children 1 and 2 under 0, the order is 0, 1, 2, 3. A parent
        // always precedes its children, which the builder relies on.
        std::vector<int> stack(_f._roots.rbegin(), _f._roots.rend());
        _f._order.reserve(objects.size());
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            _f._order.push_back(k);
            auto& children = objects[k].children;
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }

    // References are checked against scratch instances of every component; they resolve to
    // none here, so the scratch instances never refer to each other.
    class Checker : public ReferenceResolver {
    public:
        Checker(SceneFile& file, const std::vector<std::vector<Ref<Component>>>& scratch,
                const std::vector<bool>& named)
            : _f(file), _scratch(scratch), _named(named), _transform(New<Transform>()) {}

        Ref<Object> ResolveLocal(const LocalReference& reference, const ReferenceTarget& target,
                                 std::string& error) override {
            auto it = _f._byId.find(reference.id);
            if (it == _f._byId.end()) {
                error = "no object with id " + std::to_string(reference.id);
                return {};
            }
            size_t i = static_cast<size_t>(it->second);
            const auto& record = _f._objects[i];
            // Position 0 is a shared scratch transform, and position k stands for component record
            // k - 1. Types come from the records, objects from the scratch instances.
            ComponentList list{
                [&] { return record.components.size() + 1; },
                [&](size_t k) {
                    return k == 0 ? std::type_index(typeid(Transform)) : record.components[k - 1].type->type;
                },
                [&](size_t k) -> Object* { return k == 0 ? _transform.get() : _scratch[i][k - 1].get(); }};
            // The returned pointer is dropped on purpose. Only the error it may set counts, and
            // the field being read receives none.
            FindLocal(
                reference, target, [&] { return SceneFileParser::Where(record, _named[i]); }, nullptr, list, error);
            return {};
        }

        Ref<Object> ResolveAsset(const std::string& path, const ReferenceTarget& target, std::string& error) override {
            Ref<Object> asset = Resources::Find(path, target, error);
            if (asset) {
                // Holding the asset in the file keeps UnloadUnusedAssets from destroying it while
                // the file lives. One path can yield assets of different types for different
                // targets, hence a list per path, and the search keeps repeated references from
                // adding the same asset twice.
                auto& held = _f._assets[path];
                if (std::find(held.begin(), held.end(), asset) == held.end()) held.push_back(asset);
            }
            return asset;
        }

    private:
        SceneFile& _f;
        const std::vector<std::vector<Ref<Component>>>& _scratch;
        const std::vector<bool>& _named;
        Ref<Transform> _transform;
    };

    void ValidateComponents() {
        auto& objects = _f._objects;
        std::vector<std::vector<Ref<Component>>> scratch(objects.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            if (QuitDue(i)) throw Fail(kQuitting);
            for (size_t j = 0; j < objects[i].components.size(); ++j) {
                Ref<Object> made(objects[i].components[j].type->factory());
                auto* component = dynamic_cast<Component*>(made.get());
                if (!component) throw ComponentFail(i, j, "its factory does not make a component");
                scratch[i].emplace_back(component);
            }
        }
        Checker checker(_f, scratch, _named);
        FieldContext context(checker);
        for (size_t i = 0; i < objects.size(); ++i) {
            for (size_t j = 0; j < objects[i].components.size(); ++j) {
                const auto& c = objects[i].components[j];
                FieldVisitor reader = FieldVisitor::Reader(*c.fields, context);
                try {
                    c.type->VisitFields(*scratch[i][j], reader);
                } catch (const std::exception& e) {
                    throw ComponentFail(i, j, e.what());
                }
                bool behaviour = c.behaviour;
                const std::string* unknown =
                    behaviour ? reader.UnconsumedKey({"type", "enabled"}) : reader.UnconsumedKey({"type"});
                if (unknown) throw ComponentFail(i, j, "unknown field '" + *unknown + "'");
            }
        }
    }

    SceneFile& _f;
    std::vector<bool> _named;
    std::vector<std::optional<long long>> _parentIds;
};

// Makes the objects of a parsed file.
class SceneFileBuilder : public ReferenceResolver {
public:
    SceneFileBuilder(const SceneFile& file) : _f(file), _made(file._objects.size()) {}

    std::vector<Ref<SceneObject>> Run(const std::function<void(SceneObject&)>& place) {
        const auto& objects = _f._objects;
        std::vector<Ref<SceneObject>> roots;
        auto stopIfQuitting = [&, n = size_t(0)]() mutable {
            if (QuitDue(n++)) throw std::runtime_error(_f._label + ": " + kQuitting);
        };
        try {
            for (int i : _f._order) {
                stopIfQuitting();
                const auto& r = objects[i];
                Ref<SceneObject> o = SceneObject::Create(r.name);
                if (r.parent < 0) {
                    o->SetActive(false);
                } else {
                    o->transform().SetParent(&_made[r.parent]->transform(), false);
                    if (!r.active) o->SetActive(false);
                }
                o->SetLayer(r.layer);
                o->SetTag(r.tag);
                Transform& t = o->transform();
                t.SetLocalPosition(r.position);
                t.SetLocalRotation(Quaternion::Euler(r.euler));
                t.SetLocalScale(r.scale);
                _made[i] = std::move(o);
            }
            for (int i : _f._order) {
                stopIfQuitting();
                for (const auto& c : objects[i].components) {
                    Ref<Object> made(c.type->factory());
                    auto* component = dynamic_cast<Component*>(made.get());
                    if (c.enabled == false)
                        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(false);
                    _made[i]->Attach(component);
                }
            }
            FieldContext context(*this);
            for (int i : _f._order) {
                stopIfQuitting();
                const auto& components = _made[i]->components();
                for (size_t j = 0; j < objects[i].components.size(); ++j) {
                    const auto& c = objects[i].components[j];
                    FieldVisitor reader = FieldVisitor::Reader(*c.fields, context);
                    try {
                        c.type->VisitFields(*components[j + 1], reader);
                    } catch (const std::exception& e) {
                        throw std::runtime_error(_f._label + ": " + SceneFileParser::Where(objects[i], true) +
                                                 ": component '" + c.type->fullName + "': " + e.what());
                    }
                }
            }
            for (int root : _f._roots) roots.push_back(_made[root]);
            if (place)
                for (auto& root : roots) place(*root);
        } catch (...) {
            for (int root : _f._roots)
                if (_made[root]) Object::DestroyImmediate(_made[root].get());
            throw;
        }
        std::vector<SceneObject*> activate;
        for (size_t k = 0; k < roots.size(); ++k)
            if (objects[_f._roots[k]].active && roots[k]) activate.push_back(roots[k].get());
        SceneObject::ActivateTogether(activate);
        return roots;
    }

    // Does the same lookup as the parser's checker, but on live objects, and returns the real
    // target. The component types are the runtime types of the attached instances.
    Ref<Object> ResolveLocal(const LocalReference& reference, const ReferenceTarget& target,
                             std::string& error) override {
        auto it = _f._byId.find(reference.id);
        if (it == _f._byId.end()) {
            error = "no object with id " + std::to_string(reference.id);
            return {};
        }
        SceneObject* object = _made[it->second].get();
        const auto& components = object->components();
        ComponentList list{[&] { return components.size(); },
                           [&](size_t k) {
                               const Component& c = *components[k];
                               return std::type_index(typeid(c));
                           },
                           [&](size_t k) -> Object* { return components[k].get(); }};
        return Ref<Object>(FindLocal(
            reference, target, [&] { return SceneFileParser::Where(_f._objects[it->second], true); }, object, list,
            error));
    }

    Ref<Object> ResolveAsset(const std::string& path, const ReferenceTarget& target, std::string& error) override {
        // Prefers the assets the parser already found and held for this path, taking the first
        // that fits the target. Only when none does is the path looked up again.
        if (auto it = _f._assets.find(path); it != _f._assets.end())
            for (auto& asset : it->second)
                if (asset && target.accepts(*asset)) return asset;
        return Resources::Find(path, target, error);
    }

private:
    const SceneFile& _f;
    std::vector<Ref<SceneObject>> _made;
};

std::shared_ptr<const SceneFile> SceneFile::Parse(std::string_view text, std::string label, Kind kind,
                                                  std::string& error) {
    auto file = std::make_shared<SceneFile>();
    file->_label = std::move(label);
    file->_kind = kind;
    try {
        std::string parseError;
        if (!fields::ParseJson(text, file->_json, parseError)) throw LoadError(file->_label + ": " + parseError);
        SceneFileParser(*file).Run();
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return file;
}

std::shared_ptr<const SceneFile> SceneFile::Read(const std::filesystem::path& path, std::string label, Kind kind,
                                                 std::string& error) {
    const auto text = ReadFileText(path);
    if (!text) {
        error = label + ": the file cannot be read";
        return nullptr;
    }
    return Parse(*text, std::move(label), kind, error);
}

std::vector<Ref<SceneObject>> SceneFile::Create(const std::function<void(SceneObject& root)>& place) const {
    return SceneFileBuilder(*this).Run(place);
}

// Returns a reference, so a file without roots needs a lasting empty string to refer to. With
// several roots, the name of the first is given.
const std::string& SceneFile::rootName() const {
    static const std::string empty;
    return _roots.empty() ? empty : _objects[_roots.front()].name;
}

}  // namespace platform
