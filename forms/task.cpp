// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "task.h"

#include "application.h"

TTask::promise_type::promise_type()
{
    Application->HandlerBegins();
}

TTask::promise_type::~promise_type()
{
    // Also reached when a handler put aside is destroyed unresumed, so each HandlerBegins still
    // gets its HandlerEnds.
    Application->HandlerEnds();
}

void TTask::promise_type::unhandled_exception() noexcept
{
    Application->ShowCurrentException();
}
