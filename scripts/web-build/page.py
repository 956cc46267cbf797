#!/usr/bin/env python3
"""Puts the web page together.

  page.py --out DIR --game DIR --page-src DIR --icons DIR --later FILE --files FOLDER=PAGE_PATH...

The game's files (FOLDER copied under PAGE_PATH) are split in two packages:
purrvale.data, which the game needs before it starts, and
purrvale-later.data, which the page streams after the first frame in the
order of the patterns in the --later file. purrvale-files.json lists both
(each file's path, start and end; for a later picture its PNG header, which
stands in for it until it comes) and the sizes of the game's code. The page's
own files are copied beside them, and the offline worker sw.js gets the
page's version (a hash of every file) and the list of files to keep.
"""
import argparse
import base64
import hashlib
import json
import os
import re
import shutil
import sys


def pattern(text):
    out = ''
    i = 0
    while i < len(text):
        if text.startswith('**', i):
            out += '.*'
            i += 2
        elif text[i] == '*':
            out += '[^/]*'
            i += 1
        elif text[i] == '?':
            out += '[^/]'
            i += 1
        else:
            out += re.escape(text[i])
            i += 1
    return re.compile(out + '$')


def header(path, data):
    """What stands in for a later file until it comes: a picture's signature
    and IHDR (its size), a sound's RIFF header up to its data chunk (its
    length)."""
    if path.endswith('.png') and data[12:16] == b'IHDR':
        return data[:33]
    if path.endswith('.wav') and data[:4] == b'RIFF' and data[8:12] == b'WAVE':
        at = 12
        while at + 8 <= len(data):
            size = int.from_bytes(data[at + 4:at + 8], 'little')
            if data[at:at + 4] == b'data':
                return data[:at + 8]
            at += 8 + size + (size & 1)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--game', required=True)
    ap.add_argument('--page-src', required=True)
    ap.add_argument('--icons', required=True)
    ap.add_argument('--later', required=True)
    ap.add_argument('--files', nargs='+', required=True)
    a = ap.parse_args()

    rules = []
    with open(a.later, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith('#'):
                rules.append(pattern(line))

    files = []  # (page path, disk path)
    for pair in a.files:
        folder, _, dest = pair.partition('=')
        dest = dest.strip('/')
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                disk = os.path.join(root, name)
                rel = os.path.relpath(disk, folder).replace(os.sep, '/')
                files.append((dest + '/' + rel, disk))
    files.sort()

    first, later = [], []
    for page_path, disk in files:
        rank = next((i for i, r in enumerate(rules) if r.match(page_path)), None)
        if rank is None:
            first.append((page_path, disk))
        else:
            later.append((rank, page_path, disk))
    later.sort()

    os.makedirs(a.out, exist_ok=True)

    def package(name, entries, with_heads):
        listed, at = [], 0
        with open(os.path.join(a.out, name), 'wb') as out:
            for page_path, disk in entries:
                with open(disk, 'rb') as f:
                    data = f.read()
                out.write(data)
                entry = ['/' + page_path, at, at + len(data)]
                head = header(page_path, data) if with_heads else None
                if head:
                    entry.append(base64.b64encode(head).decode())
                listed.append(entry)
                at += len(data)
        return {'file': name, 'size': at, 'files': listed}

    listing = {
        'first': package('purrvale.data', first, False),
        'later': package('purrvale-later.data', [(p, d) for _, p, d in later], True),
        'sizes': {},
    }
    for name in ('purrvale.js', 'purrvale.wasm'):
        shutil.copyfile(os.path.join(a.game, name), os.path.join(a.out, name))
        listing['sizes'][name] = os.path.getsize(os.path.join(a.out, name))
    with open(os.path.join(a.out, 'purrvale-files.json'), 'w', encoding='utf-8') as f:
        json.dump(listing, f, separators=(',', ':'))

    for name in ('index.html', 'loader.js', 'purrvale.webmanifest'):
        shutil.copyfile(os.path.join(a.page_src, name), os.path.join(a.out, name))
    icons = os.path.join(a.out, 'icons')
    os.makedirs(icons, exist_ok=True)
    for name in sorted(os.listdir(a.icons)):
        if name.endswith('.png'):
            shutil.copyfile(os.path.join(a.icons, name), os.path.join(icons, name))

    kept = ['./'] + sorted(
        os.path.relpath(os.path.join(root, n), a.out).replace(os.sep, '/')
        for root, _, names in os.walk(a.out) for n in names if n != 'sw.js')
    digest = hashlib.sha256()
    for name in kept[1:]:
        digest.update(name.encode() + b'\0')
        with open(os.path.join(a.out, name), 'rb') as f:
            digest.update(f.read())
    with open(os.path.join(a.page_src, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(kept))
    with open(os.path.join(a.out, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)
    mb = 1048576
    print('web page: purrvale.data %.2f MB first, purrvale-later.data %.2f MB after the first frame (%d files)' %
          (listing['first']['size'] / mb, listing['later']['size'] / mb, len(later)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
