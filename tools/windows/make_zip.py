#!/usr/bin/env python3
"""Packs a folder as a zip: make_zip.py OUT.zip BASE FOLDER packs BASE/FOLDER as FOLDER/...
Names are stored in UTF-8 with the zip's UTF-8 flag, which Windows' own unpacking reads, so a
Japanese file name arrives as it was; entries in a fixed order with a fixed date, so the same
files give the same zip."""
import os
import sys
import zipfile


def main():
    out, base, folder = sys.argv[1:4]
    paths = []
    for root, dirs, files in os.walk(os.path.join(base, folder)):
        dirs.sort()
        paths += [os.path.join(root, name) for name in sorted(files)]
    tmp = out + ".part"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for path in paths:
            name = os.path.relpath(path, base).replace(os.sep, "/")
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, "rb") as f:
                z.writestr(info, f.read())
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
