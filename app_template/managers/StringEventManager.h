#pragma once
// StringEventManager<Self>: the string-keyed event bus of the template, behind its two EventManager
// classes (one at the top level, one in Vornek::Corvale::_Scripts::_Managers), which behave alike.
// Listeners register under an event name in one of five forms (no parameter, one untyped parameter,
// one, two or three typed parameters); a trigger calls the listeners of its form: the untyped form
// then also calls the parameterless listeners of the name, the one-typed form the untyped ones with
// the same value; the parameterless, two- and three-parameter forms call only their own. Removing the
// last listener keeps the name's entry. All calls are static and go through Instance, the first
// active component of the class in the loaded scenes (found once, then cached while it lives). With
// EnableLogging every subscription, unsubscription and trigger writes an error line: the form's prefix
// ("", "[P] ", "[T] ", "[T,U] ", "[T,U,V] ") and "Subscribed to ", "Unsubscribed from " or "Firing ",
// then the name; the parameterless trigger of "ResourceGenerated" is not logged.
//
// Decisions:
// - Without an active event manager a start or a trigger writes "[EventManager] One active
//   EventManager component must be present in the scene" and does nothing else (a stop does nothing).
// - A typed trigger whose parameter types differ from those the name's listeners were registered with
//   writes "[EventManager] The listeners of <name> take other parameter types" and calls none of them.
#include <any>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

template <class Self>
class StringEventManager : public platform::Behaviour {
public:
    using Action = platform::Delegate<void()>;
    using ObjectAction = platform::Delegate<void(const std::any&)>;
    template <class... A>
    using TypedAction = platform::Delegate<void(A...)>;

    bool EnableLogging = false;

    static Self* Instance() {
        if (!Cache()) {
            Self* found = platform::SceneObject::FindObjectOfType<Self>();
            if (!found) {
                platform::Log::Error("[EventManager] One active EventManager component must be present in the scene");
                return nullptr;
            }
            found->Init();
            Cache() = platform::Ref<Self>(found);
        }
        return Cache().get();
    }

    void Init() {}

    static void StartListening(const std::string& name, const Action& listener) {
        if (Self* m = Instance()) m->Add(m->eventDictionary, "", name, listener);
    }
    static void StartListening(const std::string& name, const ObjectAction& listener) {
        if (Self* m = Instance()) m->Add(m->eventParamDictionary, "[P] ", name, listener);
    }
    template <class... A>
    static void StartListening(const std::string& name, const TypedAction<A...>& listener) {
        if (Self* m = Instance()) m->template AddTyped<A...>(name, listener);
    }

    static void StopListening(const std::string& name, const Action& listener) {
        if (Self* m = Live()) m->Remove(m->eventDictionary, "", name, listener);
    }
    static void StopListening(const std::string& name, const ObjectAction& listener) {
        if (Self* m = Live()) m->Remove(m->eventParamDictionary, "[P] ", name, listener);
    }
    template <class... A>
    static void StopListening(const std::string& name, const TypedAction<A...>& listener) {
        if (Self* m = Live()) m->template RemoveTyped<A...>(name, listener);
    }

    static void TriggerEvent(const std::string& name) {
        Self* m = Instance();
        if (!m) return;
        if (name != "ResourceGenerated") m->Note("", "Firing ", name);
        Invoke(m->eventDictionary, name);
    }
    static void TriggerEvent(const std::string& name, const std::any& value) {
        Self* m = Instance();
        if (!m) return;
        m->Note("[P] ", "Firing ", name);
        Invoke(m->eventParamDictionary, name, value);
        Invoke(m->eventDictionary, name);
    }
    template <class... A>
    requires(sizeof...(A) >= 1 && sizeof...(A) <= 3 &&
             !(sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, std::any> &&
                                     ...))) static void TriggerEvent(const std::string& name, const A&... values) {
        Self* m = Instance();
        if (!m) return;
        m->Note(Prefix<A...>(), "Firing ", name);
        auto& table = m->template TypedTable<A...>();
        auto it = table.find(name);
        if (it != table.end()) {
            auto* event = std::any_cast<platform::Event<void(A...)>>(&it->second);
            if (!event) {
                platform::Log::Error("[EventManager] The listeners of " + name + " take other parameter types");
                return;
            }
            event->Invoke(values...);
        }
        if constexpr (sizeof...(A) == 1) Invoke(m->eventParamDictionary, name, std::any(values...));
    }

    std::map<std::string, platform::Event<void()>> eventDictionary;
    std::map<std::string, platform::Event<void(const std::any&)>> eventParamDictionary;
    std::map<std::string, std::any> oneParamDictionary;
    std::map<std::string, std::any> twoParamDictionary;
    std::map<std::string, std::any> threeParamDictionary;

private:
    static platform::Ref<Self>& Cache() {
        static platform::Ref<Self> instance;
        return instance;
    }
    // The cached instance while it lives, without looking for another one.
    static Self* Live() { return Cache() ? Cache().get() : nullptr; }

    template <class... A>
    static const char* Prefix() {
        if constexpr (sizeof...(A) == 1) return "[T] ";
        if constexpr (sizeof...(A) == 2) return "[T,U] ";
        return "[T,U,V] ";
    }
    template <class... A>
    std::map<std::string, std::any>& TypedTable() {
        if constexpr (sizeof...(A) == 1) return oneParamDictionary;
        if constexpr (sizeof...(A) == 2) return twoParamDictionary;
        return threeParamDictionary;
    }

    void Note(const char* prefix, const char* what, const std::string& name) const {
        if (EnableLogging) platform::Log::Error(std::string(prefix) + what + name);
    }
    template <class Map, class Listener>
    void Add(Map& map, const char* prefix, const std::string& name, const Listener& listener) {
        Note(prefix, "Subscribed to ", name);
        map[name].Add(listener);
    }
    template <class Map, class Listener>
    void Remove(Map& map, const char* prefix, const std::string& name, const Listener& listener) {
        Note(prefix, "Unsubscribed from ", name);
        auto it = map.find(name);
        if (it != map.end()) it->second.Remove(listener);
    }
    template <class... A>
    void AddTyped(const std::string& name, const TypedAction<A...>& listener) {
        Note(Prefix<A...>(), "Subscribed to ", name);
        std::any& slot = TypedTable<A...>()[name];
        if (!slot.has_value()) slot = platform::Event<void(A...)>();
        auto* event = std::any_cast<platform::Event<void(A...)>>(&slot);
        if (!event) {
            platform::Log::Error("[EventManager] The listeners of " + name + " take other parameter types");
            return;
        }
        event->Add(listener);
    }
    template <class... A>
    void RemoveTyped(const std::string& name, const TypedAction<A...>& listener) {
        Note(Prefix<A...>(), "Unsubscribed from ", name);
        auto& table = TypedTable<A...>();
        auto it = table.find(name);
        if (it == table.end()) return;
        if (auto* event = std::any_cast<platform::Event<void(A...)>>(&it->second)) event->Remove(listener);
    }
    template <class Map, class... V>
    static void Invoke(const Map& map, const std::string& name, const V&... values) {
        auto it = map.find(name);
        if (it != map.end()) it->second.Invoke(values...);
    }
};
