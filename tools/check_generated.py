# The generated-content check: runs every content generator into a temporary folder and compares
# what each wrote with content/, file by file. Fails on a file that differs or is missing from
# content/, and on a file of content/ that says it is generated (its "generated" key) though no
# generator writes it. Run from anywhere: python3 tools/check_generated.py
import json
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(TOOLS, "..", "content")
GENERATORS = sorted(f for f in os.listdir(TOOLS) if f.startswith("gen_") and f.endswith(".py")) + [
    "content/popups.py", "content/jigsaw.py", "content/home_profile.py", "content/pass.py",
    "content/challenge_calendar.py", "content/login.py", "content/hunt.py",
    "content/rank.py", "content/jigsaw_video.py"]


def files(root):
    for d, _, names in os.walk(root):
        for n in names:
            yield os.path.relpath(os.path.join(d, n), root)


def says_generated(path):
    if not path.endswith(".json"):
        return False
    try:
        with open(path, encoding="utf-8") as f:
            j = json.load(f)
    except (OSError, ValueError):
        return False
    return isinstance(j, dict) and "generated" in j


def main():
    faults = []
    written = set()
    with tempfile.TemporaryDirectory(prefix="generated_content_") as tmp:
        for g in GENERATORS:
            out = os.path.join(tmp, g.replace("/", "_"))
            r = subprocess.run([sys.executable, os.path.join(TOOLS, g), "--out", out], capture_output=True, text=True)
            if r.returncode != 0:
                faults.append(f"{g} failed ({r.returncode}): {r.stderr.strip()[-400:]}")
                continue
            mine = sorted(files(out))
            if not mine:
                faults.append(f"{g} wrote nothing into {out}")
            for rel in mine:
                written.add(rel)
                shipped = os.path.join(CONTENT, rel)
                if not os.path.exists(shipped):
                    faults.append(f"{g} writes {rel}, which content/ does not have")
                    continue
                with open(os.path.join(out, rel), "rb") as a, open(shipped, "rb") as b:
                    if a.read() != b.read():
                        faults.append(f"content/{rel} differs from what {g} writes")
            print(f"{g}: {len(mine)} files")
    for rel in sorted(files(CONTENT)):
        if rel not in written and says_generated(os.path.join(CONTENT, rel)):
            faults.append(f"content/{rel} says it is generated, but no generator writes it")
    for f in faults:
        print(f)
    print(f"{len(written)} generated files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
