# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# The Debian source package's build as Debian's builders make it, shared by the checks
# (debian-check.sh) and the release (release.sh): clean Debian 12 chroots made by mmdebstrap
# from the system's own apt sources, the source package from an upstream tarball, and sbuild.
# Sourced, not run; needs what `install-deps.sh --debian` installs.

# debian_chroots: sets build_chroot and test_chroot to the chroot tarballs of the day, made now
# unless kept from earlier today in ~/.cache/tavendor/debian/, and says which. One is to build in
# (build-essential, as on Debian's builders), one holds the required packages alone, to test in.
# They come from the Debian archive that apt on this machine uses, a mirror included; the
# archive changes from day to day.
debian_chroots() {
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavendor/debian sources key variant made=()
    local arch
    arch=$(dpkg --print-architecture)
    mapfile -t sources < <(apt-get indextargets --format 'deb $(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' 'Codename: bookworm' | sort -u)
    if ((${#sources[@]} == 0)); then
        echo "apt knows no Debian 12 archive; run apt-get update first" >&2
        return 1
    fi
    key=$(date -u +%F)-$(printf '%s\n' "${sources[@]}" | sha256sum | cut -c 1-12)
    mkdir -p "$cache"
    for variant in buildd minbase; do
        local tarball=$cache/bookworm-$arch-$variant-$key.tar
        if [[ ! -s $tarball ]]; then
            # Those of other days or other sources are of no more use.
            rm -f "$cache/bookworm-$arch-$variant-"*.tar
            # Two builds side by side (the reproducibility check) may both make it.
            mmdebstrap --mode=unshare --format=tar --variant="$variant" --architectures="$arch" \
                bookworm "$tarball.$$.part" "${sources[@]}" || return 1
            mv "$tarball.$$.part" "$tarball"
            made+=("$variant")
        fi
    done
    build_chroot=$cache/bookworm-$arch-buildd-$key.tar
    test_chroot=$cache/bookworm-$arch-minbase-$key.tar
    if ((${#made[@]})); then
        echo "made the chroots of Debian 12 (${made[*]}) from the system's apt sources"
    else
        echo "the chroots of Debian 12 made earlier today from the system's apt sources"
    fi
}

# debian_source UPSTREAM_TARBALL DEBIAN FOLDER: the source package in FOLDER, from the upstream
# tarball (tavendor-VERSION.tar.gz, everything under tavendor-VERSION/ and no debian/) as its
# orig tarball, and the folder DEBIAN as its debian/; sets dsc, and distribution to the
# changelog's.
debian_source() {
    local upstream=$1 debian=$2 folder=$3 version upstream_version
    version=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
    distribution=$(dpkg-parsechangelog -l "$debian/changelog" -S Distribution)
    upstream_version=${version%-*}
    local tree=$folder/tavendor-$upstream_version
    mkdir -p "$folder"
    tar --extract --gzip --file="$upstream" --directory="$folder" || return 1
    if [[ ! -d $tree ]] || [[ -e $tree/debian ]]; then
        echo "$upstream holds no tavendor-$upstream_version/, or one with a debian/" >&2
        return 1
    fi
    cp "$upstream" "$folder/tavendor_$upstream_version.orig.tar.gz"
    cp -R "$debian" "$tree/debian"
    (cd "$folder" && dpkg-source --build "tavendor-$upstream_version") || return 1
    dsc=$folder/tavendor_$version.dsc
}

# debian_build DSC FOLDER: builds the source package (after debian_source) with sbuild in a fresh copy of the build
# chroot into FOLDER: the build dependencies installed there, the build as a user without root,
# nothing else from this machine. The changelog's distribution goes into the .changes, as for an
# upload; the source package goes with it. The time stamps are the changelog's, as on Debian's
# builders, not those of a SOURCE_DATE_EPOCH around it (the release's).
debian_build() {
    local dsc=$1 folder=$2
    mkdir -p "$folder"
    (cd "$folder" && env -u SOURCE_DATE_EPOCH sbuild --chroot-mode=unshare --chroot="$build_chroot" \
        --arch="$(dpkg --print-architecture)" --dist="$distribution" \
        --source --force-orig-source --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
        --build-dir="$folder" "$dsc")
}
