// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "german_number.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

std::string GermanNumber(double value, int decimals)
{
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = german.toString(value, 'f', decimals);
    // A small negative value rounds to zero, which has no sign.
    if (text.startsWith(u'-') && !text.contains(QRegularExpression(u"[1-9]"_s)))
        text.remove(0, 1);
    return text.toStdString();
}
