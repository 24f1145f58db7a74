#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that scripts/install-deps.sh installs every program the tests call, so that a fresh
Debian runs them all, not only the machine they were written on.

It starts from the commands of every test that CTest knows, reads the scripts among them and
the scripts and the tree's own Python modules these source, call or import (shell through
shfmt's syntax tree, Python through its own), and collects the programs they run and the other
Python modules they import. Each is traced to the
Debian package that holds it, which must be one that install-deps.sh names, one that these
depend on, or one that every Debian has (Priority: required).

Usage: install_deps_test.py SOURCE_DIR BUILD_DIR [INSTALL_DEPS_OPTION...]
(--windows for the tests of the Windows build)
"""
import ast
import collections
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# Commands that run the command after their own options and arguments.
WRAPPERS = {
    "command": {"options_with_value": set(), "positional": 0},
    "dbus-run-session": {"options_with_value": set(), "positional": 0},
    "env": {"options_with_value": {"-u", "-C", "-S"}, "positional": 0},
    "exec": {"options_with_value": {"-a"}, "positional": 0},
    "timeout": {"options_with_value": {"-s", "-k"}, "positional": 1},  # the duration
    "wait_for": {"options_with_value": set(), "positional": 1},  # session.sh's poller
}
SUBPROCESS_CALLS = {"run", "call", "check_call", "check_output", "Popen"}


def bash_words():
    """Builtins and keywords: never a program."""
    out = subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True,
                         text=True, check=True).stdout
    return set(out.split())


def literal(word):
    """The text of a shell word without expansions, or None."""
    text = ""
    for part in word.get("Parts", []):
        if part["Type"] in ("Lit", "SglQuoted"):
            text += part.get("Value", "")  # shfmt leaves out what is empty: '' and ""
        elif part["Type"] == "DblQuoted" and all(p["Type"] == "Lit" for p in part.get("Parts", [])):
            text += "".join(p["Value"] for p in part.get("Parts", []))
        else:
            return None
    return text


def literal_tail(word):
    """The literal text after the last expansion in a word: "$here/x.sh" gives "/x.sh"."""
    tail = ""
    for part in word.get("Parts", []):
        if part["Type"] == "Lit":
            tail += part["Value"]
        elif part["Type"] == "DblQuoted":
            tail = literal_tail(part) if part.get("Parts") else tail
        else:
            tail = ""
    return tail


def nodes(tree, kind):
    if isinstance(tree, dict):
        if tree.get("Type") == kind:
            yield tree
        for value in tree.values():
            yield from nodes(value, kind)
    elif isinstance(tree, list):
        for value in tree:
            yield from nodes(value, kind)


def called(words):
    """The programs a call runs: its first word and, past a wrapper's own options, the command
    the wrapper runs. An expansion ends the list: that is the program under test."""
    names = []
    index = 0
    while index < len(words):
        name = literal(words[index])
        if name is None:
            break
        names.append(name)
        rule = WRAPPERS.get(name)
        if rule is None:
            break
        index += 1
        positional = rule["positional"]
        while index < len(words):
            argument = literal(words[index]) or ""
            if argument == "--":
                index += 1
                break
            if argument.startswith("-"):
                index += 2 if argument in rule["options_with_value"] else 1
            elif name == "env" and re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*=.*", argument):
                index += 1
            elif positional:
                positional -= 1
                index += 1
            else:
                break
    return names


def shebang(path):
    with open(path, "rb") as file:
        line = file.readline().decode(errors="replace")
    if not line.startswith("#!"):
        return []
    return line[2:].split()[:2] if line.split()[0].endswith("/env") else line[2:].split()[:1]


def scan_shell(path, needs, functions, follow):
    tree = json.loads(subprocess.run(["shfmt", "--to-json", "-ln", "bash"], input=path.read_text(),
                                     capture_output=True, text=True, check=True).stdout)
    for declaration in nodes(tree, "FuncDecl"):
        functions.add(declaration["Name"]["Value"])
    for call in nodes(tree, "CallExpr"):
        words = call.get("Args", [])
        for name in called(words):
            needs[name].add(path)
        # Scripts of the tree that this one sources or runs: "$here/x.sh", "$(dirname "$0")/x.py".
        for word in words:
            tail = literal_tail(word) if literal(word) is None else literal(word)
            if re.search(r"\.(sh|py)$", tail):
                follow(path.parent / tail.lstrip("/"))


def own_module(path, name):
    """The file of the tree's own module NAME as PATH imports it: beside PATH or in a folder beside
    PATH's own, as the system tests import their shared harness; None for any other module."""
    folders = [path.parent, *(f for f in path.parent.parent.iterdir() if f.is_dir())]
    return next((f / f"{name}.py" for f in folders if (f / f"{name}.py").is_file()), None)


def scan_python(path, needs, modules, follow):
    tree = ast.parse(path.read_text(), str(path))
    imported = []
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            imported += [alias.name.split(".")[0] for alias in node.names]
        elif isinstance(node, ast.ImportFrom) and node.level == 0:
            imported.append(node.module.split(".")[0])
        elif (isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute)
              and isinstance(node.func.value, ast.Name) and node.func.value.id == "subprocess"
              and node.func.attr in SUBPROCESS_CALLS and node.args
              and isinstance(node.args[0], (ast.List, ast.Tuple)) and node.args[0].elts
              and isinstance(node.args[0].elts[0], ast.Constant)):
            needs[node.args[0].elts[0].value].add(path)
    for module in imported:
        own = own_module(path, module)
        if own:
            follow(own)
        else:
            modules[module].add(path)


def owners(paths):
    """The Debian package holding each file, where one does. Debian 12 lists some programs under
    /bin and others under /usr/bin, which are one folder, so both names are asked for."""
    names = collections.defaultdict(set)
    for path in paths:
        for candidate in dict.fromkeys([Path(path), Path(path).resolve()]):
            text = str(candidate)
            names[text].add(path)
            for merged, alias in (("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/"),
                                  ("/usr/lib/", "/lib/")):
                if text.startswith(merged):
                    names[alias + text[len(merged):]].add(path)
                elif text.startswith(alias):
                    names[merged + text[len(alias):]].add(path)
    # One call for all: dpkg reads its whole database each time.
    out = subprocess.run(["dpkg", "-S", *names], capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        if line.startswith("diversion by"):
            continue
        package, _, file = line.partition(": ")
        for path in names.get(file, ()):
            found.setdefault(path, package.split(",")[0].split(":")[0].strip())
    return found


def installed_packages():
    """Package -> (Depends and Pre-Depends as alternatives, priority), and virtual -> providers."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f",
         "${db:Status-Abbrev}\t${Package}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\n"],
        capture_output=True, text=True, check=True).stdout
    packages, providers = {}, collections.defaultdict(set)
    name_of = lambda text: re.sub(r"[:(].*", "", text).strip()  # noqa: E731
    for line in out.splitlines():
        status, package, priority, provides, depends = line.split("\t")
        if not status.startswith("ii"):
            continue
        alternatives = [[name_of(choice) for choice in group.split("|")]
                        for group in depends.split(",") if group.strip()]
        packages[package] = (alternatives, priority)
        for virtual in provides.split(","):
            if virtual.strip():
                providers[name_of(virtual)].add(package)
    return packages, providers


def ctest_tests(build):
    """The tests CTest knows in BUILD. CTest writes Testing/Temporary/LastTest.log in the folder it
    runs in, even for --show-only, so it runs in an empty folder that names BUILD as its one
    subfolder: the log of the CTest run that started this test stays whole."""
    with tempfile.TemporaryDirectory() as probe:
        (Path(probe) / "CTestTestfile.cmake").write_text(f'subdirs("{build.as_posix()}")\n')
        listing = subprocess.run(["ctest", "--test-dir", probe, "--show-only=json-v1"],
                                 capture_output=True, text=True, check=True).stdout
    return json.loads(listing)["tests"]


def main():
    source, build = (Path(argument).resolve() for argument in sys.argv[1:3])
    for tool in ("shfmt", "dpkg-query"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is not installed")
            return 77
    listed = subprocess.run([str(source / "scripts/install-deps.sh"), *sys.argv[3:], "--list"],
                            capture_output=True, text=True, check=True).stdout.split()
    tests = ctest_tests(build)

    needs = collections.defaultdict(set)  # program -> the scripts or tests that run it
    modules = collections.defaultdict(set)
    functions = set()
    seen = set()
    problems = []

    def follow(path):
        # A name that is no file here belongs to some other folder, as in "$work/x.sh".
        path = Path(os.path.normpath(path))
        if path in seen or not path.is_file():
            return
        seen.add(path)
        interpreter = shebang(path)
        for program in interpreter:
            needs[program].add(path)
        if path.suffix == ".py" or any("python" in word for word in interpreter):
            scan_python(path, needs, modules, follow)
        elif path.suffix == ".sh" or any(Path(w).name in ("sh", "bash") for w in interpreter):
            scan_shell(path, needs, functions, follow)

    for test in tests:
        command = test.get("command") or []
        for position, argument in enumerate(command):
            path = Path(argument)
            if not path.is_absolute() or path == build or build in path.parents:
                continue  # words, the build folder and the project's own executables
            if source in path.parents and path.is_file():
                if path.suffix in (".sh", ".py") or os.access(path, os.X_OK):
                    follow(path)
            elif position == 0:
                needs[argument].add(Path(test["name"]))

    packages, providers = installed_packages()
    missing = [package for package in listed if package not in packages]
    if missing:
        print(f"SKIP: scripts/install-deps.sh has not been run: {' '.join(missing)} missing")
        return 77
    # What apt installs with the listed packages, whatever else it chooses to add.
    provided = {}
    queue = collections.deque((package, "listed") for package in listed)
    while queue:
        package, why = queue.popleft()
        if package in provided:
            continue
        provided[package] = why
        for group in packages[package][0]:
            for choice in group:
                for candidate in [choice] if choice in packages else providers.get(choice, ()):
                    queue.append((candidate, f"with {package}" if why == "listed" else why))

    def allowed(package):
        if package in listed:
            return "listed"
        if package in packages and packages[package][1] == "required":
            return "required"
        return provided.get(package)

    def where(paths):
        return ", ".join(sorted(str(p.relative_to(source)) if source in p.parents else str(p)
                                for p in paths))

    # Debian's programs, as a fresh system finds them: what the administrator put in /usr/local
    # may hide them on this machine.
    skip = bash_words() | functions
    programs = {program: shutil.which(program, path="/usr/sbin:/usr/bin:/sbin:/bin")
                for program in sorted(needs) if program not in skip}
    specs = {module: importlib.util.find_spec(module) for module in sorted(modules)}
    specs = {module: spec for module, spec in specs.items()
             if spec is None or spec.origin not in (None, "built-in", "frozen")}
    package_of = owners([path for path in programs.values() if path]
                        + [spec.origin for spec in specs.values() if spec])

    rows = []
    for program, found in programs.items():
        package = package_of.get(found)
        why = allowed(package)
        rows.append((program, package or "-", why or "MISSING", where(needs[program])))
        if not found:
            problems.append(f"{program}, run by {where(needs[program])}, is not installed")
        elif not package:
            problems.append(f"{program} ({found}) is in no Debian package")
        elif not why:
            problems.append(f"{program} is in {package}, which scripts/install-deps.sh lacks "
                            f"(run by {where(needs[program])})")
    for module, spec in specs.items():
        package = package_of.get(spec.origin) if spec else None
        why = allowed(package)
        importers = where(modules[module])
        rows.append((f"python3: {module}", package or "-", why or "MISSING", importers))
        if not why:
            problems.append(f"the Python module {module} ({package or 'not installed'}), imported "
                            f"by {importers}, does not come with scripts/install-deps.sh")

    width = [max((len(row[i]) for row in rows), default=0) for i in range(3)]
    for row in rows:
        print(f"{row[0]:{width[0]}}  {row[1]:{width[1]}}  {row[2]:{width[2]}}  {row[3]}")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
