// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: renders the scalable icon into a square PNG of the size asked for, with Qt's own
// SVG renderer, so that every size shows the same drawing.
// Usage: render_icon ICON.svg SIZE OUT.png

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Painting on an image needs no display, so the build runs without one.
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool isNumber = false;
    const int size = args.size() == 4 ? args.at(2).toInt(&isNumber) : 0;
    if (!isNumber || size < 1) {
        std::fputs("usage: render_icon ICON.svg SIZE OUT.png\n", stderr);
        return EXIT_FAILURE;
    }

    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args.at(1)));
        return EXIT_FAILURE;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (!image.save(args.at(3), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(args.at(3)));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
