// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_pictures.h"

#include "canvas.h"
#include "plot_run.h"
#include "throw_figures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Metres of the printed picture. The axes are the window's: the vertical one 300 m high, the
// ground line 500 m long, both from below the launch point.
constexpr double AxisHeight = GroundY - AxisTopY;
constexpr double AxisLength = AxisRightX - PlotOriginX;
constexpr int TickSpacing = 50;
constexpr double PrintMillimetresPerMetre = 0.3;

void Save(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EPictureFile("lässt sich nicht anlegen");
    // Without commit the file of that name stays as it was, and no partial copy is left.
    if (!write(file) || !file.commit())
        throw EPictureFile("ließ sich nicht vollständig schreiben");
}

// Painting text needs fonts, and fonts need a QGuiApplication; the offscreen platform gives one
// without a display. Qt's notes on the way (in English, about the session) are not for the user
// of a command-line tool, so they are dropped while it lives.
class FontsWithoutDisplay
{
public:
    FontsWithoutDisplay()
        : previousHandler(qInstallMessageHandler(DropNotes))
    {
        if (!QCoreApplication::instance())
            application.emplace(argc, argv);
    }
    ~FontsWithoutDisplay()
    {
        application.reset();
        qInstallMessageHandler(previousHandler);
    }
    FontsWithoutDisplay(const FontsWithoutDisplay &) = delete;
    FontsWithoutDisplay &operator=(const FontsWithoutDisplay &) = delete;

private:
    static void DropNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            qt_message_output(type, context, text);
    }

    QtMessageHandler previousHandler;
    int argc = 3;
    char name[15] = "tavendor-table";
    char option[10] = "-platform";
    char platform[10] = "offscreen";
    char *argv[4] = { name, option, platform, nullptr };
    std::optional<QGuiApplication> application;
};

// A point of the path in the printed picture's metres: x from the launch point, y upward from
// the ground, which SVG counts downward.
QPointF Metres(double x, double heightAboveLaunch)
{
    return { x, -(LaunchHeight + heightAboveLaunch) };
}

} // namespace

QImage RunImage(std::int32_t degrees, std::int32_t speed)
{
    TCanvas canvas;
    canvas.Resize(PngSize, Qt::white);
    try {
        TPlotRun run(canvas, degrees);
        for (std::int32_t x = 1; x <= StepCount; ++x) {
            if (run.Step(x, speed).endsRun)
                break;
        }
    } catch (const EZeroDivide &) {
        // The window stops drawing here too; the error is reported with the table's.
    } catch (const EInvalidOp &) { }
    return canvas.Image();
}

void WritePng(const QString &fileName, std::int32_t degrees, std::int32_t speed)
{
    // Only black and white: one bit per pixel keeps the file small and the pixels exact.
    const QImage image
        = RunImage(degrees, speed).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    Save(fileName, [&](QIODevice &file) { return image.save(&file, "PNG"); });
}

void WriteSvg(
    const QString &fileName, std::int32_t degrees, std::int32_t speed, const ThrowRun &run)
{
    const FontsWithoutDisplay fonts;

    double highest = AxisHeight;
    for (const RunPoint &p : run.points)
        highest = std::max(highest, LaunchHeight + p.height);
    const double right = std::max<double>(AxisLength, run.points.empty() ? 0 : run.points.back().x);
    const QRectF box(QPointF(-75, -(highest + 50)), QPointF(right + 30, 50));

    const QString caption
        = u"Wurf unter %1 Grad mit %2 m/s aus %3 m Höhe, ohne Luftwiderstand"_s.arg(degrees)
              .arg(speed)
              .arg(LaunchHeight);
    Save(fileName, [&](QIODevice &file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setTitle(caption);
        svg.setDescription(u"Bahn aus tavendor-table, Achsen in Metern"_s);
        svg.setViewBox(box);
        // 0.3 mm a metre on paper, at 254 dots per inch: 10 dots a millimetre.
        svg.setResolution(254);
        svg.setSize((box.size() * PrintMillimetresPerMetre * 10).toSize());

        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(9);
        painter.setFont(font);

        // The axes, marked every 50 m.
        painter.setPen(QPen(Qt::black, 0.8));
        painter.drawLine(QPointF(0, 0), QPointF(0, -AxisHeight));
        painter.drawLine(QPointF(0, 0), QPointF(AxisLength, 0));
        for (int m = 0; m <= AxisLength; m += TickSpacing) {
            painter.drawLine(QPointF(m, 0), QPointF(m, 4));
            painter.drawText(
                QRectF(m - 20, 6, 40, 12), Qt::AlignHCenter | Qt::AlignTop, QString::number(m));
        }
        for (int m = 0; m <= AxisHeight; m += TickSpacing) {
            painter.drawLine(QPointF(-4, -m), QPointF(0, -m));
            painter.drawText(
                QRectF(-46, -m - 6, 40, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(m));
        }
        painter.drawText(
            QRectF(0, 20, AxisLength, 14), Qt::AlignHCenter | Qt::AlignTop, u"Weite in m"_s);
        painter.save();
        painter.rotate(-90);
        painter.drawText(QRectF(0, -72, AxisHeight, 14), Qt::AlignHCenter | Qt::AlignTop,
            u"Höhe über dem Boden in m"_s);
        painter.restore();

        QFont title = font;
        title.setPixelSize(11);
        painter.setFont(title);
        QString text = caption;
        if (!run.error.empty())
            text += u"\nKeine Bahn: "_s + QString::fromStdString(run.error);
        painter.drawText(QRectF(box.left() + 5, box.top() + 5, box.width() - 10, 40),
            Qt::AlignLeft | Qt::AlignTop, text);

        // The path from the launch point through every point of the run.
        QPolygonF path { Metres(0, 0) };
        for (const RunPoint &p : run.points)
            path << Metres(p.x, p.height);
        painter.setPen(QPen(Qt::black, 1.2));
        if (path.size() > 1)
            painter.drawPolyline(path);
        return painter.end();
    });
}
