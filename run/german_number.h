// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as German readers write them, for the window's words and tavendor-table's texts
// alike, so that both give a figure the same way.
#pragma once

#include <string>

// A number with a decimal comma and a fixed number of decimals, never "-0,00".
std::string GermanNumber(double value, int decimals);
