#!/usr/bin/env python3
"""Packs a folder into a zip that is the same, byte for byte, whenever the files are: entries in
sorted order, each folder before what it holds, every entry dated at one given time (UTC), fixed
permissions and no extra fields (no owner, no access or change times).

    make_zip.py --epoch SECONDS --base DIR --folder NAME --output FILE.zip
"""
import argparse
import os
import time
import zipfile

# A zip entry's date is an MS-DOS date, which starts in 1980.
EARLIEST_ZIP_TIME = (1980, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644
FOLDER_MODE = 0o040755
MS_DOS_FOLDER = 0x10
UNIX = 3


def entry(name, date_time, mode):
    info = zipfile.ZipInfo(name, date_time)
    info.create_system = UNIX
    info.external_attr = mode << 16
    if mode == FOLDER_MODE:
        info.external_attr |= MS_DOS_FOLDER
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--base", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()

    date_time = max(time.gmtime(arguments.epoch)[:6], EARLIEST_ZIP_TIME)
    with zipfile.ZipFile(arguments.output, "w") as archive:
        for folder, subfolders, files in os.walk(os.path.join(arguments.base, arguments.folder)):
            subfolders.sort()
            relative = os.path.relpath(folder, arguments.base).replace(os.sep, "/")
            archive.writestr(entry(relative + "/", date_time, FOLDER_MODE), b"")
            for name in sorted(files):
                with open(os.path.join(folder, name), "rb") as source:
                    archive.writestr(entry(relative + "/" + name, date_time, FILE_MODE), source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
