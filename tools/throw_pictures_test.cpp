// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture options through the tool's entry point, and the files read back.
#include "table_tool.h"
#include "throw_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A two-point polyline: with a braced list of two points, QPolygonF could as well be a QRectF.
QPolygonF Line(QPointF from, QPointF to)
{
    return QPolygonF(QList<QPointF> { from, to });
}

struct Printed
{
    int status;
    std::string out;
    std::string err;
};

Printed Print(const std::vector<std::string> &args)
{
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunTableTool(views, out, err);
    return { status, out.str(), err.str() };
}

struct Svg
{
    QList<QPolygonF> polylines;
    QStringList texts;
    QString title;
    QString encoding; // of the XML declaration
    QString rootNamespace;
    QXmlStreamAttributes rootAttributes;
};

Svg ReadSvg(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    Svg svg;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartDocument)
            svg.encoding = xml.documentEncoding().toString();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg") {
            svg.rootNamespace = xml.namespaceUri().toString();
            svg.rootAttributes = xml.attributes();
        } else if (xml.name() == u"polyline") {
            QPolygonF polyline;
            for (const QString &pair :
                xml.attributes().value(u"points"_s).toString().split(u' ', Qt::SkipEmptyParts)) {
                polyline << QPointF(
                    pair.section(u',', 0, 0).toDouble(), pair.section(u',', 1, 1).toDouble());
            }
            svg.polylines << polyline;
        } else if (xml.name() == u"text") {
            svg.texts << xml.readElementText().trimmed();
        } else if (xml.name() == u"title") {
            svg.title = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

// The path: the line from the launch point, 200 m up; the axes and marks start elsewhere.
QPolygonF Path(const Svg &svg)
{
    for (const QPolygonF &polyline : svg.polylines) {
        if (polyline.value(0) == QPointF(0, -200))
            return polyline;
    }
    return {};
}

class PicturesTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    std::string file(const char *name)
    {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    // Nothing in the folder but what was asked for: no temporary copies left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(PicturesTest, SvgHoldsTheRunsPointsInMetres)
{
    for (const auto &[degrees, speed] :
        { std::pair { 45, 50 }, { 0, 1 }, { 45, 100 }, { 89, 1 } }) {
        SCOPED_TRACE(std::to_string(degrees) + "° at " + std::to_string(speed) + " m/s");
        const std::string name = file("w.svg");
        const Printed p = Print({ "--svg", name, std::to_string(degrees), std::to_string(speed) });
        ASSERT_EQ(p.status, TableComplete) << p.err;
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "");
        EXPECT_EQ(files(), QStringList { u"w.svg"_s });

        const Svg svg = ReadSvg(QString::fromStdString(name));
        const QPolygonF path = Path(svg);
        const ThrowRun run = ComputeRun(degrees, speed);
        ASSERT_EQ(path.size(), 1 + static_cast<qsizetype>(run.points.size()));
        EXPECT_EQ(path[0], QPointF(0, -200)); // the launch point, 200 m up
        for (std::size_t i = 0; i < run.points.size(); ++i) {
            const RunPoint &r = run.points[i];
            const QPointF &point = path[static_cast<qsizetype>(i) + 1];
            EXPECT_EQ(point.x(), r.x);
            // Up is negative in SVG; the file keeps six significant digits.
            const double expected = -(200 + r.height);
            EXPECT_NEAR(point.y(), expected, 1e-5 * std::max(1.0, std::abs(expected)))
                << "step " << r.x;
        }

        // The window's axes, 300 m up and 500 m along, marked every 50 m, in German.
        EXPECT_TRUE(svg.polylines.contains(Line({ 0, 0 }, { 0, -300 })));
        EXPECT_TRUE(svg.polylines.contains(Line({ 0, 0 }, { 500, 0 })));
        for (int m = 0; m <= 500; m += 50) {
            EXPECT_TRUE(svg.polylines.contains(Line({ double(m), 0 }, { double(m), 4 }))) << m;
            EXPECT_TRUE(svg.texts.contains(QString::number(m))) << m;
        }
        for (int m = 50; m <= 300; m += 50)
            EXPECT_TRUE(svg.polylines.contains(Line({ -4, double(-m) }, { 0, double(-m) }))) << m;
        EXPECT_TRUE(svg.texts.contains(u"Weite in m"_s));
        EXPECT_TRUE(svg.texts.contains(u"Höhe über dem Boden in m"_s));
        const QString caption
            = u"Wurf unter %1 Grad mit %2 m/s aus 200 m Höhe, ohne Luftwiderstand"_s.arg(degrees)
                  .arg(speed);
        EXPECT_EQ(svg.title, caption);
        EXPECT_TRUE(svg.texts.contains(caption)) << svg.texts.join(u" | "_s).toStdString();
        QFile::remove(QString::fromStdString(name));
    }
}

TEST_F(PicturesTest, SvgIsWellFormedWithItsSizeOnPaperAndOnlyItsTexts)
{
    struct SvgCase
    {
        int degrees;
        int speed;
        QString viewBox; // metres, up negative
        QString width; // 0.3 mm a metre, to a tenth of a millimetre
        QString height;
        QString error;
    };
    const std::vector<SvgCase> cases {
        { 45, 50, u"-75 -350 605 400"_s, u"181.5mm"_s, u"120mm"_s, {} },
        // The path rises above the axis, to 254.75 m above the launch at the last step, and the
        // picture with it: 554.75 m are 166.425 mm.
        { 45, 100, u"-75 -504.75 605 554.75"_s, u"181.5mm"_s, u"166.4mm"_s, {} },
        // The path ends 500 m out, at the end of the axis.
        { 0, 100, u"-75 -350 605 400"_s, u"181.5mm"_s, u"120mm"_s, {} },
        { 90, 50, u"-75 -350 605 400"_s, u"181.5mm"_s, u"120mm"_s,
            u"Keine Bahn: Ungültige Gleitkommaoperation"_s },
    };
    for (const SvgCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + "° at " + std::to_string(c.speed) + " m/s");
        const std::string name = file("w.svg");
        Print({ "--svg", name, std::to_string(c.degrees), std::to_string(c.speed) });
        QFile bytes(QString::fromStdString(name));
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        const QByteArray content = bytes.readAll();
        // The same bytes on every platform: lines end in LF alone.
        EXPECT_FALSE(content.contains('\r'));

        const Svg svg = ReadSvg(QString::fromStdString(name));
        EXPECT_EQ(svg.encoding, u"UTF-8"_s);
        EXPECT_EQ(svg.rootNamespace, u"http://www.w3.org/2000/svg"_s);
        EXPECT_EQ(svg.rootAttributes.value(u"viewBox"_s), c.viewBox);
        EXPECT_EQ(svg.rootAttributes.value(u"width"_s), c.width);
        EXPECT_EQ(svg.rootAttributes.value(u"height"_s), c.height);

        // Every label once, in the order drawn, and nothing else.
        QStringList texts;
        for (int m = 0; m <= 500; m += 50)
            texts += QString::number(m);
        for (int m = 0; m <= 300; m += 50)
            texts += QString::number(m);
        texts += { u"Weite in m"_s, u"Höhe über dem Boden in m"_s,
            u"Wurf unter %1 Grad mit %2 m/s aus 200 m Höhe, ohne Luftwiderstand"_s.arg(c.degrees)
                .arg(c.speed) };
        if (!c.error.isEmpty())
            texts += c.error;
        EXPECT_EQ(svg.texts, texts) << svg.texts.join(u" | "_s).toStdString();
        QFile::remove(QString::fromStdString(name));
    }
}

TEST_F(PicturesTest, ThrowsTheWindowCannotDrawGetAxesAndTheError)
{
    const Printed p = Print({ "--svg", file("w.svg"), "--png", file("w.png"), "90", "50" });
    EXPECT_EQ(p.status, TableRunFailed);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "Ungültige Gleitkommaoperation.\n");
    const Svg svg = ReadSvg(dir.filePath(u"w.svg"_s));
    EXPECT_TRUE(Path(svg).isEmpty());
    EXPECT_TRUE(svg.texts.join(u'\n').contains(u"Keine Bahn: Ungültige Gleitkommaoperation"_s));

    // The PNG has the axes and nothing else, as the window has.
    const QImage png(dir.filePath(u"w.png"_s));
    ASSERT_EQ(png.size(), QSize(700, 500));
    int black = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x)
            black += png.pixel(x, y) == 0xff000000;
    }
    EXPECT_EQ(black, 300 + 500); // two lines without their end pixels
}

TEST_F(PicturesTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    const std::string missing = file("no such folder/w.png");
    for (const char *option : { "--png", "--svg" }) {
        const Printed p = Print({ option, missing, "45", "50" });
        EXPECT_EQ(p.status, TableRunFailed);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "Die Datei „" + missing + "“ lässt sich nicht anlegen.\n");
    }
    // A folder of that name stays a folder.
    QDir(dir.path()).mkdir(u"taken"_s);
    const Printed p = Print({ "--png", file("taken"), "45", "50" });
    EXPECT_EQ(p.status, TableRunFailed);
    EXPECT_TRUE(QFileInfo(dir.filePath(u"taken"_s)).isDir());
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();
}

TEST_F(PicturesTest, PicturesGoWithTheTextFormats)
{
    const Printed summary = Print({ "--png", file("w.png"), "--summary", "45", "50" });
    EXPECT_EQ(summary.status, TableComplete);
    EXPECT_TRUE(summary.out.starts_with("Wurf unter 45 Grad")) << summary.out;
    const Printed csv = Print({ "--csv", "--svg", file("w.svg"), "45", "50" });
    EXPECT_EQ(csv.status, TableComplete);
    EXPECT_TRUE(csv.out.starts_with("x;Höhe_m;")) << csv.out;
    EXPECT_EQ(files(), (QStringList { u"w.png"_s, u"w.svg"_s }));

    const Printed empty = Print({ "--png=", "45", "50" });
    EXPECT_EQ(empty.status, TableBadArguments);
    EXPECT_EQ(empty.err, "--png braucht einen Dateinamen.\n");
}

} // namespace
