#!/usr/bin/env python3
"""Lists every character the game may show: all of printable ASCII and every
other character in the given tables and sources. Usage: font-chars.py OUT FILE..."""
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sys.argv[2:]:
    with open(path, encoding="utf-8", errors="ignore") as f:
        chars.update(c for c in f.read() if c.isprintable())
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("".join(sorted(chars)))
