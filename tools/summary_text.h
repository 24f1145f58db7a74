// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tavendor-table --summary: the key figures of a throw for checking by hand, and what the
// window's run of it gives.
#pragma once

#include <cstdint>
#include <string>

// German text, UTF-8, with decimal commas; the figures rounded to two decimals.
std::string SummaryText(std::int32_t degrees, std::int32_t speed);
