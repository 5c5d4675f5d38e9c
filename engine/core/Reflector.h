#pragma once
// Describes a component's editor-set fields once, for every reader and writer:
//
//   void Reflect(Reflector& r) override {
//       r("maxSpeed", maxSpeed);       // numbers, bools, strings, vectors, colours
//       r("difficulty", difficulty);   // enums (by integer, or by name with EnumNames)
//       r("waypoints", waypoints);     // lists of any of these
//       r("target", target);           // Ref<GameObject> or Ref<SomeComponent>: a path
//       r("settings", settings);       // nested records with their own Reflect
//   }
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace nova {

class GameObject;
class Reflector;

// Names of an enum's values for scene files; specialise for enums that want names.
template <typename E>
struct EnumNames {
    static std::span<const char* const> Get() { return {}; }
};

// How a reference field picks its target from the object a path names.
struct RefTarget {
    Object* (*pick)(GameObject&);
    const char* typeName;
};

class ListAdapter {
public:
    virtual ~ListAdapter() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    virtual void Element(std::size_t i, Reflector& r) = 0;  // visits element i with an empty name
};

class StructAdapter {
public:
    virtual ~StructAdapter() = default;
    virtual void Fields(Reflector& r) = 0;
};

template <typename T>
concept ReflectableRecord = requires(T t, Reflector& r) { t.Reflect(r); };

Object* PickGameObject(GameObject& o);
Object* PickComponent(GameObject& o, bool (*matches)(Object*));

class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, std::int64_t& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, Vec2& v) = 0;
    virtual void Value(const char* name, Vec3& v) = 0;
    virtual void Value(const char* name, Vec4& v) = 0;
    virtual void Value(const char* name, Quat& v) = 0;   // Euler degrees in files
    virtual void Value(const char* name, Color& v) = 0;
    virtual void EnumValue(const char* name, int& v, std::span<const char* const> names) = 0;
    virtual void Reference(const char* name, RefBase& ref, const RefTarget& target) = 0;
    virtual void List(const char* name, ListAdapter& list) = 0;
    virtual void Record(const char* name, StructAdapter& record) = 0;

    template <typename T>
    void operator()(const char* name, T& v);
};

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename T>
class VectorAdapter final : public ListAdapter {
public:
    explicit VectorAdapter(std::vector<T>& v) : v_(v) {}
    std::size_t Size() const override { return v_.size(); }
    void Resize(std::size_t n) override { v_.resize(n); }
    void Element(std::size_t i, Reflector& r) override;

private:
    std::vector<T>& v_;
};

template <>
class VectorAdapter<bool> final : public ListAdapter {
public:
    explicit VectorAdapter(std::vector<bool>& v) : v_(v) {}
    std::size_t Size() const override { return v_.size(); }
    void Resize(std::size_t n) override { v_.resize(n); }
    void Element(std::size_t i, Reflector& r) override {
        bool b = v_[i];
        r.Value("", b);
        v_[i] = b;
    }

private:
    std::vector<bool>& v_;
};

template <typename T>
class RecordAdapter final : public StructAdapter {
public:
    explicit RecordAdapter(T& t) : t_(t) {}
    void Fields(Reflector& r) override { t_.Reflect(r); }

private:
    T& t_;
};

template <typename T>
Object* PickTyped(GameObject& o) {
    if constexpr (std::is_same_v<T, GameObject>)
        return PickGameObject(o);
    else
        return PickComponent(o, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; });
}
}  // namespace detail

template <typename T>
void Reflector::operator()(const char* name, T& v) {
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(v);
        EnumValue(name, i, EnumNames<T>::Get());
        v = static_cast<T>(i);
    } else if constexpr (detail::IsRef<T>::value) {
        static const RefTarget target{&detail::PickTyped<typename detail::IsRef<T>::Target>,
                                      typeid(typename detail::IsRef<T>::Target).name()};
        Reference(name, v, target);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::VectorAdapter<typename detail::IsVector<T>::Element> a(v);
        List(name, a);
    } else if constexpr (ReflectableRecord<T>) {
        detail::RecordAdapter<T> a(v);
        Record(name, a);
    } else {
        Value(name, v);
    }
}

template <typename T>
void detail::VectorAdapter<T>::Element(std::size_t i, Reflector& r) {
    r("", v_[i]);
}

}  // namespace nova
