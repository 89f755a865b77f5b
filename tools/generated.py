# What the content generators share: the folder they write into (the repository's content/, or the
# folder given as `--out DIR`, which the generated-content check uses) and the note a generated
# prefab or scene carries as its first key, so nobody edits the file by hand.
import os
import sys


def content_root():
    if "--out" in sys.argv:
        i = sys.argv.index("--out")
        if i + 1 >= len(sys.argv):
            sys.exit("--out needs a folder")
        return os.path.abspath(sys.argv[i + 1])
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


CONTENT = content_root()


def stamped(tool, obj):
    """`obj` with the note naming its generator as its first key."""
    return {"generated": f"tools/{tool} writes this file; change the generator and run it again", **obj}
