#!/usr/bin/python3
"""Writes the web app's icons (packgen/app_icons.py) into one folder.

    icons.py OUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packgen import app_icons  # noqa: E402


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    names = app_icons.write_icons(sys.argv[1])
    print(f"icons: {len(names)} written into {sys.argv[1]}")


if __name__ == "__main__":
    main()
