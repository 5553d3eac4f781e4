#pragma once

#include "remote/RemoteState.h"

#include <memory>
#include <string>

// The monitoring in the Prometheus text format: the link, the samples and
// failed polls, the temperatures, pressure, ADC input, outputs, alarms and
// whether the log is open. Lives on the server's thread.
class RemoteMetrics {
public:
    RemoteMetrics();
    ~RemoteMetrics();

    RemoteMetrics(const RemoteMetrics&) = delete;
    RemoteMetrics& operator=(const RemoteMetrics&) = delete;

    void Update(const RemoteState& state);
    std::string Text() const;

private:
    struct Families;
    std::unique_ptr<Families> families_;
};
