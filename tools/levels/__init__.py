# One module per level kind or extra; see the end of tools/gen_levels.py. The helpers below find
# the parts of a level (as tools/gen_levels.py writes it) that the modules change.


def child(obj, name):
    """The child object called `name`."""
    return next(c for c in obj["children"] if c.get("name") == name)


def component(obj, kind):
    """The first component of type `kind`."""
    return next(c for c in obj["components"] if c.get("type") == kind)
