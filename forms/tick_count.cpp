/*
 * Answers from the source that was set, if there is one, and otherwise with the whole milliseconds
 * since the first call that found none.
 */
#include "tick_count.h"

#include <QElapsedTimer>

namespace {

std::function<std::uint64_t()> &Source()
{
    static std::function<std::uint64_t()> source;
    return source;
}

} // namespace

std::uint64_t GetTickCount()
{
    if (const auto &source = Source())
        return source();
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<std::uint64_t>(clock.elapsed());
}

void SetTickSource(std::function<std::uint64_t()> source)
{
    Source() = std::move(source);
}
