#include "files/LogBlock.h"

#include "files/LogLineRules.h"
#include "files/LogNumber.h"
#include "model/PackedFloats.h"
#include "model/SpareChunks.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field in the common short form ("  -12.50": at most 15 digits).
struct ShortNumber {
    bool negative = false;
    std::uint64_t digits = 0;  // all of them, the decimals' too
    int decimals = 0;
};

// Reads the field from `at` up to the next tab or `end` when it has the short
// form, `at` then left on that tab or `end`; else false and `at` unmoved.
bool ScanShort(const char*& at, const char* end, ShortNumber& number) {
    const char* p = at;
    while (p < end && *p == ' ')
        ++p;
    number.negative = p < end && *p == '-';
    p += number.negative ? 1 : 0;
    number.digits = 0;
    number.decimals = 0;
    int count = 0;
    for (; p < end && IsDigit(*p); ++p, ++count)
        number.digits = number.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    bool plain = count > 0;
    if (plain && p < end && *p == '.') {
        ++p;
        for (; p < end && IsDigit(*p); ++p, ++number.decimals)
            number.digits = number.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        plain = number.decimals > 0;
    }
    while (p < end && *p == ' ')
        ++p;
    if (!plain || count + number.decimals > 15 || (p != end && *p != '\t'))
        return false;
    at = p;
    return true;
}

// The field from `at` up to the next tab or `end`, `at` left there.
std::string_view WholeField(const char*& at, const char* end) {
    const std::string_view rest(at, static_cast<std::size_t>(end - at));
    const std::size_t tab = std::min(rest.find('\t'), rest.size());
    at += tab;
    return rest.substr(0, tab);
}

// The field at `at` as ParseLogNumber() reads it (see ScanShort() for `at`):
// the short form here in one pass, to the same double.
bool ReadField(const char*& at, const char* end, double& value) {
    ShortNumber number;
    if (!ScanShort(at, end, number))
        return ParseLogNumber(WholeField(at, end), value);
    const double magnitude = static_cast<double>(number.digits) / kPowersOfTen[number.decimals];
    value = number.negative ? -magnitude : magnitude;
    return true;
}

// Whether the short number's double follows log_line_rules::TimeFits,
// without dividing: -0 fits; a whole part of ten digits leaves at most five
// decimals, too coarse for a value below the counter's end to round up to it.
bool ShortFits(const ShortNumber& number) {
    constexpr std::uint64_t kEnd = std::numeric_limits<std::int32_t>::max();
    constexpr std::uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (number.negative)
        return number.digits == 0;
    return number.decimals >= 7 ||
           number.digits < kEnd * kScales[static_cast<std::size_t>(number.decimals)];
}

// The field at `at` checked as ReadField() reads it: whether it is a number,
// and `fits` whether that follows log_line_rules::TimeFits.
bool CheckField(const char*& at, const char* end, bool& fits) {
    ShortNumber number;
    if (ScanShort(at, end, number)) {
        fits = ShortFits(number);
        return true;
    }
    double value = 0.0;
    const bool read = ParseLogNumber(WholeField(at, end), value);
    fits = read && log_line_rules::TimeFits(value);
    return read;
}

// The fields of a line checked as ParseLogNumbers() reads them: their count,
// or 0; `fits` each one's CheckField().
int CheckLogNumbers(std::string_view line, bool* fits) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const char* at = line.data();
    const char* const end = at + line.size();
    for (std::size_t fields = 0; fields < kMaxLogFields; ++fields) {
        if (!CheckField(at, end, fits[fields]))
            return 0;
        if (at == end)
            return static_cast<int>(fields + 1);
        ++at;  // the tab
    }
    return 0;
}

// One field of the pending lines into `out`, and its shape.
LogFieldShape TakeField(LogBlock& block, std::size_t count, std::size_t fields, std::size_t field,
                        float* out) {
    LogFieldShape shape;
    const double* value = block.pending.data() + field;
    shape.first = value[0];
    shape.step = count > 1 ? value[fields] - value[0] : 0.0;
    double previous = value[0];
    float lo = shape.lo;
    float hi = shape.hi;
    bool fits = true;
    bool rising = true;
    bool stepped = true;
    for (std::size_t i = 0; i < count; ++i, value += fields) {
        const double v = *value;
        const auto f = static_cast<float>(v);
        out[i] = f;
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        fits &= log_line_rules::TimeFits(v);
        rising &= v >= previous;
        stepped &= v == shape.first + static_cast<double>(i) * shape.step;
        previous = v;
    }
    shape.lo = lo;
    shape.hi = hi;
    shape.fits = fits;
    shape.rising = rising;
    shape.stepped = stepped;
    if (fits && rising && !stepped) {
        shape.exactAt = block.exact.size();
        value = block.pending.data() + field;
        for (std::size_t i = 0; i < count; ++i, value += fields)
            block.exact.push_back(*value);
    }
    return shape;
}

// Lines of numbers that follow one another, as many on each, gathered into
// stretches; `counting`, with only whether each field fits the line rules.
class StretchBuilder {
public:
    StretchBuilder(LogBlock& block, bool counting) : block_(block), counting_(counting) {}

    // The line at `begin` of `length` bytes, with its `fields` numbers (0:
    // not a line of numbers), or, counting, whether each `fits`.
    void Take(std::size_t begin, std::size_t length, bool overlong, int fields,
              const double* numbers, const bool* fits) {
        if (fields != fields_ || count_ == LogBlock::kMaxStretch)
            End();
        if (fields == 0) {
            block_.lines.push_back(
                {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(length), overlong});
            return;
        }
        if (count_ == 0) {
            begin_ = begin;
            fields_ = fields;
            fits_.fill(true);
        }
        end_ = begin + length;
        ++count_;
        if (!counting_) {
            block_.pending.insert(block_.pending.end(), numbers, numbers + fields);
            return;
        }
        for (int field = 0; field < fields; ++field)
            fits_[static_cast<std::size_t>(field)] &= fits[field];
    }
    // Ends the stretch being gathered, if there is one: its numbers column by
    // column, or, counting, its fields' fits.
    void End() {
        if (count_ == 0) {
            fields_ = 0;
            return;
        }
        const auto stride = static_cast<std::size_t>(fields_);
        const std::size_t at = block_.values.size();
        const auto index = static_cast<std::int32_t>(block_.stretches.size());
        block_.stretches.push_back({count_, fields_, at, block_.shapes.size()});
        block_.lines.push_back({static_cast<std::uint32_t>(begin_),
                                static_cast<std::uint32_t>(end_ - begin_), false, index});
        if (counting_) {
            for (std::size_t field = 0; field < stride; ++field)
                block_.shapes.push_back(CountedField(fits_[field]));
        } else {
            block_.values.resize(at + count_ * stride);
            for (std::size_t field = 0; field < stride; ++field)
                block_.shapes.push_back(TakeField(block_, count_, stride, field,
                                                  block_.values.data() + at + field * count_));
        }
        block_.pending.clear();
        count_ = 0;
        fields_ = 0;
    }

private:
    static LogFieldShape CountedField(bool fits) {
        LogFieldShape shape;
        shape.fits = fits;
        shape.stepped = false;
        shape.rising = false;
        return shape;
    }

    LogBlock& block_;
    bool counting_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t count_ = 0;
    int fields_ = 0;
    std::array<bool, kMaxLogFields> fits_{};
};

void ParseBlock(LogBlock& block, bool counting) {
    const std::string_view text = block.Text(0, block.size);
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos)
        return;
    block.headEnd = first + 1;
    block.tailBegin = text.rfind('\n') + 1;
    std::array<double, kMaxLogFields> numbers{};
    std::array<bool, kMaxLogFields> fits{};
    StretchBuilder stretches(block, counting);
    std::size_t begin = block.headEnd;
    while (begin < block.tailBegin) {
        const std::size_t end = text.find('\n', begin);
        const std::size_t length = end - begin;
        const bool overlong = length > LogBlock::kMaxLineLength;
        const std::string_view line = text.substr(begin, length);
        int fields = 0;
        if (!overlong)
            fields = counting ? CheckLogNumbers(line, fits.data())
                              : ParseLogNumbers(line, numbers.data());
        stretches.Take(begin, length, overlong, fields, numbers.data(), fits.data());
        begin = end + 1;
    }
    stretches.End();
}

}  // namespace

LogStretch LogBlock::Rows(const Stretch& stretch) const {
    LogStretch rows;
    rows.count = static_cast<std::int64_t>(stretch.count);
    rows.fields = stretch.fields;
    rows.values = values.data() + stretch.valuesAt;
    rows.shapes = shapes.data() + stretch.shapesAt;
    rows.exact = exact.data();
    return rows;
}

void LogBlock::Clear() {
    size = 0;
    error = 0;
    shortRead = false;
    headEnd = std::string_view::npos;
    tailBegin = 0;
    lines.clear();
    stretches.clear();
    values.clear();
    shapes.clear();
    exact.clear();
    pending.clear();
}

int ParseLogNumbers(std::string_view line, double* values) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const char* at = line.data();
    const char* const end = at + line.size();
    for (std::size_t fields = 0; fields < kMaxLogFields; ++fields) {
        if (!ReadField(at, end, values[fields]))
            return 0;
        if (at == end)
            return static_cast<int>(fields + 1);
        ++at;  // the tab
    }
    return 0;
}

void ReadLogBlock(int fd, std::int64_t offset, std::size_t size, LogBlock::Use use,
                  LogBlock& block) {
    block.Clear();
    if (block.capacity < size) {
        block.bytes.reset(new char[size]);
        block.capacity = size;
    }
    const std::int64_t got = file_io::ReadUpTo(fd, block.bytes.get(), size, offset);
    if (got < 0) {
        block.error = errno;
        return;
    }
    block.size = static_cast<std::size_t>(got);
    block.shortRead = block.size < size;
    ParseBlock(block, use == LogBlock::Use::Count);
    if (use == LogBlock::Use::Columns)
        SpareChunks<float>::Instance().Prepare(block.values.size(), PackedFloats::kChunkSize);
}
