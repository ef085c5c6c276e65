#!/usr/bin/env python3
"""Checks that the Debian packaging and the build agree, without building a package.

- Every file the install rules put into a staging folder belongs to exactly one
  binary package's debian/*.install list, and every line of those lists names
  something that is installed (what dh_install and dh_missing would refuse).
- The source package's Build-Depends are the packages of scripts/setup.sh
  (without build-essential, which Debian takes for granted) plus debhelper.

    packaging_test.py SOURCE_DIR BUILD_DIR
    packaging_test.py SOURCE_DIR --write-build-depends   (rewrites them from scripts/setup.sh)
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

source, build = sys.argv[1], sys.argv[2]
failures = []
CONTROL = os.path.join(source, "debian/control")


def setup_packages():
    with open(os.path.join(source, "scripts/setup.sh"), encoding="utf-8") as script:
        text = script.read()
    listing = re.search(r"^packages=\((.*?)^\)", text, re.M | re.S).group(1)
    return {word for line in listing.splitlines()
            for word in [line.split("#")[0].strip()] if word}


BUILD_DEPENDS = re.compile(r"^Build-Depends:\n(?: .*\n)+", re.M)


def expected_build_depends():
    return (setup_packages() - {"build-essential"}) | {"debhelper-compat"}


def build_depends():
    with open(CONTROL, encoding="utf-8") as control:
        field = BUILD_DEPENDS.search(control.read()).group(0)
    return {entry.split()[0] for entry in field[len("Build-Depends:"):].split(",") if entry.strip()}


def write_build_depends():
    with open(CONTROL, encoding="utf-8") as control:
        text = control.read()
    names = sorted(expected_build_depends() - {"debhelper-compat"})
    field = "Build-Depends:\n debhelper-compat (= 13),\n" + "".join(f" {name},\n" for name in names)
    with open(CONTROL, "w", encoding="utf-8") as control:
        control.write(BUILD_DEPENDS.sub(lambda _: field, text, count=1))


if build == "--write-build-depends":
    write_build_depends()
    sys.exit(0)


def installed_files(stage):
    env = dict(os.environ, DESTDIR=stage)
    subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    # A package build installs libraries into lib/<multiarch triplet>; a plain
    # build into lib. Move them where the package's lists expect them.
    cache = open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8").read()
    libdir = re.search(r"^CMAKE_INSTALL_LIBDIR:\w+=(.*)$", cache, re.M).group(1)
    if libdir == "lib" and os.path.isdir(os.path.join(stage, "usr/lib")):
        os.rename(os.path.join(stage, "usr/lib"), os.path.join(stage, "usr/multiarch"))
        os.makedirs(os.path.join(stage, "usr/lib"))
        os.rename(os.path.join(stage, "usr/multiarch"), os.path.join(stage, "usr/lib/multiarch"))
    files = set()
    for folder, _, names in os.walk(stage):
        files.update(os.path.relpath(os.path.join(folder, name), stage) for name in names)
    return files


def claimed_by(stage, install_list):
    """The files one debian/*.install list takes: globs, folders with all they hold."""
    claimed = set()
    with open(install_list, encoding="utf-8") as lines:
        for line in lines:
            pattern = line.strip()
            if not pattern or pattern.startswith("#"):
                continue
            matches = glob.glob(pattern.rstrip("/"), root_dir=stage)
            if not matches:
                failures.append(f"{os.path.basename(install_list)}: {pattern} matches nothing installed")
            for match in matches:
                if os.path.isdir(os.path.join(stage, match)):
                    claimed.update(os.path.relpath(os.path.join(folder, name), stage)
                                   for folder, _, names in os.walk(os.path.join(stage, match))
                                   for name in names)
                else:
                    claimed.add(match)
    return claimed


expected = expected_build_depends()
declared = build_depends()
for name in sorted(expected - declared):
    failures.append(f"debian/control: Build-Depends lacks {name}, which scripts/setup.sh installs")
for name in sorted(declared - expected):
    failures.append(f"debian/control: Build-Depends has {name}, which scripts/setup.sh does not install")
if expected != declared:
    failures.append(f"run tests/install/packaging_test.py {source} --write-build-depends to write them anew")

with tempfile.TemporaryDirectory() as stage:
    files = installed_files(stage)
    owners = {}
    for install_list in sorted(glob.glob(os.path.join(source, "debian/*.install"))):
        for path in claimed_by(stage, install_list):
            owners.setdefault(path, []).append(os.path.basename(install_list))
    for path in sorted(files):
        if path not in owners:
            failures.append(f"{path} is installed but in no debian/*.install list")
        elif len(owners[path]) > 1:
            failures.append(f"{path} is in more than one list: {', '.join(owners[path])}")
    if not any(path.endswith(".SPI") for path in files):
        failures.append("no decoder plug-in is installed")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
