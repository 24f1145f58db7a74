// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_printer.h"

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    const std::span<char *> all(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string_view> args(all.begin() + (all.empty() ? 0 : 1), all.end());
    return PrintTable(args, std::cout, std::cerr);
}
