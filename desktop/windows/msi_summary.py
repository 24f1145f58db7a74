#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives a Windows Installer package the package code and the time it is told, in place of
the random code and the build's time that wixl writes, so that a release is the same bytes from
every build.

Usage: msi_summary.py PACKAGE {PACKAGE-CODE} SECONDS-SINCE-1970
"""
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

package, code, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3])
# Windows counts in tenths of microseconds since 1601.
windows_time = (seconds + 11644473600) * 10_000_000
database = Libmsi.Database.new(package, Libmsi.DbFlags.TRANSACT, None)
summary = Libmsi.SummaryInfo.new(database, 20)
summary.set_string(Libmsi.Property.UUID, code)
summary.set_filetime(Libmsi.Property.CREATED_TM, windows_time)
summary.set_filetime(Libmsi.Property.LASTSAVED_TM, windows_time)
summary.persist()
database.commit()
