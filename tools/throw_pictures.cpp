// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_pictures.h"

#include "canvas.h"

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Metres of the printed picture. The axes are the window's: the vertical one 300 m high, the
// ground line 500 m long, both from below the launch point.
constexpr double AxisHeight = GroundY - AxisTopY;
constexpr double AxisLength = AxisRightX - PlotOriginX;
constexpr int TickSpacing = 50;
constexpr double PrintMillimetresPerMetre = 0.3;
// Font sizes, in metres of the picture as everything in it.
constexpr double LabelSize = 9;
constexpr double CaptionSize = 11;
// DejaVu Sans, the font the picture asks for, reaches 1901 of its 2048 units above the baseline
// and 483 below. Baselines follow from these, so nothing needs to measure text.
constexpr double Ascent = 1901.0 / 2048;
constexpr double Descent = 483.0 / 2048;

void Save(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EPictureFile("lässt sich nicht anlegen");
    // Without commit the file of that name stays as it was, and no partial copy is left.
    if (!write(file) || !file.commit())
        throw EPictureFile("ließ sich nicht vollständig schreiben");
}

// A point of the path in the printed picture's metres: x from the launch point, y upward from
// the ground, which SVG counts downward.
QPointF Metres(double x, double heightAboveLaunch)
{
    return { x, -(LaunchHeight + heightAboveLaunch) };
}

// Six significant digits, with a decimal point whatever the locale: millimetres over the
// picture's few hundred metres, far finer than a print at 0.3 mm a metre shows.
QString Number(double value)
{
    return QString::number(value);
}

void WriteStroke(QXmlStreamWriter &xml, double width)
{
    xml.writeAttribute(u"fill"_s, u"none"_s);
    xml.writeAttribute(u"stroke"_s, u"#000000"_s);
    xml.writeAttribute(u"stroke-width"_s, Number(width));
    xml.writeAttribute(u"stroke-linecap"_s, u"square"_s);
    xml.writeAttribute(u"stroke-linejoin"_s, u"bevel"_s);
}

void WritePolyline(QXmlStreamWriter &xml, const QPolygonF &line)
{
    QStringList points;
    for (const QPointF &p : line)
        points += Number(p.x()) + u',' + Number(p.y());
    xml.writeAttribute(u"points"_s, points.join(u' '));
}

void WriteLine(QXmlStreamWriter &xml, QPointF from, QPointF to)
{
    xml.writeEmptyElement(u"polyline"_s);
    WritePolyline(xml, { from, to });
}

// anchor is where x lies on the text: "start", "middle" or "end".
void WriteText(QXmlStreamWriter &xml, QPointF baseline, const QString &anchor, const QString &text,
    const QString &transform = {})
{
    xml.writeStartElement(u"text"_s);
    xml.writeAttribute(u"x"_s, Number(baseline.x()));
    xml.writeAttribute(u"y"_s, Number(baseline.y()));
    xml.writeAttribute(u"text-anchor"_s, anchor);
    if (!transform.isEmpty())
        xml.writeAttribute(u"transform"_s, transform);
    xml.writeCharacters(text);
    xml.writeEndElement();
}

void WriteSvgDocument(QXmlStreamWriter &xml, const QRectF &box, const QString &caption,
    const QString &error, const QPolygonF &path)
{
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(u"svg"_s);
    xml.writeDefaultNamespace(u"http://www.w3.org/2000/svg"_s);
    xml.writeAttribute(u"version"_s, u"1.2"_s);
    xml.writeAttribute(u"baseProfile"_s, u"tiny"_s);
    // 0.3 mm a metre on paper, to a tenth of a millimetre.
    for (const auto &[name, metres] :
        { std::pair { u"width"_s, box.width() }, std::pair { u"height"_s, box.height() } }) {
        xml.writeAttribute(
            name, Number(std::round(metres * PrintMillimetresPerMetre * 10) / 10) + u"mm"_s);
    }
    xml.writeAttribute(u"viewBox"_s,
        QStringList {
            Number(box.left()), Number(box.top()), Number(box.width()), Number(box.height()) }
            .join(u' '));
    xml.writeTextElement(u"title"_s, caption);
    xml.writeTextElement(u"desc"_s, u"Bahn aus tavendor-table, Achsen in Metern"_s);

    // The axes, marked every 50 m.
    xml.writeStartElement(u"g"_s);
    WriteStroke(xml, 0.8);
    WriteLine(xml, QPointF(0, 0), QPointF(0, -AxisHeight));
    WriteLine(xml, QPointF(0, 0), QPointF(AxisLength, 0));
    for (int m = 0; m <= AxisLength; m += TickSpacing)
        WriteLine(xml, QPointF(m, 0), QPointF(m, 4));
    for (int m = 0; m <= AxisHeight; m += TickSpacing)
        WriteLine(xml, QPointF(-4, -m), QPointF(0, -m));
    xml.writeEndElement();

    // The labels: the distances centred under their marks, the heights right-aligned beside
    // theirs and centred on them, each axis named, the caption top left.
    xml.writeStartElement(u"g"_s);
    xml.writeAttribute(u"font-family"_s, u"DejaVu Sans"_s);
    xml.writeAttribute(u"font-size"_s, Number(LabelSize));
    xml.writeAttribute(u"fill"_s, u"#000000"_s);
    xml.writeAttribute(u"stroke"_s, u"none"_s);
    const double labelAscent = Ascent * LabelSize;
    for (int m = 0; m <= AxisLength; m += TickSpacing)
        WriteText(xml, QPointF(m, 6 + labelAscent), u"middle"_s, QString::number(m));
    for (int m = 0; m <= AxisHeight; m += TickSpacing) {
        WriteText(xml, QPointF(-6, -m + (Ascent - Descent) * LabelSize / 2), u"end"_s,
            QString::number(m));
    }
    WriteText(xml, QPointF(AxisLength / 2, 20 + labelAscent), u"middle"_s, u"Weite in m"_s);
    // Read from below, left of the height labels.
    WriteText(xml, QPointF(AxisHeight / 2, -72 + labelAscent), u"middle"_s,
        u"Höhe über dem Boden in m"_s, u"rotate(-90)"_s);
    xml.writeStartElement(u"g"_s);
    xml.writeAttribute(u"font-size"_s, Number(CaptionSize));
    QPointF line(box.left() + 5, box.top() + 5 + Ascent * CaptionSize);
    WriteText(xml, line, u"start"_s, caption);
    if (!error.isEmpty()) {
        line.ry() += std::ceil((Ascent + Descent) * CaptionSize);
        WriteText(xml, line, u"start"_s, u"Keine Bahn: "_s + error);
    }
    xml.writeEndElement();
    xml.writeEndElement();

    // The path from the launch point through every point of the run, over everything else.
    if (path.size() > 1) {
        xml.writeEmptyElement(u"polyline"_s);
        WriteStroke(xml, 1.2);
        WritePolyline(xml, path);
    }
    xml.writeEndDocument();
}

} // namespace

QImage RunImage(std::int32_t degrees, std::int32_t speed)
{
    TCanvas canvas;
    canvas.Resize(PngSize, Qt::white);
    // The window stops drawing at an error too; the error is reported with the table's.
    ComputeRun(degrees, speed, &canvas);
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
    double highest = AxisHeight;
    for (const RunPoint &p : run.points)
        highest = std::max(highest, LaunchHeight + p.height);
    const double right = std::max<double>(AxisLength, run.points.empty() ? 0 : run.points.back().x);
    const QRectF box(QPointF(-75, -(highest + 50)), QPointF(right + 30, 50));

    const QString caption
        = u"Wurf unter %1 Grad mit %2 m/s aus %3 m Höhe, ohne Luftwiderstand"_s.arg(degrees)
              .arg(speed)
              .arg(LaunchHeight);
    QPolygonF path { Metres(0, 0) };
    for (const RunPoint &p : run.points)
        path << Metres(p.x, p.height);
    Save(fileName, [&](QIODevice &file) {
        QXmlStreamWriter xml(&file);
        WriteSvgDocument(xml, box, caption, QString::fromStdString(run.outcome.error), path);
        return !xml.hasError();
    });
}
