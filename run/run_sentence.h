// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a run came to, in one German sentence for a screen reader: how high the body rises and
// where it meets the ground, with the textbook figures that tavendor-table --summary gives, or
// why the window drew no path.
#pragma once

#include "plot_run.h"

#include <QString>

QString RunSentence(const RunOutcome &run);
