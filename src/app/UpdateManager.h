#pragma once
// CUpdateManager hands the application's events (UpdateEvent, with the
// parameter the core gave) to every receiver that has registered: the panes,
// views and presenters that follow the model. Receivers register and deregister
// at any time, also while an event is being delivered; a receiver deregistered
// during a delivery gets nothing more from it, one registered during it gets the
// next event. Delivery follows the order of registration.
//
// Owned by the application object. User-interface thread only: events raised on
// a worker reach it through the window layer, which queues them to that thread.
// Receivers are borrowed and must deregister before they go (CUpdateRegistration
// does both for them).

#include "model/UpdateEvents.h"

#include <cstdint>
#include <functional>
#include <vector>

class IUpdateReceiver {
public:
    virtual ~IUpdateReceiver() = default;
    virtual void OnUpdate(UpdateEvent event, std::intptr_t param) = 0;
};

class CUpdateManager {
public:
    CUpdateManager() = default;
    CUpdateManager(const CUpdateManager&) = delete;
    CUpdateManager& operator=(const CUpdateManager&) = delete;

    // A receiver registered twice is delivered to once.
    void Register(IUpdateReceiver* receiver);
    void Deregister(IUpdateReceiver* receiver);
    bool IsRegistered(const IUpdateReceiver* receiver) const;
    std::size_t ReceiverCount() const { return receivers_.size(); }

    void Deliver(UpdateEvent event, std::intptr_t param = 0);

private:
    std::vector<IUpdateReceiver*> receivers_;
};

// A receiver made of a function, registered for its own lifetime.
class CUpdateRegistration : public IUpdateReceiver {
public:
    using Handler = std::function<void(UpdateEvent event, std::intptr_t param)>;
    CUpdateRegistration(CUpdateManager& manager, Handler handler);
    ~CUpdateRegistration() override;
    CUpdateRegistration(const CUpdateRegistration&) = delete;
    CUpdateRegistration& operator=(const CUpdateRegistration&) = delete;

    void OnUpdate(UpdateEvent event, std::intptr_t param) override;

private:
    CUpdateManager& manager_;
    Handler handler_;
};
