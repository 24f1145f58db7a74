// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_pictures.h"

#include "canvas.h"
#include "plot_run.h"

#include <QImage>
#include <QSaveFile>

#include <functional>

namespace {

void Save(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EPictureFile("lässt sich nicht anlegen");
    // Without commit the file of that name stays as it was, and no partial copy is left.
    if (!write(file) || !file.commit())
        throw EPictureFile("ließ sich nicht vollständig schreiben");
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
