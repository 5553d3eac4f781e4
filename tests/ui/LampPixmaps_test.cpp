/*
 * Checks the drawn lamp, spinner and status pictures by sampling a few pixels instead of comparing
 * whole images, so small changes in shading pass. States 0 to 3 are coloured discs, states 4 to 7
 * are the spinner's quarter turns, and numbers outside the known ones give a null pixmap.
 */
#include "ui/form/LampPixmaps.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QColor Centre(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

enum class Hue { Yellow, Green, Red, Grey };

// The bands are loose enough for shading but do not overlap. Green above 120 makes yellow and
// below 90 makes red, and grey needs nearly equal channels of middling brightness, so black and
// white both fail.
bool Looks(const QColor& c, Hue hue) {
    const int r = c.red(), g = c.green(), b = c.blue();
    switch (hue) {
        case Hue::Yellow:
            return r > 150 && g > 120 && b < 90;
        case Hue::Green:
            return g > 100 && r < 100 && b < 100;
        case Hue::Red:
            return r > 150 && g < 90 && b < 90;
        case Hue::Grey:
            return std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 100 && r < 220;
    }
    return false;
}

TEST(LampPixmaps, LampsAreDiscsOfTheirColourAtTheirSize) {
    const Hue hues[] = {Hue::Yellow, Hue::Green, Hue::Red, Hue::Grey};
    for (qreal dpr : {1.0, 2.0}) {
        for (int state = 0; state < 4; ++state) {
            const QPixmap p = lamp_pixmaps::LampPixmap(state, dpr);
            EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(10, 10));
            // The logical size stays at 10 while the pixel count follows the ratio: 20 by 20 at
            // 2.0.
            EXPECT_EQ(p.size(), QSize(10, 10) * dpr);
            EXPECT_TRUE(Looks(Centre(p), hues[state])) << "state " << state << " dpr " << dpr;
            // Round: the corners stay transparent.
            EXPECT_EQ(p.toImage().pixelColor(0, 0).alpha(), 0);
        }
    }
}

TEST(LampPixmaps, SpinnerQuarterTurnsClockwise) {
    // Quadrant centres of an 11-pixel picture at twice the pixel ratio:
    // top right, bottom right, bottom left, top left.
    const QPoint quadrant[4] = {{15, 7}, {15, 15}, {7, 15}, {7, 7}};
    for (int step = 0; step < 4; ++step) {
        const QPixmap p = lamp_pixmaps::LampPixmap(4 + step, 2.0);
        EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(11, 11));
        const QImage image = p.toImage();
        for (int q = 0; q < 4; ++q) {
            const bool dark = image.pixelColor(quadrant[q]).lightness() < 100;
            // The points run clockwise from the top right, so the dark quadrant's index equals the
            // step: state 5 is dark at the bottom right only.
            EXPECT_EQ(dark, q == step) << "state " << 4 + step << " quadrant " << q;
        }
    }
}

TEST(LampPixmaps, StatusIconsByNumber) {
    const struct {
        int id;
        Hue hue;
    } cases[] = {
        {156, Hue::Yellow}, {157, Hue::Red}, {159, Hue::Green}, {160, Hue::Red}, {161, Hue::Green}};
    for (const auto& c : cases) {
        const QPixmap p = lamp_pixmaps::StatusIconPixmap(c.id, 16, 1.5);
        EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(16, 16));
        EXPECT_TRUE(Looks(Centre(p), c.hue)) << c.id;
    }
    EXPECT_TRUE(lamp_pixmaps::StatusIconPixmap(158, 16, 1.0).isNull());
    EXPECT_TRUE(lamp_pixmaps::LampPixmap(8, 1.0).isNull());
    EXPECT_TRUE(lamp_pixmaps::LampPixmap(-1, 1.0).isNull());
}

}  // namespace
