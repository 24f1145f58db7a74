// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for tavendor-table's reading of its arguments and its quoting of them in
// messages. The input is the arguments, apart at each NUL byte (which no argument can hold).
// Each outcome is held against a model of the manual's rules written for this check alone,
// sharing nothing with the tool's code: which arguments are options and which values, what is
// refused with which message, the values taken to the byte, and how a message shows an
// argument: every byte that is not UTF-8 and every control, invisible or bidirectional
// character as an escape, every other character as it is, cut with "…" after so many characters.
// The conventions the manual takes as read are those of GNU's tools: --option=value, "--" ends
// the options, a value may start with a dash; and, as with Qt, -option for --option.

#include "table_request.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The arguments of the failing input, readable in the report whatever their bytes.
std::string Shown(std::string_view text)
{
    std::string shown;
    for (const unsigned char c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        shown += c >= 0x20 && c < 0x7f && c != '\\' ? std::string(1, char(c)) : hex;
    }
    return shown;
}

[[noreturn]] void Fail(const std::vector<std::string_view> &args, std::string_view what,
    std::string_view got, std::string_view expected = {})
{
    std::string line = "arguments:";
    for (const std::string_view arg : args)
        line += " [" + Shown(arg) + "]";
    std::fprintf(stderr, "%s\n%s\n  got:      %s\n  expected: %s\n", line.c_str(),
        std::string(what).c_str(), Shown(got).c_str(), Shown(expected).c_str());
    std::abort();
}

// The character whose UTF-8 (RFC 3629: shortest form, no surrogates, at most U+10FFFF) starts
// at text[at], and its length in bytes; length 0 where none does.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return { lead, 1 };
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, c = lead & 0x1f, least = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, c = lead & 0x0f, least = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, c = lead & 0x07, least = 0x10000;
    if (length == 0 || at + length > text.size())
        return { 0, 0 };
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return { 0, 0 };
        c = c << 6 | (byte(i) & 0x3f);
    }
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return { 0, 0 };
    return { c, length };
}

bool ValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = DecodeAt(text, at).second;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Characters a reader cannot see for what they are, from Unicode's character properties: the
// controls (C0, DEL, C1), Bidi_Control, Default_Ignorable_Code_Point, White_Space other than the
// plain space, and the line and paragraph separators.
constexpr std::array<std::pair<char32_t, char32_t>, 22> Invisible { {
    { 0x0000, 0x001f },
    { 0x007f, 0x009f },
    { 0x00a0, 0x00a0 },
    { 0x00ad, 0x00ad },
    { 0x034f, 0x034f },
    { 0x061c, 0x061c },
    { 0x115f, 0x1160 },
    { 0x1680, 0x1680 },
    { 0x17b4, 0x17b5 },
    { 0x180b, 0x180f },
    { 0x2000, 0x200f },
    { 0x2028, 0x202f },
    { 0x205f, 0x206f },
    { 0x3000, 0x3000 },
    { 0x3164, 0x3164 },
    { 0xfe00, 0xfe0f },
    { 0xfeff, 0xfeff },
    { 0xffa0, 0xffa0 },
    { 0xfff0, 0xfff8 },
    { 0x1bca0, 0x1bca3 },
    { 0x1d173, 0x1d17a },
    { 0xe0000, 0xe0fff },
} };

bool IsInvisible(char32_t c)
{
    return std::any_of(Invisible.begin(), Invisible.end(),
        [c](const auto &range) { return c >= range.first && c <= range.second; });
}

// May c stand in a message as it is? Not the backslash, which starts the escapes, and only
// what the C library, in its UTF-8 locale, calls printable too.
bool MayShowRaw(char32_t c)
{
    return c != '\\' && !IsInvisible(c) && std::iswprint(static_cast<wint_t>(c));
}

// May c be escaped? Whatever must be, and what is not plainly printable: never a printable
// ASCII character other than the backslash, nor a letter or digit of any script.
bool MayEscape(char32_t c)
{
    if (c < 0x80)
        return c < 0x20 || c == 0x7f || c == '\\';
    return !std::iswalnum(static_cast<wint_t>(c));
}

std::string Escape(char32_t c)
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    }
    char text[12];
    if (c < 0x80)
        std::snprintf(text, sizeof text, "\\x%02x", unsigned(c));
    else if (c < 0x10000)
        std::snprintf(text, sizeof text, "\\u%04x", unsigned(c));
    else
        std::snprintf(text, sizeof text, "\\U%08x", unsigned(c));
    return text;
}

std::string EscapeByte(unsigned char b)
{
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", b);
    return text;
}

// Does shown, a quotation in „ and “, show subject as the manual says? Read side by side: each
// character of the subject is either itself or its escape, in that order; a byte that starts no
// UTF-8 character is \xHH. An escape counts as the characters it has, any other character as
// one; with the next one past max the quotation ends in "…".
bool ShowsAsTheManualSays(std::string_view shown, std::string_view subject, std::size_t max)
{
    constexpr std::string_view open = "„", close = "“", cut = "…";
    if (!shown.starts_with(open) || !shown.ends_with(close))
        return false;
    const std::string_view inner
        = shown.substr(open.size(), shown.size() - open.size() - close.size());
    std::size_t pos = 0;
    std::size_t count = 0;
    for (std::size_t at = 0; at < subject.size();) {
        const auto [c, length] = DecodeAt(subject, at);
        // The widths the next character may take: its escape's, or one as itself.
        std::vector<std::pair<std::string, std::size_t>> forms;
        if (length == 0) {
            forms.emplace_back(EscapeByte(static_cast<unsigned char>(subject[at])), 4);
        } else {
            if (MayShowRaw(c))
                forms.emplace_back(std::string(subject.substr(at, length)), 1);
            if (!MayShowRaw(c) || MayEscape(c))
                forms.emplace_back(Escape(c), Escape(c).size());
        }
        if (inner.substr(pos) == cut) {
            // Cut: rightly so if the next character, in a form it may take, does not fit; or
            // it is the last character, and that is "…" itself.
            if (std::any_of(forms.begin(), forms.end(),
                    [&](const auto &form) { return count + form.second > max; }))
                return true;
            if (subject.substr(at) != cut)
                return false;
        }
        const auto form = std::find_if(forms.begin(), forms.end(),
            [&](const auto &f) { return inner.substr(pos, f.first.size()) == f.first; });
        if (form == forms.end() || count + form->second > max)
            return false;
        pos += form->first.size();
        count += form->second;
        at += length == 0 ? 1 : length;
    }
    return pos == inner.size();
}

// What the manual lets the tool answer: a request, or a message.
struct Expected
{
    std::optional<TableRequest> request;
    // The message: fixed, or a quotation of subject between before and after.
    std::string before;
    std::optional<std::string> subject;
    std::string after;
    std::size_t max = MaxQuoted;
};

Expected Message(std::string text)
{
    Expected e;
    e.before = std::move(text);
    return e;
}

Expected QuotedMessage(
    std::string before, std::string_view subject, std::string after, std::size_t max = MaxQuoted)
{
    Expected e;
    e.before = std::move(before);
    e.subject = std::string(subject);
    e.after = std::move(after);
    e.max = max;
    return e;
}

// A number as the manual has it: decimal digits without a sign; a minus before digits gives a
// number out of range; one beyond what an int holds is out of any range there is.
std::optional<Expected> BadNumber(std::string_view name, std::string_view text, int max)
{
    std::string_view digits = text;
    const bool minus = !digits.empty() && digits.front() == '-';
    if (minus)
        digits.remove_prefix(1);
    const bool decimal = !digits.empty()
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!decimal)
        return QuotedMessage(std::string(name) + " ", text, " ist keine ganze Zahl.\n");
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 2147483647)
            return QuotedMessage(std::string(name) + " ", text,
                " liegt außerhalb des darstellbaren Zahlenbereichs.\n");
    }
    if (minus || value > max) {
        return QuotedMessage(std::string(name) + " ", text,
            " muss zwischen 0 und " + std::to_string(max) + " liegen.\n");
    }
    return std::nullopt;
}

int NumberValue(std::string_view text)
{
    return std::atoi(std::string(text).c_str());
}

Expected Predict(const std::vector<std::string_view> &args)
{
    constexpr std::array<std::string_view, 5> flags { "help", "version", "summary", "csv", "bom" };
    constexpr std::array<std::string_view, 3> valued { "digits", "png", "svg" };
    std::vector<std::string_view> given; // the flags, by name
    std::optional<std::string_view> digits, png, svg;
    std::vector<std::string_view> operands;
    bool optionsOver = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool dashed = arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
        if (optionsOver || !dashed) {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsOver = true;
        } else {
            const std::string_view spelled = arg.substr(0, arg.find('='));
            const bool hasValue = spelled.size() < arg.size();
            std::string_view name = spelled.substr(1);
            if (name.starts_with('-'))
                name.remove_prefix(1);
            const bool flag = std::find(flags.begin(), flags.end(), name) != flags.end();
            const bool takes = std::find(valued.begin(), valued.end(), name) != valued.end();
            if (!flag && !takes) {
                return QuotedMessage(
                    "Unbekannte Option ", spelled, "; tavendor-table --help zeigt die Optionen.\n");
            }
            if (flag && hasValue)
                return QuotedMessage("Die Option ", spelled, " nimmt keinen Wert.\n");
            if (flag) {
                given.push_back(name);
                continue;
            }
            std::string_view value;
            if (hasValue)
                value = arg.substr(spelled.size() + 1);
            else if (i + 1 == args.size())
                return QuotedMessage("Der Option ", spelled, " fehlt ihr Wert.\n");
            else
                value = args[++i];
            (name == "digits" ? digits : name == "png" ? png : svg) = value;
        }
    }
    const auto has = [&](std::string_view name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };

    TableRequest request;
    request.help = has("help");
    request.version = has("version");
    request.summary = has("summary");
    request.csv = has("csv");
    request.bom = has("bom");
    Expected e;
    if (request.help || request.version) {
        e.request = request;
        return e;
    }
    if (request.summary && request.csv)
        return Message("--summary und --csv schließen einander aus.\n");
    if (digits && !request.csv)
        return Message("--digits gilt nur zusammen mit --csv.\n");
    if (digits) {
        if (auto bad = BadNumber("Die Zahl der Nachkommastellen", *digits, 15))
            return *bad;
        request.digits = NumberValue(*digits);
    }
    if (request.bom && !request.csv)
        return Message("--bom gilt nur zusammen mit --csv.\n");
    for (const auto &[file, option, name] :
        { std::tuple { png, "--png", &request.png }, std::tuple { svg, "--svg", &request.svg } }) {
        if (!file)
            continue;
        if (file->empty())
            return Message(std::string(option) + " braucht einen Dateinamen.\n");
        if (!ValidUtf8(*file)) {
            return QuotedMessage("Der Dateiname ", *file,
                std::string(" für ") + option + " ist kein gültiges UTF-8.\n", MaxQuotedFileName);
        }
        *name = std::string(*file);
    }
    if (operands.size() != 2) {
        return Message("Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
                       "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n");
    }
    if (auto bad = BadNumber("Winkel", operands[0], 90))
        return *bad;
    if (auto bad = BadNumber("Geschwindigkeit", operands[1], 100))
        return *bad;
    request.degrees = NumberValue(operands[0]);
    request.speed = NumberValue(operands[1]);
    e.request = request;
    return e;
}

std::string Describe(const TableRequest &r)
{
    return "help=" + std::to_string(r.help) + " version=" + std::to_string(r.version)
        + " summary=" + std::to_string(r.summary) + " csv=" + std::to_string(r.csv)
        + " bom=" + std::to_string(r.bom) + " digits=" + std::to_string(r.digits) + " png=[" + r.png
        + "] svg=[" + r.svg + "] degrees=" + std::to_string(r.degrees)
        + " speed=" + std::to_string(r.speed);
}

// One line of valid UTF-8, nothing in it a terminal acts on or hides.
bool OnePrintableLine(std::string_view message)
{
    if (!message.ends_with('\n') || !ValidUtf8(message))
        return false;
    for (std::size_t at = 0; at + 1 < message.size();) {
        const auto [c, length] = DecodeAt(message, at);
        if (IsInvisible(c) || !std::iswprint(static_cast<wint_t>(c)))
            return false;
        at += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The C library's idea of printable, for Unicode.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    // The quoting alone, at both lengths.
    for (const std::size_t max : { MaxQuoted, MaxQuotedFileName }) {
        const std::string shown = Quoted(input, max);
        if (!ShowsAsTheManualSays(shown, input, max))
            Fail({ input }, "quoted as the manual does not say, at " + std::to_string(max), shown);
    }

    std::vector<std::string_view> args;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (size == 0)
        args.clear();

    std::string error;
    const std::optional<TableRequest> got = ParseRequest(args, error);
    const Expected expected = Predict(args);
    if (expected.request) {
        if (!got)
            Fail(args, "refused what the manual allows", error, Describe(*expected.request));
        const TableRequest &want = *expected.request;
        const bool same = want.help == got->help && want.version == got->version
            && (want.help || want.version
                || (want.summary == got->summary && want.csv == got->csv && want.bom == got->bom
                    && want.digits == got->digits && want.png == got->png && want.svg == got->svg
                    && want.degrees == got->degrees && want.speed == got->speed));
        if (!same)
            Fail(args, "read otherwise than the manual says", Describe(*got), Describe(want));
        return 0;
    }
    if (got)
        Fail(args, "took what the manual refuses", Describe(*got), expected.before);
    if (!OnePrintableLine(error))
        Fail(args, "a message that is not one printable line", error);
    if (!expected.subject) {
        if (error != expected.before)
            Fail(args, "the wrong message", error, expected.before);
        return 0;
    }
    const bool framed = error.size() >= expected.before.size() + expected.after.size()
        && error.starts_with(expected.before) && error.ends_with(expected.after);
    if (!framed
        || !ShowsAsTheManualSays(std::string_view(error).substr(expected.before.size(),
                                     error.size() - expected.before.size() - expected.after.size()),
            *expected.subject, expected.max)) {
        Fail(args, "the wrong message", error,
            expected.before + "„" + *expected.subject + "“" + expected.after);
    }
    return 0;
}
