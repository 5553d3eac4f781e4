/*
 * Checks how unit ids are validated, repaired and derived from a host name and a device path. The
 * first test feeds texts through the validity check and the sanitiser and requires each repaired
 * id to be valid. The second builds a fake by-id directory, so that the link lookup does not
 * depend on the adapters of the machine running it.
 */
#include "mqtt/MqttUnitId.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MqttUnitIdTest, OnlyTopicSafeIdsAreValidAndAnythingElseIsMadeSo) {
    const struct {
        const char* text;
        bool valid;
        const char* sanitised;
    } cases[] = {
        {"column-1_A", true, "column-1_A"},
        {"", false, "unit"},
        {"still/+#", false, "still"},
        {"a b\tc", false, "a_b_c"},
        {"host.local_ttyUSB0", false, "host_local_ttyUSB0"},
        {"колонна", false, "unit"},
        {"__x__", true, "x"},
    };
    // Unsafe characters turn into underscores and those at the ends are trimmed: "still/+#" ends
    // as "still", and an all-Cyrillic text has nothing left and falls back to "unit". "__x__"
    // shows that even a valid id can be changed.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(mqtt_unit_id::IsValid(text), c.valid) << c.text;
        const QString id = mqtt_unit_id::Sanitised(text);
        EXPECT_EQ(id, QString::fromUtf8(c.sanitised)) << c.text;
        EXPECT_TRUE(mqtt_unit_id::IsValid(id)) << c.text;
    }
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_FALSE(mqtt_unit_id::IsValid(withNul));
    EXPECT_EQ(mqtt_unit_id::Sanitised(withNul), QStringLiteral("a_b"));
    EXPECT_FALSE(mqtt_unit_id::IsValid(QString(mqtt_unit_id::kMaxLength + 1, QLatin1Char('a'))));
    EXPECT_EQ(mqtt_unit_id::Sanitised(QString(200, QLatin1Char('b'))).size(),
              mqtt_unit_id::kMaxLength);
}

TEST(MqttUnitIdTest, TheDefaultNamesTheAdapterByItsStableLink) {
    QTemporaryDir dir;
    const QString byId = dir.filePath(QStringLiteral("by-id"));
    ASSERT_TRUE(QDir().mkpath(byId));
    const QString device = dir.filePath(QStringLiteral("ttyUSB3"));
    QFile(device).open(QIODevice::WriteOnly);
    const QString stable = byId + QStringLiteral("/usb-Maker_Cable_A1B2-if00-port0");
    ASSERT_TRUE(QFile::link(device, stable));

    EXPECT_EQ(mqtt_unit_id::StableDeviceName(device, byId),
              QStringLiteral("usb-Maker_Cable_A1B2-if00-port0"));
    // Given the link itself instead of its target, the result is the same name.
    EXPECT_EQ(mqtt_unit_id::StableDeviceName(stable, byId),
              QStringLiteral("usb-Maker_Cable_A1B2-if00-port0"));
    EXPECT_EQ(mqtt_unit_id::StableDeviceName(QStringLiteral("/dev/ttyS0"), byId),
              QStringLiteral("ttyS0"));
    EXPECT_EQ(mqtt_unit_id::Default(QStringLiteral("still.local"), device, byId),
              QStringLiteral("still_local_usb-Maker_Cable_A1B2-if00-port0"));
    // No link points at this device, so its path without "/dev/" is used, with the slash made an
    // underscore.
    EXPECT_EQ(mqtt_unit_id::Default(QStringLiteral("pi"), QStringLiteral("/dev/pts/7"), byId),
              QStringLiteral("pi_pts_7"));
}

}  // namespace
