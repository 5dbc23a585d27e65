#pragma once
// Where a piece of the core reports its events. The application hands each of
// its workers and tools one that leads to its update manager; a piece without
// one (a test of it alone) raises through the installed event service instead
// (RaiseUpdateEvent in model/Services.h).

#include "model/UpdateEvents.h"

#include <cstdint>
#include <functional>

using UpdateEventSink = std::function<void(UpdateEvent event, std::intptr_t param)>;

// Through `sink` when it is set, else through the installed event service.
void RaiseUpdateEvent(const UpdateEventSink& sink, UpdateEvent event, std::intptr_t param = 0);
