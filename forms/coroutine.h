// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The standard coroutine types, as Coroutine::: Emscripten's library (libc++ 14) still has them
// only under their draft name.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Coroutine = std;
#else
#include <experimental/coroutine>
namespace Coroutine = std::experimental;
#endif
