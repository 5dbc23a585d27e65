#include "app/UpdateManager.h"

#include <algorithm>

void CUpdateManager::Register(IUpdateReceiver* receiver)
{
    if (receiver && !IsRegistered(receiver)) receivers_.push_back(receiver);
}

void CUpdateManager::Deregister(IUpdateReceiver* receiver) { std::erase(receivers_, receiver); }

bool CUpdateManager::IsRegistered(const IUpdateReceiver* receiver) const
{
    return std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end();
}

void CUpdateManager::Deliver(UpdateEvent event, std::intptr_t param)
{
    // The list may change under a receiver's hands: walk a copy and skip anyone
    // who left meanwhile.
    const std::vector<IUpdateReceiver*> receivers = receivers_;
    for (IUpdateReceiver* receiver : receivers)
        if (IsRegistered(receiver)) receiver->OnUpdate(event, param);
}

CUpdateRegistration::CUpdateRegistration(CUpdateManager& manager, Handler handler)
    : manager_(manager), handler_(std::move(handler))
{
    manager_.Register(this);
}

CUpdateRegistration::~CUpdateRegistration() { manager_.Deregister(this); }

void CUpdateRegistration::OnUpdate(UpdateEvent event, std::intptr_t param)
{
    if (handler_) handler_(event, param);
}
