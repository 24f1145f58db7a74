// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds a form from a stored description: the form's settings, the controls it holds and
// theirs, and the handlers bound to their events, all looked up by name through the
// meta-object system.
#pragma once

class QString;
class TForm;

class TFormLoader
{
public:
    // Reads the description in the file at path into the form, which it must describe by its
    // class name: each control goes to the form's member of the control's name. Throws
    // std::runtime_error on a description that does not match the form.
    static void Load(TForm *form, const QString &path);
};
