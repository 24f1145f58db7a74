// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printable picture as an SVG renderer draws it: lines, path and labels where they belong.
// Built only where Qt SVG is at hand; the picture itself is written without it.
#include "throw_pictures.h"
#include "throw_run.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Pixels a metre: the 0.8 m axes then cover whole pixels.
constexpr double Scale = 4;

class SvgRenderTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // Text needs fonts, fonts need a QGuiApplication, and the offscreen platform needs no display.
    int argc = 3;
    char name[16] = "table_tool_test";
    char option[10] = "-platform";
    char platform[10] = "offscreen";
    char *argv[4] = { name, option, platform, nullptr };
    QGuiApplication application { argc, argv };
};

struct Region
{
    std::string what;
    QRectF metres; // in the picture's metres, up negative
    bool inked;
};

TEST_F(SvgRenderTest, DrawsEverythingWhereThePictureSays)
{
    const ThrowRun run = ComputeRun(45, 50);
    const QString fileName = dir.filePath(u"w.svg"_s);
    WriteSvg(fileName, 45, 50, run);
    QSvgRenderer svg(fileName);
    ASSERT_TRUE(svg.isValid());
    const QRectF box(-75, -350, 605, 400);
    ASSERT_EQ(svg.viewBoxF(), box);

    QImage image((box.size() * Scale).toSize(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();

    const auto darkPixels = [&](const QRectF &metres) {
        const QRect pixels
            = QRectF((metres.topLeft() - box.topLeft()) * Scale, metres.size() * Scale)
                  .toAlignedRect()
            & image.rect();
        int dark = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        }
        return dark;
    };
    // Half a metre round a point.
    const auto around = [](QPointF p) { return QRectF(p - QPointF(0.5, 0.5), QSizeF(1, 1)); };

    // Every metre of both axes, every point of the path.
    for (int m = 0; m <= 300; ++m)
        EXPECT_GT(darkPixels(around(QPointF(0, -m))), 0) << "height axis at " << m << " m";
    for (int m = 0; m <= 500; ++m)
        EXPECT_GT(darkPixels(around(QPointF(m, 0))), 0) << "ground line at " << m << " m";
    for (const RunPoint &p : run.points) {
        EXPECT_GT(darkPixels(around(QPointF(p.x, -(200 + p.height)))), 0) << "path at step " << p.x;
    }

    std::vector<Region> regions {
        { "caption, top left", QRectF(-70, -345, 300, 12), true },
        { "name of the distance axis, under its middle", QRectF(225, 20, 50, 10), true },
        // Turned a quarter to the left, left of the height labels.
        { "name of the height axis", QRectF(-72, -200, 10, 100), true },
        { "nothing right of the path's end", QRectF(400, -300, 120, 290), false },
        { "nothing under the distance axis's name", QRectF(-75, 32, 605, 18), false },
    };
    for (int m = 0; m <= 500; m += 50) {
        regions.push_back(
            { "distance " + std::to_string(m) + " under its mark", QRectF(m - 8, 7, 16, 7), true });
    }
    for (int m = 0; m <= 300; m += 50) {
        regions.push_back({ "height " + std::to_string(m) + " beside its mark",
            QRectF(-16, -m - 3, 9, 6), true });
    }
    for (const Region &r : regions)
        EXPECT_EQ(darkPixels(r.metres) > 0, r.inked) << r.what;
}

} // namespace
