// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What tavendor-table is asked to do, read from its command line.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Heights at 0 degrees are multiples of 4.905 m, so three decimals show them exactly.
inline constexpr int DefaultDigits = 3;
inline constexpr int MaxDigits = 15;

struct TableRequest
{
    bool help = false;
    bool version = false;
    bool summary = false;
    bool csv = false;
    bool bom = false;
    int digits = DefaultDigits;
    std::string png; // file names, as the bytes given
    std::string svg;
    int degrees = 0;
    int speed = 0;
};

// Reads the arguments (the program name left out; UTF-8, where messages show any other bytes as
// escapes). On a bad one, returns nothing and sets error to the message, a German line.
std::optional<TableRequest> ParseRequest(
    std::span<const std::string_view> args, std::string &error);

// Longest part of a bad argument quoted in a message, in characters; escapes count in full.
// File names get room for a path.
inline constexpr std::size_t MaxQuoted = 40;
inline constexpr std::size_t MaxQuotedFileName = 200;

// An argument as one printable line in German quotes: backslash escapes for controls, for
// invisible, bidirectional and other unprintable characters (\xHH, \uHHHH, \UHHHHHHHH) and for
// bytes that are not UTF-8 (\xHH), cut off with "…" after maxShown characters.
std::string Quoted(std::string_view argument, std::size_t maxShown = MaxQuoted);
