#!/usr/bin/env python3
"""Checks that `gridwork --dump` prints the same bytes as a reference build.

The documents are examples/*.ms, the native sheets of the tests
(tests/**/*.ms) and the whole-process workloads F1, F2r, F2c and F3 at
N = 10,000 (written by whole_process.py). Standard output and standard error
of each run, and its exit status, must match byte for byte.

  bench/whole_process/dump_identity.py --save DIR [--gridwork BIN]
      runs BIN (a build from before a change) and keeps its outputs in DIR
  bench/whole_process/dump_identity.py --check DIR [--gridwork BIN]
      runs BIN (the changed build) and compares with what DIR keeps

Not run by the tests; a developer's check for changes that must not change
behaviour (speed work).
"""

import argparse
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WORKLOADS = ["F1", "F2r", "F2c", "F3"]


def documents(folder):
    docs = sorted(glob.glob(os.path.join(ROOT, "examples", "*.ms")))
    docs += sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*.ms"), recursive=True))
    work = os.path.join(folder, "workloads")
    os.makedirs(work, exist_ok=True)
    subprocess.run([sys.executable, os.path.join(HERE, "whole_process.py"), "--n", "10000",
                    "--write", work], check=True, stdout=subprocess.DEVNULL)
    docs += [os.path.join(work, name + ".ms") for name in WORKLOADS]
    return docs


def key(doc):
    rel = os.path.relpath(doc, ROOT)
    if rel.startswith(".."):
        rel = os.path.basename(doc)
    return rel.replace(os.sep, "__")


def run(gridwork, doc):
    # Run from the document's folder with its plain name, so that no text
    # that names a path depends on where the trees are.
    proc = subprocess.run([gridwork, "--dump", os.path.basename(doc)], cwd=os.path.dirname(doc),
                          capture_output=True)
    return proc.stdout, proc.stderr, proc.returncode


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--save", metavar="DIR")
    mode.add_argument("--check", metavar="DIR")
    ap.add_argument("--gridwork", default=os.path.join(ROOT, "build", "tools", "gridwork",
                                                       "gridwork"))
    args = ap.parse_args()
    folder = args.save or args.check
    os.makedirs(folder, exist_ok=True)
    failures = 0
    missing = 0
    docs = documents(folder)
    for doc in docs:
        out, err, rc = run(args.gridwork, doc)
        base = os.path.join(folder, key(doc))
        if args.save:
            with open(base + ".out", "wb") as f:
                f.write(out)
            with open(base + ".err", "wb") as f:
                f.write(err)
            with open(base + ".rc", "w") as f:
                f.write("%d\n" % rc)
            continue
        if not os.path.exists(base + ".out"):  # added after the reference was saved
            missing += 1
            print("NO REFERENCE: %s" % os.path.relpath(doc, ROOT))
            continue
        with open(base + ".out", "rb") as f:
            want_out = f.read()
        with open(base + ".err", "rb") as f:
            want_err = f.read()
        with open(base + ".rc") as f:
            want_rc = int(f.read())
        for what, got, want in (("stdout", out, want_out), ("stderr", err, want_err),
                                ("status", rc, want_rc)):
            if got != want:
                failures += 1
                print("DIFFERS %s: %s" % (what, os.path.relpath(doc, ROOT)))
    if args.save:
        print("saved the outputs of %d documents to %s" % (len(docs), folder))
        return 0
    print("%d documents, %s%s" % (len(docs) - missing, "all identical" if failures == 0 else
                                  "%d differences" % failures,
                                  ", %d without a reference" % missing if missing else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
