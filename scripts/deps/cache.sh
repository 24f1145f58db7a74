# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the dependency builds for other platforms (windows-deps.sh, web-deps.sh) share: a per-user
# cache keyed by versions, Debian source packages from the system's own archive, and the GMP and
# MPFR builds. Sourced, not run; Qt base's own steps are in qtbase.sh.

# The source packages, the versions the Linux build links from Debian 12.
gmp=2:6.2.1+dfsg1-1.1
mpfr=4.2.0-1
qt=6.4.2+dfsg-10

# deps_begin NAME KEY: sets prefix, work and log; prints the prefix and exits when it is built.
deps_begin() {
    prefix=${XDG_CACHE_HOME:-$HOME/.cache}/tavendor/$1/$2
    if [ -e "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
    work=$prefix.work
    log=$work/build.log
    rm -rf "$prefix" "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
    deps_name=$1
    trap 'echo "$deps_name: failed; the end of $log:" >&2; tail -n 30 "$log" >&2' ERR
    jobs=$(nproc)
}

# deps_source PACKAGE=VERSION...: unpacks the source packages into $work, from the Debian
# archive the system's apt already uses (a mirror included), with an apt state of our own so
# that the system's stays as it is.
deps_source() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' | sort -u |
        sed 's|^|deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] |' \
            >"$work/apt/sources.list"
    if [ ! -s "$work/apt/sources.list" ]; then
        echo "deps: apt knows no Debian archive; run apt-get update first" >&2
        return 1
    fi
    local apt_options=(
        -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State=$work/apt" -o "Dir::State::Lists=$work/apt/lists"
        -o "Dir::Cache=$work/apt" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
    )
    apt-get "${apt_options[@]}" update >>"$log" 2>&1
    (cd "$work" && apt-get "${apt_options[@]}" source "$@" >>"$log" 2>&1)
}

# deps_gmp CONFIGURE-WRAPPER CONFIGURE-ARGUMENTS...: GMP, static, into $prefix. The wrapper
# (env, emconfigure) runs configure, which writes the compilers it sets into the makefiles.
deps_gmp() {
    local wrapper=$1
    shift
    echo "deps: GMP" >&2
    cd "$work"/gmp-*/
    # Debian's source leaves out the manual that the build wants to enter.
    mkdir -p doc
    printf 'all install install-data install-exec check:\n' >doc/Makefile.in
    "$wrapper" ./configure "$@" --prefix="$prefix" --enable-static --disable-shared >>"$log" 2>&1
    make -j"$jobs" >>"$log" 2>&1
    make install >>"$log" 2>&1
}

# deps_mpfr CONFIGURE-WRAPPER CONFIGURE-ARGUMENTS...: MPFR, static, into $prefix, on the GMP
# that the arguments name; leaves the working directory in MPFR's source.
deps_mpfr() {
    local wrapper=$1
    shift
    echo "deps: MPFR" >&2
    cd "$work"/mpfr4-*/
    "$wrapper" ./configure "$@" --prefix="$prefix" --enable-static --disable-shared >>"$log" 2>&1
    make -j"$jobs" >>"$log" 2>&1
    make install >>"$log" 2>&1
}

# deps_end: keeps the log beside the result and marks the prefix complete.
deps_end() {
    cp "$log" "$prefix/build.log"
    rm -rf "$work"
    touch "$prefix/.complete"
    echo "$prefix"
}
