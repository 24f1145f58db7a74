// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain Qt window with the controls of tavendor's main window, at the same places and in the
// same font and size, and nothing more: what startup_bench compares tavendor with.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(u"Bare window"_s);
    QFont font(u"DejaVu Sans Condensed"_s);
    font.setPixelSize(11);
    window.setFont(font);

    auto *label1 = new QLabel(u"Abwurfwinkel"_s, &window);
    label1->move(16, 24);
    auto *label2 = new QLabel(u"Abwurfgeschindigkeit"_s, &window);
    label2->move(16, 48);
    auto *button = new QPushButton(u"Start"_s, &window);
    button->setGeometry(16, 80, 75, 25);
    button->setDefault(true);
    auto *angle = new QScrollBar(Qt::Horizontal, &window);
    angle->setGeometry(176, 24, 161, 16);
    angle->setRange(0, 90);
    auto *speed = new QScrollBar(Qt::Horizontal, &window);
    speed->setGeometry(176, 48, 160, 16);
    speed->setRange(0, 100);
    button->setFocus();

    // tavendor's client area once openbox has framed it.
    window.move(WINDOW_LEFT, WINDOW_TOP);
    window.resize(544, 256);
    window.show();
    return app.exec();
}
