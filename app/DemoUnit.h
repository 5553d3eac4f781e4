#pragma once

#include <QString>

#include <functional>
#include <memory>

// A unit the program runs inside itself for --demo. The application knows it
// only by this interface, so that its library does not carry the simulator.
class DemoUnit {
public:
    virtual ~DemoUnit() = default;
    // Starts serving; false with ErrorText() set when it cannot.
    virtual bool Start() = 0;
    // The device the port opens to talk to it.
    virtual QString DevicePath() const = 0;
    virtual QString ErrorText() const = 0;
    virtual void Stop() = 0;
};

using DemoUnitFactory = std::function<std::unique_ptr<DemoUnit>()>;
