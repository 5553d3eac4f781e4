#include "platform/MarkedInput.h"

MarkedInput::Step MarkedInput::Take(std::uint8_t raw, std::uint8_t& data) {
    if (!escape_) {
        if (raw == 0xFF) {
            escape_ = true;
            return Step::kNone;
        }
        data = raw;
        return Step::kData;
    }
    escape_ = false;
    if (raw == 0xFF) {
        data = 0xFF;
        return Step::kData;
    }
    // 0xFF 0x00 is the mark; anything else after 0xFF is not a valid marked
    // stream and is treated the same way.
    return Step::kLineError;
}
