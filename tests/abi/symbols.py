#!/usr/bin/python3
"""Writes debian/libvok16w1.symbols from the shared library as built.

C++ symbols are written demangled with dpkg's (c++) tag, so a mangling that differs between
architectures (thunk offsets) still matches. A name that differs between 64-bit and 32-bit
architectures is written in each form, tagged arch-bits=64 and arch-bits=32: std::span's
dynamic extent (18446744073709551615ul against 4294967295u), std::size_t (unsigned long
against unsigned int), std::int64_t (long against long long). The 32-bit forms come from the
same sources compiled once more with -m32 (the commands of compile_commands.json) and linked
with the same version script, so nothing is guessed (needs g++-multilib). Where the sources do
not build for 32-bit x86, the 32-bit names are derived from the 64-bit ones, and it says so.

A symbol already in the file keeps its version; a new one gets the version in
debian/changelog (the release that adds it). A symbol no longer in the library is dropped:
the file is written anew only after a deliberate change (see the abi_baseline target).

Usage: symbols.py LIBRARY SYMBOLS_FILE CHANGELOG COMPILE_COMMANDS VERSION_SCRIPT
"""

import concurrent.futures
import json
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

def exported(library):
    """(name, version) of every symbol the library defines, mangled."""
    out = subprocess.run(["nm", "-D", "--defined-only", "--with-symbol-versions", library],
                         check=True, capture_output=True, text=True).stdout
    symbols = []
    for line in out.splitlines():
        fields = line.split()
        if len(fields) != 3:
            continue
        name, _, version = fields[2].partition("@")
        if fields[1] == "A" and not version:
            version = name  # the version node's own symbol
        symbols.append((name, version.lstrip("@")))
    return symbols


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names) + "\n", check=True,
                         capture_output=True, text=True).stdout
    return out.splitlines()


def library_32(compile_commands, version_script, work):
    """The shared library built once more for a 32-bit architecture, from the commands that
    built the objects of the 64-bit one; its undefined symbols stay undefined."""
    jobs = []
    for number, entry in enumerate(json.loads(pathlib.Path(compile_commands).read_text())):
        command = shlex.split(entry["command"])
        out = command[command.index("-o") + 1]
        if not re.search(r"/CMakeFiles/(vok16w|runtime_core)\.dir/", "/" + out):
            continue
        command[command.index("-o") + 1] = f"{work}/{number}.o"
        # The 64-bit build reports its warnings; these objects only give names.
        # Without the x86 SIMD targets, whose register-pinning asm has no 32-bit form: the
        # kernels are internal, and the exported names do not depend on them.
        command = [a for a in command if a != "-g"] + [
            "-m32", "-g0", "-w", "-DHWY_DISABLED_TARGETS=(HWY_AVX3|HWY_AVX3_DL|HWY_AVX2|HWY_SSE4|HWY_SSSE3)"]
        jobs.append((command, entry["directory"]))
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        list(pool.map(lambda job: subprocess.run(job[0], cwd=job[1], check=True), jobs))
    objects = [job[0][job[0].index("-o") + 1] for job in jobs]
    library = f"{work}/libvok16w.so.1"
    subprocess.run(["c++", "-m32", "-shared", "-Wl,-soname,libvok16w.so.1",
                    f"-Wl,--version-script={version_script}", "-o", library, *objects], check=True)
    return library


def thirty_two_bit(name):
    """A demangled name as ILP32 spells it: std::span's dynamic extent, std::size_t
    (unsigned long) and std::int64_t (long)."""
    name = name.replace("18446744073709551615ul", "4294967295u")
    name = re.sub(r"\b(\d+)ul\b", r"\1u", name)  # other std::size_t arguments: std::array<T, 7ul>
    name = re.sub(r"\bunsigned long\b(?! long)", "unsigned int", name)
    return re.sub(r"(?<!unsigned )(?<!long )\blong\b(?! long| double)", "long long", name)


def names(library):
    """The file's form of every symbol the library exports, untagged."""
    symbols = exported(library)
    cxx = [n for n, _ in symbols if n.startswith("_Z")]
    demangled = dict(zip(cxx, demangle(cxx)))
    return {(demangled.get(n, n) + (f"@{v}" if v else "@Base"), n.startswith("_Z"))
            for n, v in symbols}


def entry_key(line):
    """The symbol an entry of the file names, without its tags and version."""
    line = line.strip()
    match = re.match(r'^(\([^)]*\))?"?(.*?)"? (\S+)$', line)
    return (match.group(1) or "", match.group(2)), match.group(3)


def main():
    library, symbols_file, changelog, compile_commands, version_script = sys.argv[1:]
    first = pathlib.Path(changelog).read_text().splitlines()[0]
    release = re.match(r"^\S+ \(([^)]*)\)", first).group(1)
    release = re.sub(r"-[^-]*$", "", release)  # the upstream version

    path = pathlib.Path(symbols_file)
    known = {}
    if path.exists():
        for line in path.read_text().splitlines():
            if line.startswith(" "):
                key, version = entry_key(line)
                known[key] = version

    soname = subprocess.run(["objdump", "-p", library], check=True, capture_output=True,
                            text=True).stdout
    soname = re.search(r"SONAME\s+(\S+)", soname).group(1)

    wide = names(library)
    try:
        with tempfile.TemporaryDirectory() as work:
            narrow = names(library_32(compile_commands, version_script, work))
    except subprocess.CalledProcessError as failure:
        # The sources do not build for 32-bit x86 (see the compiler's errors above): the
        # 32-bit names are derived from the 64-bit ones instead, which holds while the
        # interface spells sizes std::size_t and 64-bit numbers std::int64_t.
        print(f"WARNING: the 32-bit build failed ({failure.cmd[-6] if len(failure.cmd) > 6 else failure}):"
              " the 32-bit names are derived from the 64-bit ones, not compiled", file=sys.stderr)
        narrow = {(thirty_two_bit(name) if cxx else name, cxx) for name, cxx in wide}
    entries = []
    for name, cxx in wide | narrow:
        tags = "c++" if cxx else ""
        if (name, cxx) not in narrow:
            tags = "arch-bits=64|" + tags
        elif (name, cxx) not in wide:
            tags = "arch-bits=32|" + tags
        entries.append((f"({tags.rstrip('|')})" if tags else "", name))

    lines = [f"{soname} libvok16w1 #MINVER#", "* Build-Depends-Package: libvok16w-dev"]
    for tags, name in sorted(entries, key=lambda e: (e[1], e[0])):
        version = known.get((tags, name), release)
        lines.append(f' {tags}"{name}" {version}' if tags else f" {name} {version}")
    path.write_text("\n".join(lines) + "\n")
    print(f"{path}: {len(entries)} symbols of {soname}, new ones at {release}")


if __name__ == "__main__":
    main()
