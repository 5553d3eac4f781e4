#pragma once

#include <chrono>
#include <functional>

// Processes Qt events until `condition` holds or `timeout` passes; returns
// whether it held. Tests wait for conditions with this, never a fixed sleep.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));
