// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture options through the tool's entry point, and the files read back.
#include "table_printer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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
    const int status = PrintTable(views, out, err);
    return { status, out.str(), err.str() };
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

TEST_F(PicturesTest, ThrowsTheWindowCannotDrawGetAxesAndTheError)
{
    const Printed p = Print({ "--png", file("w.png"), "90", "50" });
    EXPECT_EQ(p.status, TableRunFailed);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "Ungültige Gleitkommaoperation.\n");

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
    for (const char *option : { "--png" }) {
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
    EXPECT_EQ(files(), QStringList { u"w.png"_s });

    const Printed empty = Print({ "--png=", "45", "50" });
    EXPECT_EQ(empty.status, TableBadArguments);
    EXPECT_EQ(empty.err, "--png braucht einen Dateinamen.\n");
}

} // namespace
