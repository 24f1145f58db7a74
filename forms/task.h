// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A handler that waits between its steps: `co_await Application->WaitUntil(tick)`. It starts at
// once, as any handler, and ends by itself; the application counts it as running until then,
// and shows in the error box whatever it throws.
#pragma once

#include "coroutine.h"

class TTask
{
public:
    struct promise_type
    {
        promise_type();
        ~promise_type();
        promise_type(const promise_type &) = delete;
        promise_type &operator=(const promise_type &) = delete;

        TTask get_return_object() noexcept { return {}; }
        Coroutine::suspend_never initial_suspend() noexcept { return {}; }
        Coroutine::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept;
    };
};
