/*
 * Delivers integer-coded events to registered listeners, through one global collection and one
 * collection per scene object id. An invocation goes from the broadcaster to a collection, which
 * finds the code's event, which calls its listeners in the order they were added. Events and
 * per-object collections are created by the first subscription and erased when the last listener
 * is removed, so finding an entry means something is subscribed. Per-object calls check their
 * target before touching the maps.
 */
#include "utilities/broadcaster/Broadcaster.h"

#include <stdexcept>

// One shared instance with a list of no elements; unlike a default EventParams, its HasList is
// true.
const EventParams& EventParams::Empty() {
    static const EventParams empty(std::vector<std::any>{});
    return empty;
}

const std::any& EventParams::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("Argument index " + std::to_string(index) + " is outside the " +
                                std::to_string(Count()) + " event arguments");
    return (*m_Args)[static_cast<size_t>(index)];
}

const std::vector<std::any>& EventParams::ToArray() const {
    // A static vector gives the returned reference something lasting to point to, and lets begin
    // and end come from the same vector.
    static const std::vector<std::any> none;
    return m_Args ? *m_Args : none;
}

Broadcaster& Broadcaster::Instance() {
    static Broadcaster instance;
    return instance;
}

// Searches from the back and removes one match, so a listener added twice needs two removals and
// the latest goes first.
void Broadcaster::InternalEvent::RemoveListener(const EventListener& listener) {
    for (auto it = m_Event.rbegin(); it != m_Event.rend(); ++it)
        if (*it == listener) {
            // A reverse iterator's base lies one element further on, so stepping once before
            // base() lands on the match itself. Erasing invalidates the iterators, hence the
            // immediate return.
            m_Event.erase(std::next(it).base());
            return;
        }
}

void Broadcaster::InternalEvent::Invoke(const EventParams& args) const {
    // Iterating m_Event itself would break when a listener subscribes or unsubscribes, and
    // removing the last one even destroys this event. Past this line only the copy is used. A
    // listener removed during the dispatch is still called in it; one added waits for the next.
    auto snapshot = m_Event;
    for (const EventListener& listener : snapshot) {
        // A null get() means no bound object, as with a free function, and such listeners are
        // called; a pointer that is set while the handle tests false marks a destroyed target.
        if (listener.target().get() && !listener.target()) continue;  // bound to a destroyed object
        listener(args);
    }
}

void Broadcaster::InternalEvent::PrintListeners() const {
    for (const EventListener& listener : m_Event)
        VxLog::LogError(platform::text::Format("{0}.{1}", listener.declaringTypeName(), listener.method()));
}

void Broadcaster::InternalEventCollection::AddListener(int eventCode, const EventListener& listener) {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) {
        m_Events.emplace(eventCode, InternalEvent(listener));
    } else {
        it->second.AddListener(listener);
    }
}

void Broadcaster::InternalEventCollection::RemoveListener(int eventCode, const EventListener& listener) {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) return;
    it->second.RemoveListener(listener);
    // Keeps empty events out of the map, so that Invoke can report an unknown code as having no
    // receiver.
    if (it->second.IsEmpty()) m_Events.erase(it);
}

bool Broadcaster::InternalEventCollection::Invoke(int eventCode, const EventParams& args) const {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) return false;
    it->second.Invoke(args);  // dispatches over a snapshot: the collection may change meanwhile
    // Tells that the code had an entry, even if each listener was skipped because its target was
    // destroyed.
    return true;
}

void Broadcaster::InternalEventCollection::Clear() {
    for (auto& [code, event] : m_Events) event.RemoveAllListeners();
    m_Events.clear();
}

void Broadcaster::InternalEventCollection::PrintListenersFor(int eventCode) const {
    auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) {
        VxLog::LogErrorFormat("No listeners for event with code {0}", eventCode);
        return;
    }
    it->second.PrintListeners();
}

void Broadcaster::SetListener(bool isSubscribe, int eventCode, const EventListener& listener) {
    if (isSubscribe) {
        AddListener(eventCode, listener);
    } else {
        RemoveListener(eventCode, listener);
    }
}

void Broadcaster::AddListener(int eventCode, const EventListener& listener) {
    m_DefaultEventCollection.AddListener(eventCode, listener);
}

namespace {

// A destroyed object reads as none, as everywhere in the engine.
bool Missing(const platform::Object* object) {
    return !object || !object->IsAlive();
}

}  // namespace

void Broadcaster::AddListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) {
    if (Missing(sceneObject)) {
        VxLog::LogError("Trying to add listener, but target game object in null");
        return;
    }
    // The subscript creates the object's collection on its first subscription.
    m_SceneObjectEventCollection[sceneObject->instanceId()].AddListener(eventCode, listener);
}

void Broadcaster::RemoveListener(int eventCode, const EventListener& listener) {
    m_DefaultEventCollection.RemoveListener(eventCode, listener);
}

void Broadcaster::RemoveListener(platform::SceneObject* sceneObject, int eventCode, const EventListener& listener) {
    if (Missing(sceneObject)) {
        VxLog::LogError("Trying to remove listener, but target game object in null");
        return;
    }
    auto it = m_SceneObjectEventCollection.find(sceneObject->instanceId());
    if (it == m_SceneObjectEventCollection.end()) return;
    it->second.RemoveListener(eventCode, listener);
    // Drops the object's entry with its last listener. Entries of objects destroyed while still
    // subscribed remain until ClearAndRemoveAllListeners, as their ids can no longer be reached
    // through a live object.
    if (it->second.Empty()) m_SceneObjectEventCollection.erase(it);
}

void Broadcaster::Invoke(int eventCode, const EventParams& args) {
    // The result is dropped: a global event without listeners passes silently.
    m_DefaultEventCollection.Invoke(eventCode, args);
}

void Broadcaster::Invoke(platform::SceneObject* sceneObject, int eventCode, bool requireReceiver,
                         const EventParams& args) {
    if (Missing(sceneObject)) {
        VxLog::LogError("Target game object is null");
        return;
    }
    auto it = m_SceneObjectEventCollection.find(sceneObject->instanceId());
    // No entry means nothing is subscribed on this object for any code; that is an error only when
    // the sender requires a receiver.
    if (it == m_SceneObjectEventCollection.end()) {
        if (requireReceiver) VxLog::LogErrorFormat("Target game object {0} doesn't registered", sceneObject->name());
        return;
    }
    // Invoke must stay first in the condition, since it does the dispatch whatever requireReceiver
    // says. The name is read only when it returned false, so no listener has run that could have
    // destroyed the object.
    if (!it->second.Invoke(eventCode, args) && requireReceiver)
        VxLog::LogErrorFormat("Unable to find any event with code {0} that is registered for game object {1}",
                              eventCode, sceneObject->name());
}

void Broadcaster::Invoke(platform::Component* component, int eventCode, bool requireReceiver, const EventParams& args) {
    if (Missing(component)) {
        VxLog::LogError("Target component is null");
        return;
    }
    // Listeners belong to the scene object, so sending through any of its components reaches the
    // same ones; a missing owner is reported by the overload called here.
    Invoke(component->sceneObject().get(), eventCode, requireReceiver, args);
}

// A dispatch already under way still finishes over its own snapshot.
void Broadcaster::ClearAndRemoveAllListeners() {
    m_DefaultEventCollection.Clear();
    for (auto& [id, events] : m_SceneObjectEventCollection) events.Clear();
    m_SceneObjectEventCollection.clear();
}

// Covers the global listeners only, not those registered per scene object.
void Broadcaster::PrintListenersFor(int eventCode) {
    m_DefaultEventCollection.PrintListenersFor(eventCode);
}
