#!/usr/bin/env python3
"""Writes the browser site's lists of its own files, last in its build:

- files.js, for the page: the site's version, the size and SHA-256 of every file, and the files
  the page fetches while the game runs, in the order of LATER_LIST;
- sw.js, the service worker, from its template: the same version and files, files.js included,
  so that it can check every file of a version before it uses that version.

The version is a hash of every file's name and contents: any change to the site makes a new one.

Usage: site_manifest.py SITE_DIR LATER_LIST SW_TEMPLATE
"""
import hashlib
import json
import os
import sys

WRITTEN_HERE = ("files.js", "sw.js")


def describe(site_dir, name):
    with open(os.path.join(site_dir, name), "rb") as f:
        contents = f.read()
    return {"size": len(contents), "sha256": hashlib.sha256(contents).hexdigest()}


def site_files(site_dir):
    names = []
    for folder, _, files in os.walk(site_dir):
        for file in files:
            name = os.path.relpath(os.path.join(folder, file), site_dir).replace(os.sep, "/")
            if name not in WRITTEN_HERE:
                names.append(name)
    return {name: describe(site_dir, name) for name in sorted(names)}


# The site's version, one name for the page and its worker: everything files.js holds, so that the
# worker (which lists files.js) changes with it.
def version_of(files, later):
    lines = "".join(f"{name} {about['sha256']}\n" for name, about in sorted(files.items()))
    lines += "".join(f"later {name}\n" for name in later)
    return hashlib.sha256(lines.encode()).hexdigest()[:16]


def main():
    if len(sys.argv) != 4:
        print("usage: site_manifest.py SITE_DIR LATER_LIST SW_TEMPLATE", file=sys.stderr)
        sys.exit(2)
    site_dir, later_list, template = sys.argv[1:]
    files = site_files(site_dir)
    with open(later_list, encoding="ascii") as f:
        later = [line.strip() for line in f if line.strip()]
    missing = [name for name in later if name not in files]
    if missing:
        print(f"site_manifest: the site lacks {', '.join(missing)}", file=sys.stderr)
        sys.exit(1)

    site = {"version": version_of(files, later), "files": files, "later": later}
    with open(os.path.join(site_dir, "files.js"), "w", encoding="ascii") as f:
        f.write("// The site's version and files, written by its build: the page loads by it.\n")
        f.write(f"const saucerSite = {json.dumps(site, separators=(',', ':'))};\n")

    files["files.js"] = describe(site_dir, "files.js")
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@SITE_VERSION@", site["version"])
    worker = worker.replace("@SITE_FILES@", json.dumps(files, indent=1))
    with open(os.path.join(site_dir, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
