/*
 * Checks the geometry helpers and the UUID helper. The angle of a point around a centre starts at
 * 0 on the positive y axis and grows towards negative x (pi/2), negative y (pi) and positive x
 * (3pi/2). Distance, radians to degrees, zero-size tests and the form and freshness of UUIDs are
 * checked alongside.
 */
#include "Foundation/ZTCategory.h"
#include "Foundation/ZTGeometry.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

TEST(ZTGeometryTest, AngleIsMeasuredFromThePositiveYAxis)
{
    const double pi = std::numbers::pi;
    const struct
    {
        QPointF p;
        double angle;
    } cases[] = {
        {{0, 5}, 0}, {{5, 0}, 3 * pi / 2}, {{-5, 0}, pi / 2}, {{0, -5}, pi}, {{5, 5}, 7 * pi / 4},
    };
    // Each offset is added to the centre (10, 10), so the angle is taken around that centre and
    // not the origin.
    for (const auto &c : cases)
        EXPECT_NEAR(ZTAngleBetweenPoints(c.p + QPointF(10, 10), QPointF(10, 10)), c.angle, 1e-12)
            << c.p.x() << "," << c.p.y();
    // The offsets (3, 4) give a 3-4-5 triangle, so the distance is exactly 5.
    EXPECT_DOUBLE_EQ(ZTDistanceBetweenPoints({1, 1}, {4, 5}), 5);
    EXPECT_NEAR(ZTRadiansToDegrees(pi), 180, 1e-12);
    EXPECT_TRUE(ZTSizeIsZero({0, 0}));
    EXPECT_FALSE(ZTSizeIsZero({0, 1}));
}

TEST(ZTCategoryTest, UUIDsAreUpperCaseAndFresh)
{
    const QString first = ZTCategory::getUUID();
    // Upper-case hexadecimal only, in groups of 8, 4, 4, 4 and 12 digits.
    static const QRegularExpression form("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, ZTCategory::getUUID());
}

} // namespace
