#pragma once
// Broadcaster: publish and subscribe keyed by integer event codes, globally or per scene object
// (keyed by the object's instance id; not tied to its life). Listeners are Delegates, so equal
// listeners (same target, same method) can be removed and printed. A dispatch calls the list as
// it stood when it began, each listener with its own copy of the arguments; a listener that
// throws ends the dispatch and the error reaches the sender. A listener whose target object has
// been destroyed is skipped (it stays listed until removed or cleared). A destroyed scene object
// or component given to a per-object operation is a missing one: the operation writes its line for
// a missing target and does nothing else.
//
// EventParams carries the arguments as std::any values, shared between copies; each copy has its
// own cursor. Text given as a character pointer, array or string_view is stored as a std::string
// of its own (read it back as std::string). A default EventParams has no list and reads as an empty
// one.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/SceneObject.h"
#include "utilities/logger/VxLog.h"

class EventParams {
public:
    EventParams() = default;
    template <class... Args>
    requires(sizeof...(Args) > 0 && !(sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, EventParams> &&
                                                               ...))) explicit EventParams(Args&&... args)
        : m_Args(
              std::make_shared<const std::vector<std::any>>(std::vector<std::any>{Box(std::forward<Args>(args))...})) {}
    explicit EventParams(std::vector<std::any> args)
        : m_Args(std::make_shared<const std::vector<std::any>>(std::move(args))) {}

    static const EventParams& Empty();

    int Count() const { return m_Args ? static_cast<int>(m_Args->size()) : 0; }
    bool HasList() const { return static_cast<bool>(m_Args); }
    // Raises std::out_of_range outside the list (and on a default EventParams).
    const std::any& operator[](int index) const;
    const std::vector<std::any>& ToArray() const;
    auto begin() const { return ToArray().begin(); }
    auto end() const { return ToArray().end(); }

    template <class T>
    T ElementAt(uint32_t index) const {
        if (index >= static_cast<uint32_t>(Count())) {
            VxLog::LogErrorFormat("Index is {0} but args count is {1}", index, Count());
            return T{};
        }
        if (const T* value = std::any_cast<T>(&(*m_Args)[index])) return *value;
        return T{};
    }
    template <class T>
    T FirstOf() const {
        for (const std::any& a : ToArray())
            if (const T* value = std::any_cast<T>(&a)) return *value;
        return T{};
    }
    template <class T>
    T Next() {
        uint32_t index = m_CurrentPosition++;
        return ElementAt<T>(index);
    }

private:
    template <class A>
    static std::any Box(A&& arg) {
        using D = std::decay_t<A>;
        if constexpr (std::is_array_v<std::remove_reference_t<A>> &&
                      (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)) {
            return std::any(std::string(arg));
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            return std::any(arg ? std::string(arg) : std::string());
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            return std::any(std::string(arg));
        } else {
            return std::any(std::forward<A>(arg));
        }
    }

    std::shared_ptr<const std::vector<std::any>> m_Args;
    uint32_t m_CurrentPosition = 0;
};

using EventListener = platform::Delegate<void(EventParams)>;

class IBroadcaster {
public:
    virtual ~IBroadcaster() = default;
    virtual void SetListener(bool isSubscribe, int eventCode, const EventListener& listener) = 0;
    virtual void AddListener(int eventCode, const EventListener& listener) = 0;
    virtual void AddListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) = 0;
    virtual void RemoveListener(int eventCode, const EventListener& listener) = 0;
    virtual void RemoveListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) = 0;
    virtual void Invoke(int eventCode, const EventParams& args) = 0;
    virtual void Invoke(platform::SceneObject* sceneObject, int eventCode, bool requireReceiver,
                        const EventParams& args) = 0;
    virtual void Invoke(platform::Component* component, int eventCode, bool requireReceiver,
                        const EventParams& args) = 0;
    virtual void ClearAndRemoveAllListeners() = 0;
    virtual void PrintListenersFor(int eventCode) = 0;
};

class Broadcaster final : public IBroadcaster {
public:
    static Broadcaster& Instance();

    void SetListener(bool isSubscribe, int eventCode, const EventListener& listener) override;
    void AddListener(int eventCode, const EventListener& listener) override;
    void AddListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) override;
    void RemoveListener(int eventCode, const EventListener& listener) override;
    void RemoveListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) override;
    void Invoke(int eventCode, const EventParams& args) override;
    void Invoke(platform::SceneObject* sceneObject, int eventCode, bool requireReceiver,
                const EventParams& args) override;
    void Invoke(platform::Component* component, int eventCode, bool requireReceiver, const EventParams& args) override;
    void ClearAndRemoveAllListeners() override;
    void PrintListenersFor(int eventCode) override;

    class InternalEvent {
    public:
        InternalEvent() = default;
        explicit InternalEvent(EventListener first) { m_Event.push_back(std::move(first)); }
        void AddListener(const EventListener& listener) { m_Event.push_back(listener); }
        void RemoveListener(const EventListener& listener);
        void Invoke(const EventParams& args) const;
        int ListenerCount() const { return static_cast<int>(m_Event.size()); }
        bool IsEmpty() const { return m_Event.empty(); }
        void PrintListeners() const;
        void RemoveAllListeners() { m_Event.clear(); }

    private:
        std::vector<EventListener> m_Event;
    };

    class InternalEventCollection {
    public:
        void AddListener(int eventCode, const EventListener& listener);
        void RemoveListener(int eventCode, const EventListener& listener);
        // False when the code has no entry.
        bool Invoke(int eventCode, const EventParams& args) const;
        void Clear();
        void PrintListenersFor(int eventCode) const;
        bool Empty() const { return m_Events.empty(); }
        auto begin() const { return m_Events.begin(); }
        auto end() const { return m_Events.end(); }

    private:
        std::map<int, InternalEvent> m_Events;
    };

private:
    Broadcaster() = default;
    InternalEventCollection m_DefaultEventCollection;
    std::map<uint64_t, InternalEventCollection> m_SceneObjectEventCollection;
};
