// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas's lines against Qt's painter, pixel for pixel, and what it tells the display.
#include "canvas.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace {

// Records what the canvas puts on the screen.
class Screen final : public TCanvas::Display
{
public:
    QRect visible;
    QRegion shown;

    QRect Visible() const override { return visible; }
    void Show(const QRegion &changed) override { shown += changed; }
};

// The line as Qt's painter draws it: one pixel wide, both ends, then the end pixel put back.
QImage PainterLine(QImage image, QPoint from, QPoint to, const QRect &client)
{
    const bool endInside = image.rect().contains(to);
    const QRgb end = endInside ? image.pixel(to) : 0;
    {
        QPainter painter(&image);
        painter.setClipRect(client);
        painter.setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
    }
    if (endInside)
        image.setPixel(to, end);
    return image;
}

QRegion Difference(const QImage &a, const QImage &b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y) {
        const auto *was = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *is = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (was[x] != is[x])
                region += QRect(x, y, 1, 1);
    }
    return region;
}

struct LineCase
{
    const char *what;
    int reach; // how far beyond the image the ends may lie
    QRect visible; // of the 61 x 47 image
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

class CanvasLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(CanvasLine, SetsThePixelsQtsPainterSetsAndShowsThoseThatChanged)
{
    const LineCase &c = GetParam();
    Screen screen;
    screen.visible = c.visible;
    TCanvas canvas(&screen);
    canvas.Resize(QSize(61, 47), Qt::white);
    // Some pixels black already: drawn again, they are no change.
    std::mt19937 random(2027);
    for (int i = 0; i < 300; ++i)
        canvas.Pixels().setPixel(int(random() % 61), int(random() % 47), TCanvas::Ink);
    std::uniform_int_distribution<int> x(-c.reach, 60 + c.reach), y(-c.reach, 46 + c.reach);
    const QRect client = c.visible & canvas.Image().rect();
    for (int line = 0; line < 4000; ++line) {
        const QPoint from(x(random), y(random)), to(x(random), y(random));
        const QImage before = canvas.Image().copy();
        canvas.MoveTo(from.x(), from.y());
        screen.shown = {};
        canvas.LineTo(to.x(), to.y());
        const QImage expected = PainterLine(before, from, to, client);
        ASSERT_EQ(canvas.Image(), expected)
            << "from " << from.x() << ',' << from.y() << " to " << to.x() << ',' << to.y();
        ASSERT_EQ(screen.shown, Difference(before, expected));
        EXPECT_EQ(canvas.PenPos(), to);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CanvasLine,
    testing::Values(LineCase { "inside", 0, QRect(0, 0, 61, 47) },
        LineCase { "ends outside", 12, QRect(0, 0, 61, 47) },
        LineCase { "far outside", 3000, QRect(0, 0, 61, 47) },
        LineCase { "clipped to the window", 12, QRect(7, -3, 30, 33) },
        LineCase { "nothing visible", 12, QRect(70, 0, 10, 10) }),
    [](const testing::TestParamInfo<LineCase> &info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// From the centre of a square to the ends of lines in every direction: the start pixel is set,
// the end pixel is not, and in between one pixel for each step along the longer axis.
class CanvasEnd : public testing::TestWithParam<QPoint>
{
};

TEST_P(CanvasEnd, LineToLeavesOutTheEndPixel)
{
    const QPoint from(20, 20), to = GetParam();
    TCanvas canvas;
    canvas.Resize(QSize(40, 40), Qt::white);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    EXPECT_EQ(canvas.PenPos(), to);

    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            changed += canvas.Pixel(x, y) == TCanvas::Ink;
    const QPoint d = to - from;
    EXPECT_EQ(changed, std::max(std::abs(d.x()), std::abs(d.y())));
    EXPECT_EQ(canvas.Pixel(from.x(), from.y()), TCanvas::Ink);
    EXPECT_EQ(canvas.Pixel(to.x(), to.y()), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Directions, CanvasEnd,
    testing::Values(QPoint(30, 20), QPoint(10, 20), QPoint(20, 30), QPoint(20, 10), QPoint(30, 30),
        QPoint(10, 10), QPoint(30, 13), QPoint(11, 27), QPoint(21, 19)),
    [](const testing::TestParamInfo<QPoint> &info) {
        return "to_" + std::to_string(info.param.x()) + "_" + std::to_string(info.param.y());
    });

TEST(Canvas, WithoutADisplayDrawsOnItsWholeImage)
{
    TCanvas canvas;
    canvas.Resize(QSize(20, 10), Qt::white);
    canvas.MoveTo(-5, 3);
    canvas.LineTo(30, 3);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(canvas.Pixel(x, 3), TCanvas::Ink) << x;
}

// At a scale, each of the canvas's pixels is the screen pixels whose centres lie inside it, all of
// one colour: the same lines as at 1, enlarged (or shrunk) by sampling each screen pixel's
// centre, and shown as the same pixels of the canvas's own.
class CanvasScale : public testing::TestWithParam<qreal>
{
};

TEST_P(CanvasScale, EnlargesThePixelsOfScaleOne)
{
    const qreal scale = GetParam();
    const QSize size(61, 47);
    Screen plain, scaled;
    plain.visible = scaled.visible = QRect(5, -2, 50, 45);
    TCanvas one(&plain), canvas(&scaled);
    one.Resize(size, Qt::white);
    canvas.Resize(size, Qt::white, scale);
    ASSERT_EQ(canvas.Image().size(), QSize(qCeil(61 * scale - 0.5), qCeil(47 * scale - 0.5)));
    std::mt19937 random(7);
    for (int line = 0; line < 40; ++line) {
        const int x = int(random() % 81) - 10, y = int(random() % 67) - 10;
        for (TCanvas *c : { &one, &canvas }) {
            if (line % 5 == 0)
                c->MoveTo(x, y);
            else
                c->LineTo(x, y);
        }
    }
    const QImage &image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(
                image.pixel(x, y), one.Pixel(qFloor((x + 0.5) / scale), qFloor((y + 0.5) / scale)))
                << x << ',' << y;
    // Below 1 some of the canvas's pixels have no screen pixel of their own to change or read.
    if (scale < 1) {
        EXPECT_TRUE((scaled.shown - plain.shown).isEmpty());
        return;
    }
    EXPECT_EQ(scaled.shown, plain.shown);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            ASSERT_EQ(canvas.Pixel(x, y), one.Pixel(x, y)) << x << ',' << y;
}

TEST_P(CanvasScale, ANewScaleStartsFromTheBackground)
{
    TCanvas canvas;
    canvas.Resize(QSize(20, 10), Qt::white);
    canvas.MoveTo(0, 3);
    canvas.LineTo(20, 3);
    canvas.Resize(QSize(20, 10), Qt::white, GetParam());
    EXPECT_EQ(canvas.Pixel(4, 3), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasScale, testing::Values(0.5, 1.25, 1.5, 2.0, 3.0),
    [](const testing::TestParamInfo<qreal> &info) {
        return "at_" + std::to_string(int(info.param * 100));
    });

TEST(Canvas, WithoutASizeDrawsNothing)
{
    TCanvas canvas;
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    EXPECT_EQ(canvas.PenPos(), QPoint(5, 5));
    EXPECT_TRUE(canvas.Image().isNull());
}

} // namespace
