# Draws the level cast's art (tools/cast/): the flipbook bots' frames, the skeleton characters'
# parts with their skeletons (content/skeletons/), and the props and pictures around them, as PNG
# files with the Sprite assets that name them. Everything is drawn from fixed shapes and fixed
# seeds, so running it again writes the same files. Run from anywhere: python3 tools/gen_cast_art.py [--out DIR]
# (--only WORD draws just the jobs whose output names contain WORD).
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast import characters, figures, pictures  # noqa: E402


def run(job):
    fn, args = job
    fn(*args)


def main():
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv else None
    characters.skeletons()
    jobs = figures.jobs() + characters.jobs() + pictures.jobs()
    if only:
        jobs = [j for j in jobs if any(only in str(a) for a in j[1]) or only in j[0].__name__]
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        pool.map(run, jobs, chunksize=1)


if __name__ == "__main__":
    main()
