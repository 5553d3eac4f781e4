/*
 * Adapts SimUnit to the DemoUnit interface by forwarding each call, so that users of the returned
 * pointer do not need the simulator's header.
 */
#include "app/SimDemoUnit.h"

#include "sim/SimUnit.h"

namespace {
class SimDemoUnit : public DemoUnit {
public:
    SimDemoUnit() : unit_(QuietOptions()) {}

    bool Start() override { return unit_.StartPty(); }
    QString DevicePath() const override { return unit_.DevicePath(); }
    QString ErrorText() const override { return unit_.ErrorText(); }
    void Stop() override { unit_.Stop(); }

private:
    // Static because it runs while unit_ is still being constructed.
    static SimOptions QuietOptions() {
        SimOptions options;
        options.quiet = true;
        return options;
    }

    SimUnit unit_;
};
}  // namespace

std::unique_ptr<DemoUnit> MakeSimDemoUnit() {
    return std::make_unique<SimDemoUnit>();
}
