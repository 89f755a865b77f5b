# One module per level kind or extra; see the end of tools/gen_levels.py.
