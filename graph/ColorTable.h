#pragma once

#include <QStringList>

#include <array>
#include <cstdint>

class SettingsStore;

// The seventeen colours of the graphs and their settings page: entries 0..11
// draw graphs 0..11, 12 the grid, 13 the label text; 14..16 are kept and
// edited but not drawn with. Each is stored as the integer "Color00" ...
// "Color16": red in the low byte, then green, then blue.
class ColorTable {
public:
    static constexpr int kCount = 17;
    static constexpr int kGrid = 12;
    static constexpr int kText = 13;

    ColorTable();  // the default colours

    static ColorTable Defaults() { return ColorTable(); }

    // `entry` must be 0..16.
    std::uint32_t& operator[](int entry) { return colors_[static_cast<std::size_t>(entry)]; }
    std::uint32_t operator[](int entry) const { return colors_[static_cast<std::size_t>(entry)]; }

    // A stored colour as 0xFFRRGGBB (opaque, the layout of QRgb); the top byte
    // of the stored value is ignored.
    static std::uint32_t ToArgb(std::uint32_t stored);
    // The stored form of an opaque 0xAARRGGBB colour.
    static std::uint32_t FromArgb(std::uint32_t argb);

    bool operator==(const ColorTable&) const = default;

private:
    std::array<std::uint32_t, kCount> colors_;
};

// Fills `table` from Color00 ... Color16. True when all seventeen were stored;
// when any is missing or has all 32 bits set, every entry takes its default
// (the values read are dropped), all seventeen are written and the result is false.
// A stored value that is no colour (bits above the 24 of red, green and blue)
// takes its entry's default, is written back and is named in `problems`.
bool LoadColors(SettingsStore& store, ColorTable& table, QStringList* problems = nullptr);
// The colours as LoadColors would find them, without writing anything: the
// defaults when any is missing.
ColorTable ReadColors(const SettingsStore& store);
// Writes Color00 ... Color16 in order, trying every one; true only if all succeeded.
bool SaveColors(SettingsStore& store, const ColorTable& table);
