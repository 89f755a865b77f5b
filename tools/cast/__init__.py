# The level cast's art: bots drawn frame by frame, the skeleton characters' parts and their
# skeletons, and the props around them. tools/gen_cast_art.py runs it.
