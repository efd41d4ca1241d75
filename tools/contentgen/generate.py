#!/usr/bin/python3
"""Writes the whole content pack (pictures, clips, particle and language tables, fonts)
into one folder, plus review sheets beside it.

The pack is built in a temporary sibling folder and swapped in at the end, so an
interrupted run never leaves a half pack behind. Every job is seeded from its own
file name, so the pool's scheduling order never changes a byte.
"""
import argparse
import json
import multiprocessing
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packgen import registry  # noqa: E402


def _run(job):
    return registry.run_job(job)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--names", required=True, help="content-names.json")
    ap.add_argument("--out", required=True, help="pack folder to (re)create")
    ap.add_argument("--review", default="", help="folder for contact sheets and room previews")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (0 = all cores)")
    ap.add_argument("--stamp", default="", help="file touched when the pack is complete")
    args = ap.parse_args()

    with open(args.names, encoding="utf-8") as f:
        names = json.load(f)
    out = os.path.abspath(args.out)
    tmp = out + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)

    t0 = time.monotonic()
    jobs = registry.pack_jobs(names, tmp)
    workers = args.jobs or os.cpu_count() or 2
    failures = []
    # Costly jobs first so the pool does not end waiting on one long straggler.
    jobs.sort(key=lambda j: -j.get("cost", 1))
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        for name, err in pool.imap_unordered(_run, jobs, chunksize=1):
            if err:
                failures.append((name, err))
    if failures:
        for name, err in failures:
            print(f"contentgen: failed {name!r}: {err}", file=sys.stderr)
        sys.exit(1)
    registry.copy_fonts(tmp)

    shutil.rmtree(out, ignore_errors=True)
    os.rename(tmp, out)
    t1 = time.monotonic()

    if args.review:
        review = os.path.abspath(args.review)
        shutil.rmtree(review, ignore_errors=True)
        os.makedirs(review)
        rjobs = registry.review_jobs(out, review)
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            for name, err in pool.imap_unordered(_run, rjobs, chunksize=1):
                if err:
                    # Review sheets are for our eyes only; a broken one must not fail the build.
                    print(f"contentgen: review {name!r} failed: {err}", file=sys.stderr)
    total = 0
    for root, _dirs, files in os.walk(out):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    print(f"contentgen: {len(jobs)} files, {total / 1e6:.1f} MB in {t1 - t0:.1f} s "
          f"(review {time.monotonic() - t1:.1f} s)")
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
