#pragma once

#include <functional>

// The common base of the application's objects: what an event handler is
// told as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: called with the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a handler method of a form to an event.
template <typename Owner>
TNotifyEvent Handler(Owner* owner, void (Owner::*method)(TObject*))
{
    return [owner, method](TObject* sender) { (owner->*method)(sender); };
}
